/*
 * Runs the inner action times_ times in a row by feeding it time and passing what is left to the
 * next cycle. advance() does the work, and update() turns progress into seconds for it when
 * another action drives this one. innerRunning_ records whether the inner action still needs a
 * stop().
 */
#include "engine/actions/Repeat.h"

#include <algorithm>

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, int times) { return createAutoreleased<Repeat>(action, times); }

bool Repeat::init(FiniteTimeAction* action, int times) {
    if (!action || times < 0) return false;
    inner_.reset(action);
    times_ = times;
    return initWithDuration(action->getDuration() * static_cast<float>(times));
}

void Repeat::startWithTarget(Node* target) {
    if (innerRunning_) inner_->stop();
    IntervalAction::startWithTarget(target);
    count_ = 0;
    innerRunning_ = false;
}

void Repeat::stop() {
    if (innerRunning_) {
        // Cleared before the call, so that a nested stop() does not stop the inner action twice.
        innerRunning_ = false;
        inner_->stop();
    }
    IntervalAction::stop();
}

double Repeat::advance(double dt) {
    if (done_ || !target_) return dt;
    const unsigned long token = runToken();
    double left = std::max(0.0, dt);
    elapsed_ += left;
    while (count_ < times_) {
        if (!innerRunning_) {
            inner_->startWithTarget(target_);
            innerRunning_ = true;
        }
        // With cycles of 1 s and a step of 2.5 s, two cycles finish and the third receives the
        // remaining 0.5 s.
        left = inner_->advance(left);
        // The inner step can run code that reaches this action. If the run token changed, this run
        // is over and its counters must be left alone.
        if (token != runToken()) return 0;
        if (!inner_->isDone()) return 0;
        innerRunning_ = false;
        inner_->stop();
        ++count_;
    }
    done_ = true;
    elapsed_ = duration_;
    return left;
}

void Repeat::update(float t) {
    if (t >= 1.0f) {
        // The small extra time keeps rounding from leaving the last cycle just short of its end.
        advance(std::max(0.0, duration_ - elapsed_) + kTimeEpsilon);
        return;
    }
    const double delta = t * duration_ - elapsed_;
    // Progress that goes backwards is ignored, since cycles cannot be undone.
    if (delta > 0) advance(delta);
}

Repeat* Repeat::clone() const { return create(inner_->clone(), times_); }

Repeat* Repeat::reverse() const {
    FiniteTimeAction* back = inner_->reverse();
    return back ? create(back, times_) : nullptr;
}

}  // namespace engine
