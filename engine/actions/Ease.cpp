/*
 * Drives an inner action through a reshaped progress value. The ease keeps the clock and the inner
 * action is never stepped here, only started, updated and stopped along with it. The power curves
 * differ in ease and in which curve their reverse picks.
 */
#include "engine/actions/Ease.h"

#include <cmath>

namespace engine {

bool EaseAction::initWithAction(IntervalAction* inner) {
    if (!inner) return false;
    inner_.reset(inner);
    return initWithDuration(inner->getDuration());
}

void EaseAction::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    inner_->startWithTarget(target);
}

void EaseAction::stop() {
    inner_->stop();
    IntervalAction::stop();
}

void EaseAction::update(float t) {
    // The end bypasses the curve, so rounding in pow cannot leave the inner action short of 1.
    if (target_) inner_->update(t >= 1.0f ? 1.0f : ease(t));
}

namespace {
// A rate of 0 would make pow return 1 even at t = 0, jumping straight to the end; NaN and infinity
// are refused too.
bool validRate(float rate) { return std::isfinite(rate) && rate > 0; }
}  // namespace

EaseIn* EaseIn::create(IntervalAction* inner, float rate) { return createAutoreleased<EaseIn>(inner, rate); }
bool EaseIn::init(IntervalAction* inner, float rate) {
    rate_ = rate;
    // The rate is checked first, so a bad one fails before the inner action is retained.
    return validRate(rate) && initWithAction(inner);
}
// With rate 2, t = 0.5 gives 0.25: a slow start.
float EaseIn::ease(float t) const { return std::pow(t, rate_); }
EaseIn* EaseIn::clone() const { return create(inner_->clone(), rate_); }
// Playing this curve backwards means 1 - ease(1 - t), which is exactly the EaseOut formula, hence
// the switch of class with the same rate.
EaseAction* EaseIn::reverse() const {
    IntervalAction* back = inner_->reverse();
    return back ? static_cast<EaseAction*>(EaseOut::create(back, rate_)) : nullptr;
}

EaseOut* EaseOut::create(IntervalAction* inner, float rate) { return createAutoreleased<EaseOut>(inner, rate); }
bool EaseOut::init(IntervalAction* inner, float rate) {
    rate_ = rate;
    return validRate(rate) && initWithAction(inner);
}
// With rate 2, t = 0.5 gives 0.75: a fast start.
float EaseOut::ease(float t) const { return 1.0f - std::pow(1.0f - t, rate_); }
EaseOut* EaseOut::clone() const { return create(inner_->clone(), rate_); }
EaseAction* EaseOut::reverse() const {
    IntervalAction* back = inner_->reverse();
    return back ? static_cast<EaseAction*>(EaseIn::create(back, rate_)) : nullptr;
}

EaseInOut* EaseInOut::create(IntervalAction* inner, float rate) { return createAutoreleased<EaseInOut>(inner, rate); }
bool EaseInOut::init(IntervalAction* inner, float rate) {
    rate_ = rate;
    return validRate(rate) && initWithAction(inner);
}
float EaseInOut::ease(float t) const {
    const float u = 2.0f * t;
    // With rate 2, t = 0.25 gives 0.125 here and t = 0.75 gives 0.875 below; both halves meet at
    // 0.5.
    if (u < 1.0f) return 0.5f * std::pow(u, rate_);
    return 1.0f - 0.5f * std::pow(2.0f - u, rate_);
}
EaseInOut* EaseInOut::clone() const { return create(inner_->clone(), rate_); }
EaseAction* EaseInOut::reverse() const {
    IntervalAction* back = inner_->reverse();
    return back ? static_cast<EaseAction*>(EaseInOut::create(back, rate_)) : nullptr;
}

}  // namespace engine
