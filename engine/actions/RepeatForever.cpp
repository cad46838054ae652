/*
 * Restarts the inner action each time it finishes, handing the unused part of the frame to the
 * next cycle. One step() can therefore complete several cycles, and it returns once the inner
 * action is still running or a cycle has used no time.
 */
#include "engine/actions/RepeatForever.h"

namespace engine {

RepeatForever* RepeatForever::create(FiniteTimeAction* action) { return createAutoreleased<RepeatForever>(action); }

bool RepeatForever::init(FiniteTimeAction* action) {
    if (!action) return false;
    inner_.reset(action);
    return true;
}

void RepeatForever::startWithTarget(Node* target) {
    // A restart in mid-cycle must first stop the inner action, which still belongs to the previous
    // run.
    if (innerRunning_) inner_->stop();
    Action::startWithTarget(target);
    innerRunning_ = false;
}

void RepeatForever::stop() {
    if (innerRunning_) {
        innerRunning_ = false;
        inner_->stop();
    }
    Action::stop();
}

void RepeatForever::step(float dt) {
    if (!target_) return;
    const unsigned long token = runToken();
    // Negative and NaN steps count as zero time.
    double left = dt > 0 ? dt : 0.0;
    for (;;) {
        if (!innerRunning_) {
            inner_->startWithTarget(target_);
            innerRunning_ = true;
        }
        const double before = left;
        // With a cycle of 0.4 s and a frame of 1 s, 0.6 s and then 0.2 s are left, and the third
        // cycle stays under way.
        left = inner_->advance(left);
        // A different token means this run ended during the inner step, so the inner action must
        // not be touched again.
        if (token != runToken()) return;
        if (!inner_->isDone()) return;
        innerRunning_ = false;
        inner_->stop();
        // Without this a cycle that uses no time would spin for ever within one frame;
        // the next cycle starts in the next frame instead.
        if (left >= before) return;
    }
}

RepeatForever* RepeatForever::clone() const { return create(inner_->clone()); }

RepeatForever* RepeatForever::reverse() const {
    FiniteTimeAction* back = inner_->reverse();
    return back ? create(back) : nullptr;
}

}  // namespace engine
