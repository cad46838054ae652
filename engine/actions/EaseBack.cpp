/*
 * Eases whose curves leave the range 0 to 1: the in form dips below 0 first, the out form passes 1
 * before settling. The inner action therefore receives progress outside that range and has to
 * extrapolate. Reversing swaps in and out around the reversed inner action.
 */
#include "engine/actions/EaseBack.h"

#include <cmath>

namespace engine {

namespace {
// Sets how far the curves swing out; at 0 the in curve would be plain t cubed.
constexpr float kOvershoot = 1.70158f;
}  // namespace

EaseBackIn* EaseBackIn::create(IntervalAction* inner) { return createAutoreleased<EaseBackIn>(inner); }
// At t = 0.5 this gives about -0.088; the out curve gives about 1.088 there.
float EaseBackIn::ease(float t) const { return t * t * ((kOvershoot + 1) * t - kOvershoot); }
EaseAction* EaseBackIn::reverse() const {
    IntervalAction* back = inner_->reverse();
    return back ? static_cast<EaseAction*>(EaseBackOut::create(back)) : nullptr;
}

EaseBackOut* EaseBackOut::create(IntervalAction* inner) { return createAutoreleased<EaseBackOut>(inner); }
float EaseBackOut::ease(float t) const {
    const float u = t - 1;
    return u * u * ((kOvershoot + 1) * u + kOvershoot) + 1;
}
EaseAction* EaseBackOut::reverse() const {
    IntervalAction* back = inner_->reverse();
    return back ? static_cast<EaseAction*>(EaseBackIn::create(back)) : nullptr;
}

EaseBackInOut* EaseBackInOut::create(IntervalAction* inner) { return createAutoreleased<EaseBackInOut>(inner); }
float EaseBackInOut::ease(float t) const {
    const float s = kOvershoot * 1.525f;
    float u = 2 * t;
    if (u < 1) return 0.5f * u * u * ((s + 1) * u - s);
    // Shifts the second half to -1..0, so at t = 0.5 the result is 0.5 and at t = 1 it is 1.
    u -= 2;
    return 0.5f * (u * u * ((s + 1) * u + s) + 2);
}
EaseAction* EaseBackInOut::reverse() const {
    IntervalAction* back = inner_->reverse();
    return back ? static_cast<EaseAction*>(EaseBackInOut::create(back)) : nullptr;
}

}  // namespace engine
