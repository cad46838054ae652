// The desktop's sound (SDL2 audio): follows engine::Audio through its observer and plays
// what it says: one music channel and any number of effects, from WAV files (any format
// SDL reads, converted once to the device's and kept per file, or ahead of time when
// preloaded; unloading drops a file no voice plays). Looping follows each play command's
// flag; pause, resume, stop and the two channels' volumes act at once.
//
// start() fails cleanly (false, the observer untouched) when there is no audio device, so
// a player carries on silently; it prints nothing (the sound library's own complaints
// included), and failure() says why, for the caller to report once. stop() (or
// destruction) removes the observer. Main thread for the calls; mixing runs on SDL's
// audio thread under its device lock.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace engine {

class DesktopAudio {
public:
    DesktopAudio();
    ~DesktopAudio();
    DesktopAudio(const DesktopAudio&) = delete;
    DesktopAudio& operator=(const DesktopAudio&) = delete;

    bool start();
    void stop();
    // Why the last start() failed; empty after a good one.
    const std::string& failure() const { return failure_; }
    // Sounds being mixed now (music counts as one), for tests and diagnostics.
    std::size_t voiceCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string failure_;
};

}  // namespace engine
