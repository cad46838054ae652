/*
 * Measures a frame as the difference between two successive readings.
 */
#include "engine/runtime/FrameClock.h"

#include <algorithm>
#include <chrono>

namespace engine {

double FrameClock::monotonicSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

FrameClock::FrameClock(Now now) : now_(std::move(now)) {}

double FrameClock::step() { return stepAt(now_()); }

double FrameClock::stepAt(double seconds) {
    const double elapsed = started_ ? seconds - last_ : kNominalStep;
    started_ = true;
    last_ = seconds;
    // Readings 10.0 and then 10.4 give 0.25; the other 0.15 s is dropped, since last_ is already
    // 10.4.
    return std::clamp(elapsed, 0.0, kMaxStep);
}

}  // namespace engine
