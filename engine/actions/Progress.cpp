/*
 * Drives the percentage of a target through the PercentageTarget interface, found by a cast when
 * the action starts. ProgressTo reads its starting value from the target at that moment, while
 * ProgressFromTo keeps the one given to init(). Non-finite percentages are refused, but no range
 * is enforced here.
 */
#include "engine/actions/Progress.h"

#include <cmath>

#include "engine/scene/Node.h"
#include "engine/scene/Percentage.h"

namespace engine {

namespace {
// Returns the end value itself at t = 1 to avoid a rounding error; 20 to 80 at t = 0.25 gives 35.
float between(float from, float to, float t) { return t == 1.0f ? to : from + (to - from) * t; }
}  // namespace

ProgressTo* ProgressTo::create(float duration, float percent) {
    return createAutoreleased<ProgressTo>(duration, percent);
}

bool ProgressTo::init(float duration, float percent) {
    if (!std::isfinite(percent)) return false;
    to_ = percent;
    return initWithDuration(duration);
}

void ProgressTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    // The cast gives null for a node without the interface, and update() then changes nothing.
    bar_ = dynamic_cast<PercentageTarget*>(target);
    if (bar_) from_ = bar_->getPercentage();
}

void ProgressTo::update(float t) {
    // target_ is tested too, because bar_ points into the same object and is not reset here when
    // the action stops.
    if (target_ && bar_) bar_->setPercentage(between(from_, to_, t));
}

ProgressTo* ProgressTo::clone() const { return create(duration_, to_); }

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercent, float toPercent) {
    return createAutoreleased<ProgressFromTo>(duration, fromPercent, toPercent);
}

bool ProgressFromTo::init(float duration, float fromPercent, float toPercent) {
    if (!std::isfinite(fromPercent) || !std::isfinite(toPercent)) return false;
    from_ = fromPercent;
    to_ = toPercent;
    return initWithDuration(duration);
}

void ProgressFromTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    bar_ = dynamic_cast<PercentageTarget*>(target);
}

void ProgressFromTo::update(float t) {
    if (target_ && bar_) bar_->setPercentage(between(from_, to_, t));
}

ProgressFromTo* ProgressFromTo::clone() const { return create(duration_, from_, to_); }
// Possible because both ends are fixed; ProgressTo knows its start only once it runs.
ProgressFromTo* ProgressFromTo::reverse() const { return create(duration_, to_, from_); }

}  // namespace engine
