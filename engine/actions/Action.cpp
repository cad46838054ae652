/*
 * Supplies the default action behaviour and two ways of driving update. Interval actions turn
 * accumulated dt into progress, while instant actions pass 1 on a step and then report done.
 * startWithTarget comes before step because it resets the clock or the done flag.
 */
#include "engine/actions/Action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
}

// originalTarget_ keeps its value, so getOriginalTarget still answers after a stop.
void Action::stop() { target_ = nullptr; }

bool Action::isDone() const { return true; }

void Action::step(float) {}

void Action::update(float) {}

bool IntervalAction::initWithDuration(float duration) {
    duration_ = duration < 0 ? 0 : duration;
    elapsed_ = 0;
    started_ = false;
    return true;
}

void IntervalAction::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
    started_ = true;
}

void IntervalAction::step(float dt) {
    elapsed_ += dt;
    // A zero duration skips the division and gives 1. With duration 2 and elapsed 2.5, the ratio
    // 1.25 is cut to 1.
    const float t = duration_ > 0 ? std::min(1.0f, std::max(0.0f, elapsed_ / duration_)) : 1.0f;
    update(t);
}

bool IntervalAction::isDone() const { return elapsed_ >= duration_; }

void InstantAction::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void InstantAction::step(float) {
    update(1);
    done_ = true;
}

}  // namespace engine
