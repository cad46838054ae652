// Keeps a headless run's virtual clock from running ahead of the wall clock while the
// game waits on the network. A headless frame costs microseconds, so without this an
// answer from a service that replies in a few milliseconds would land minutes later in
// game time; paced, it lands as soon after its request as it would on a phone.
//
// After each frame the player tells it how many transfers are in flight. While there are
// any, the frame waits until the virtual time since the last change (a transfer sent or
// answered) is no more than the wall time since then. A transfer that overstays its own
// time-out stops the pacing until the next change, so a stalled service cannot slow a
// run for longer than the client would wait for it. With nothing in flight it does
// nothing: offline and idle runs keep their full speed.
//
// The wall clock and the sleep are injected, so the policy can be checked without
// waiting. Main thread only.
#pragma once

#include <cstddef>
#include <functional>

class TransferPacer {
public:
    // Seconds of a monotonic wall clock; sleeps for seconds.
    using WallClock = std::function<double()>;
    using Sleep = std::function<void(double seconds)>;

    TransferPacer(WallClock wall, Sleep sleep) : wall_(std::move(wall)), sleep_(std::move(sleep)) {}
    // The steady clock and a real sleep.
    TransferPacer();

    // After a frame that ended at `virtualSeconds`, with `inFlight` transfers sent and not
    // yet answered, each allowed `timeoutSeconds` of wall time.
    void afterFrame(double virtualSeconds, std::size_t inFlight, double timeoutSeconds);
    // Whether the last frame was held to real time.
    bool pacing() const { return pacing_; }

private:
    WallClock wall_;
    Sleep sleep_;
    std::size_t inFlight_ = 0;
    double sinceWall_ = 0;     // the wall time of the last change
    double sinceVirtual_ = 0;  // the virtual time of the last change
    bool pacing_ = false;
};
