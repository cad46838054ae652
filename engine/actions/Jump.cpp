/*
 * Moves the target along a straight line and adds a parabolic lift for each hop. Positions are
 * computed from the start position and the progress, so uneven frames add no drift. JumpTo reuses
 * JumpBy by working out its delta once the start position is known.
 */
#include "engine/actions/Jump.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

JumpBy* JumpBy::create(float duration, Vec2 delta, float height, int jumps) {
    return createAutoreleased<JumpBy>(duration, delta, height, jumps);
}

bool JumpBy::init(float duration, Vec2 delta, float height, int jumps) {
    if (jumps < 0 || !std::isfinite(height)) return false;
    delta_ = delta;
    height_ = height;
    jumps_ = jumps;
    return initWithDuration(duration);
}

void JumpBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->getPosition();
}

void JumpBy::update(float t) {
    if (!target_) return;
    if (t == 1.0f) {
        target_->setPosition(start_ + delta_);
        return;
    }
    // The fraction of the current hop, from 0 up to 1. With 2 jumps, t = 0.25 gives hop 0.5 and a
    // lift of 4 * height * 0.25 = height; with 0 jumps it stays 0.
    const float hop = std::fmod(t * static_cast<float>(jumps_), 1.0f);
    const float lift = 4.0f * height_ * hop * (1.0f - hop);
    target_->setPosition(start_ + delta_ * t + Vec2(0, lift));
}

JumpBy* JumpBy::clone() const { return create(duration_, delta_, height_, jumps_); }
// Only the delta is negated; the height keeps its sign so that the way back also hops upwards.
JumpBy* JumpBy::reverse() const { return create(duration_, -delta_, height_, jumps_); }

JumpTo* JumpTo::create(float duration, Vec2 position, float height, int jumps) {
    return createAutoreleased<JumpTo>(duration, position, height, jumps);
}

bool JumpTo::init(float duration, Vec2 position, float height, int jumps) {
    end_ = position;
    // The zero delta only holds the place until startWithTarget() computes the real one.
    return JumpBy::init(duration, Vec2(), height, jumps);
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    delta_ = end_ - start_;
}

void JumpTo::update(float t) {
    // start + (end - start) can miss end by a rounding error, so the last step sets the point
    // itself.
    if (target_ && t == 1.0f) target_->setPosition(end_);
    else JumpBy::update(t);
}

JumpTo* JumpTo::clone() const { return create(duration_, end_, height_, jumps_); }

}  // namespace engine
