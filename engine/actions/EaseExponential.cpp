/*
 * Shapes linear progress by powers of two over ten doublings. Each curve reverses into the other
 * around the reversed inner action, and the reverse is null when the inner action has none.
 */
#include "engine/actions/EaseExponential.h"

#include <cmath>

namespace engine {

EaseExponentialIn* EaseExponentialIn::create(IntervalAction* inner) {
    return createAutoreleased<EaseExponentialIn>(inner);
}
// Without the test, t = 0 would give 2^-10, about 0.001, and the motion would start off its
// origin.
float EaseExponentialIn::ease(float t) const { return t <= 0 ? 0.0f : std::pow(2.0f, 10 * (t - 1)); }
EaseAction* EaseExponentialIn::reverse() const {
    IntervalAction* back = inner_->reverse();
    return back ? static_cast<EaseAction*>(EaseExponentialOut::create(back)) : nullptr;
}

EaseExponentialOut* EaseExponentialOut::create(IntervalAction* inner) {
    return createAutoreleased<EaseExponentialOut>(inner);
}
// The formula reaches only about 0.999 at t = 1, so the end is set outright.
float EaseExponentialOut::ease(float t) const { return t >= 1 ? 1.0f : 1 - std::pow(2.0f, -10 * t); }
EaseAction* EaseExponentialOut::reverse() const {
    IntervalAction* back = inner_->reverse();
    return back ? static_cast<EaseAction*>(EaseExponentialIn::create(back)) : nullptr;
}

}  // namespace engine
