// How much game time one frame of a real display advances: the time since the frame
// before, as the host's display or a monotonic clock tells it, so the game keeps its
// speed whatever the display's rate (60, 90, 120 Hz) and when frames drop. A step is
// clamped to at most kMaxStep, so a long stall (the app in the background, a debugger
// stop, a slow launch) lands as one short step and never jumps the game; a frame time
// that goes backwards counts as 0. The first frame, and the first after restart(), is
// one nominal frame of kNominalStep.
//
// The headless player and the tests do not use it: they step the director's virtual
// clock by fixed frames. The clock is injected so tests drive it by hand. One per frame
// loop; used on that loop's thread only.
#pragma once

#include <functional>

namespace engine {

class FrameClock {
public:
    static constexpr double kNominalStep = 1.0 / 60.0;
    static constexpr double kMaxStep = 0.25;

    // Seconds on a clock that never goes backwards.
    using Now = std::function<double()>;
    static double monotonicSeconds();

    explicit FrameClock(Now now = monotonicSeconds);

    // The game time of a frame shown now, by the injected clock.
    double step();
    // The game time of a frame whose display time (seconds, any origin that stays the
    // same) the host passes.
    double stepAt(double seconds);
    // The next step is one nominal frame, whatever time passed.
    void restart() { started_ = false; }

private:
    Now now_;
    bool started_ = false;
    double last_ = 0;
};

}  // namespace engine
