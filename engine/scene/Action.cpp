/*
 * Holds the timing shared by finite actions: advance uses up dt, applies progress through update
 * and returns the time left over. Starting clears done_, so a finished action can run again.
 */
#include "engine/scene/Action.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
    ++runToken_;
}

void Action::stop() {
    target_ = nullptr;
    ++runToken_;
}

bool Action::isDone() const { return true; }

void Action::step(float) {}

void Action::update(float) {}

void FiniteTimeAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

bool IntervalAction::initWithDuration(float duration) {
    if (!std::isfinite(duration) || duration < 0) return false;
    duration_ = duration;
    elapsed_ = 0;
    return true;
}

void IntervalAction::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
}

double IntervalAction::advance(double dt) {
    if (done_) return dt;
    elapsed_ += std::max(0.0, dt);
    if (elapsed_ + kTimeEpsilon >= duration_) {
        // With duration 1, elapsed 0.95 and dt 0.1, about 0.05 is handed back.
        double left = elapsed_ - duration_;
        // Rounding noise is not time: dropping it keeps frame-aligned chains aligned.
        if (left < kTimeEpsilon) left = 0;
        elapsed_ = duration_;
        // Set before update, so a restart made from inside update is not overwritten.
        done_ = true;
        update(1.0f);
        return left;
    }
    // A zero duration has already finished above, so this never divides by zero.
    update(static_cast<float>(elapsed_ / duration_));
    return 0;
}

double InstantAction::advance(double dt) {
    if (done_) return dt;
    done_ = true;
    update(1.0f);
    return std::max(0.0, dt);
}

}  // namespace engine
