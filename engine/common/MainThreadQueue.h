// Work handed to the main thread by other threads (host threads, the HTTP worker).
// Any thread may post; the director drains the queue at the start of every frame, in
// the order posted. Work posted while draining runs in the next frame.
#pragma once

#include <deque>
#include <functional>
#include <mutex>

namespace engine {

class MainThreadQueue {
public:
    static MainThreadQueue& shared();
    void post(std::function<void()> work);
    // Runs what was queued before the call; returns how many ran.
    std::size_t drain();
    std::size_t pending() const;

private:
    mutable std::mutex mutex_;
    std::deque<std::function<void()>> work_;
};

}  // namespace engine
