/*
 * Steps the director by a fixed frame and keeps no time of its own: the limit and now both read
 * the director's total time.
 */
#include "FrameClock.h"

#include <cmath>

#include "engine/runtime/Director.h"

using engine::Director;

bool FrameClock::running() const {
    const Director& d = Director::shared();
    // The small margin keeps rounding in the summed frame times from letting one extra frame
    // through at the limit.
    return !d.isEnded() && d.getTotalTime() < limit_ - 1e-9;
}

bool FrameClock::step() {
    if (!running()) return false;
    Director::shared().stepFrame(kFrame);
    if (afterFrame_) afterFrame_();
    return true;
}

void FrameClock::wait(double seconds) {
    // Rounds to the nearest frame: 0.5 s is 30 frames, and less than half a frame is none.
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames && step(); ++i) {
    }
}

double FrameClock::now() const { return Director::shared().getTotalTime(); }
