/*
 * Shapes linear progress into a decaying sine, either settling at the end or building up from the
 * start. Both init() methods accept only a finite, positive period, which lets ease() divide by
 * it. Each reverse() reverses the wrapped action and puts it into the opposite curve with the same
 * period, or gives null when the wrapped action has no reverse.
 */
#include "engine/actions/EaseElastic.h"

#include <cmath>

namespace engine {

namespace {
constexpr float kTwoPi = 6.28318530718f;
bool validPeriod(float period) { return std::isfinite(period) && period > 0; }
}  // namespace

EaseElasticOut* EaseElasticOut::create(IntervalAction* inner, float period) {
    return createAutoreleased<EaseElasticOut>(inner, period);
}

bool EaseElasticOut::init(IntervalAction* inner, float period) {
    period_ = period;
    return validPeriod(period) && initWithAction(inner);
}

float EaseElasticOut::ease(float t) const {
    // Both ends are pinned because the wave has not died out at t = 1: with a period of 0.3 the
    // formula gives about 1.0005 there.
    if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
    return std::pow(2.0f, -10 * t) * std::sin((t - period_ / 4) * kTwoPi / period_) + 1;
}

EaseElasticOut* EaseElasticOut::clone() const { return create(inner_->clone(), period_); }

EaseAction* EaseElasticOut::reverse() const {
    IntervalAction* back = inner_->reverse();
    return back ? static_cast<EaseAction*>(EaseElasticIn::create(back, period_)) : nullptr;
}

EaseElasticIn* EaseElasticIn::create(IntervalAction* inner, float period) {
    return createAutoreleased<EaseElasticIn>(inner, period);
}

bool EaseElasticIn::init(IntervalAction* inner, float period) {
    period_ = period;
    return validPeriod(period) && initWithAction(inner);
}

float EaseElasticIn::ease(float t) const {
    if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
    // u runs from -1 to 0, so the amplitude grows towards the end. The quarter-period shift makes
    // the result equal to 1 - out(1 - t).
    const float u = t - 1;
    return -std::pow(2.0f, 10 * u) * std::sin((u - period_ / 4) * kTwoPi / period_);
}

EaseElasticIn* EaseElasticIn::clone() const { return create(inner_->clone(), period_); }

EaseAction* EaseElasticIn::reverse() const {
    IntervalAction* back = inner_->reverse();
    return back ? static_cast<EaseAction*>(EaseElasticOut::create(back, period_)) : nullptr;
}

}  // namespace engine
