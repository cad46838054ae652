// How the library's natives meet the host's threads.
//
// The renderer's natives (configure, surface created, changed and lost, step) run on the
// host's render thread, which is the engine's main thread: each holds a NativeEntry for
// its call, and the thread that holds one is the main thread from then on. A native
// called while another of the library's natives is still running on the same thread (a
// host whose resource read, asked from inside the launch, steps a frame) would run the
// engine inside itself and free what the outer call is still using: it does nothing and
// writes one error line naming both.
//
// Input and lifecycle natives (touches, keys, pause, resume) may come from any thread (a
// phone delivers input on its UI thread): post() hands their work to the main-thread
// queue, which the next step runs first, in the order posted. Posted on the main thread
// outside any native, the queue runs at once: a host that queues its input to the render
// thread sees it act before its next frame, and a pause reaches the game although a
// paused surface view draws no frames.
#pragma once

#include <functional>

class NativeEntry {
public:
    // `name` is the native's, for the error line.
    explicit NativeEntry(const char* name);
    ~NativeEntry();
    NativeEntry(const NativeEntry&) = delete;
    NativeEntry& operator=(const NativeEntry&) = delete;

    // False when another native runs on this thread: the caller must do nothing.
    explicit operator bool() const { return entered_; }

    // Any thread: `work` runs on the main thread (see above).
    static void post(const char* name, std::function<void()> work);

private:
    bool entered_ = false;
};
