/*
 * Slides the target in a straight line from the position it has when the action starts. Each
 * update computes the position afresh from start_ and delta_, so changes made to the position by
 * others in between are overwritten. MoveTo is a MoveBy whose delta is found at the start.
 */
#include "engine/actions/Move.h"

#include "engine/scene/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, Vec2 delta) { return createAutoreleased<MoveBy>(duration, delta); }

bool MoveBy::init(float duration, Vec2 delta) {
    delta_ = delta;
    return initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (target_) target_->setPosition(start_ + delta_ * t);
}

MoveBy* MoveBy::clone() const { return create(duration_, delta_); }
MoveBy* MoveBy::reverse() const { return create(duration_, -delta_); }

MoveTo* MoveTo::create(float duration, Vec2 position) { return createAutoreleased<MoveTo>(duration, position); }

bool MoveTo::init(float duration, Vec2 position) {
    end_ = position;
    // The delta is not known until there is a target, so zero stands in for it here.
    return MoveBy::init(duration, Vec2());
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Must follow the base call, which reads start_. Every new start recomputes the delta, so a
    // repeat still heads for end_.
    delta_ = end_ - start_;
}

void MoveTo::update(float t) {
    if (!target_) return;
    // start + (end - start) need not round back to end in floats.
    target_->setPosition(t == 1.0f ? end_ : start_ + delta_ * t);
}

MoveTo* MoveTo::clone() const { return create(duration_, end_); }

}  // namespace engine
