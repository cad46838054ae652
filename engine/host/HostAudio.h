// The audio player's output on a phone: every command the player hears (see Audio.h) is
// handed to a static method of the Java host's audio class, as a phone's media player
// (music) and sound pool (effects) would play them:
//
//   music:  preloadMusic(path), playMusic(path, loop), pauseMusic(), resumeMusic(),
//           stopMusic(), setMusicVolume(volume)
//   effect: preloadEffect(path), playEffect(id, path, loop), pauseEffect(id),
//           resumeEffect(id), stopEffect(id), setEffectsVolume(volume), unloadEffect(path)
//
// A path is the sound's resource name as the game gives it ("Sounds/SFX/Click.wav"): the
// host opens it itself, from the app's package (a phone's asset manager), as the library
// reads its other resources through the host (HostResources). A name that is neither a
// safe relative path nor a full path without ".." is not passed: that command is skipped
// and logged as "engine: sound name refused <name>". An id is the player's effect id. An effect's natural end is
// not told: the host's player ends it by itself. When the host lacks the class or a
// method, that call is skipped ("not found"); nothing else changes.
//
// start() makes it Audio::shared()'s observer; stop() (or destruction) lets go. Main
// thread, like the audio player.
#pragma once

#include <string>
#include <vector>

#include "engine/host/Host.h"
#include "engine/services/Audio.h"

namespace engine {

class HostAudio {
public:
    static constexpr const char* kAudioClass = "org/brimble/game/GameAudio";

    explicit HostAudio(std::string classPath = kAudioClass) : classPath_(std::move(classPath)) {}
    ~HostAudio();
    HostAudio(const HostAudio&) = delete;
    HostAudio& operator=(const HostAudio&) = delete;

    void start();
    void stop();
    bool isStarted() const { return started_; }

    // Every method of the audio class the commands call, for the checks at library load.
    static std::vector<HostMethod> methods();

    // The host call for one command; false when the host has no such method.
    bool forward(const Audio::Event& event) const;

private:
    std::string classPath_;
    bool started_ = false;
};

}  // namespace engine
