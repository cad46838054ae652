/*
 * Turns linear progress into parts of a sine or cosine wave. In and out reverse into each other,
 * while in-out reverses into its own kind; in each case the inner action is reversed first and a
 * null from it is passed on.
 */
#include "engine/actions/EaseSine.h"

#include <cmath>

namespace engine {

namespace {
constexpr float kHalfPi = 1.57079632679f;
}  // namespace

EaseSineIn* EaseSineIn::create(IntervalAction* inner) { return createAutoreleased<EaseSineIn>(inner); }
float EaseSineIn::ease(float t) const { return 1 - std::cos(t * kHalfPi); }
EaseAction* EaseSineIn::reverse() const {
    IntervalAction* back = inner_->reverse();
    return back ? static_cast<EaseAction*>(EaseSineOut::create(back)) : nullptr;
}

EaseSineOut* EaseSineOut::create(IntervalAction* inner) { return createAutoreleased<EaseSineOut>(inner); }
float EaseSineOut::ease(float t) const { return std::sin(t * kHalfPi); }
EaseAction* EaseSineOut::reverse() const {
    IntervalAction* back = inner_->reverse();
    return back ? static_cast<EaseAction*>(EaseSineIn::create(back)) : nullptr;
}

EaseSineInOut* EaseSineInOut::create(IntervalAction* inner) { return createAutoreleased<EaseSineInOut>(inner); }
// 2 * kHalfPi * t sweeps half a turn, so the cosine falls from 1 to -1 and the result rises from 0
// to 1; t = 0.25 gives about 0.146.
float EaseSineInOut::ease(float t) const { return -0.5f * (std::cos(2 * kHalfPi * t) - 1); }
EaseAction* EaseSineInOut::reverse() const {
    IntervalAction* back = inner_->reverse();
    // The curve is symmetric, ease(1 - t) = 1 - ease(t), so the same ease retraces the path.
    return back ? static_cast<EaseAction*>(EaseSineInOut::create(back)) : nullptr;
}

}  // namespace engine
