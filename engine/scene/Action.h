// Base classes of actions: something that changes a target node over time.
//
// Timing model (fixed frames of 1/60 s in tests, real time in the player):
// - The action manager steps every running action once per frame with the frame's dt. An
//   action run during a frame (by a callback, a timer, a touch, a host answer) gets its
//   first step in the next frame.
// - A finite action is driven through advance(dt), which returns the part of dt that was
//   left over once the action finished. Composites hand that leftover to the next child
//   (a sequence) or the next cycle (repeat), so chains land exactly on the sum of their
//   durations and repeated cycles never drift.
// - An interval action of duration d is done in the step where its accumulated time
//   reaches d - kTimeEpsilon; that step applies update(1), the exact end value. The
//   epsilon absorbs float rounding: 60 steps of 1/60 s finish a 1 s action.
// - Instant actions do their work in update(1) and pass all of dt on, so several in a row
//   run in the same frame.
// - Composites notice when what a child did (a call that stops every action of the
//   target, removes it, or restarts the composite) ended their run, and stop walking.
#pragma once

#include "engine/base/Object.h"

namespace engine {

class Node;

class Action : public Object {
public:
    static constexpr int kInvalidTag = -1;

    // Binds to a target and reads start values from it.
    virtual void startWithTarget(Node* target);
    // Called when the action is removed or finished; the target is forgotten.
    virtual void stop();
    virtual bool isDone() const;
    // Advances by dt seconds.
    virtual void step(float dt);
    // Applies progress t: 0 at the start, exactly 1 at the end. Eases may pass values
    // outside [0, 1] in between (an overshoot), which leaf actions extrapolate.
    virtual void update(float t);
    // A fresh copy, not started, autoreleased.
    virtual Action* clone() const = 0;

    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    // Changes whenever the action is started or stopped: a composite compares it before
    // and after a child's step to learn whether that step ended its own run.
    unsigned long runToken() const { return runToken_; }

    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = kInvalidTag;

private:
    unsigned long runToken_ = 0;
};

class FiniteTimeAction : public Action {
public:
    static constexpr double kTimeEpsilon = 1e-4;

    float getDuration() const { return duration_; }
    void startWithTarget(Node* target) override;
    void step(float dt) override { advance(dt); }
    bool isDone() const override { return done_; }
    // Advances by dt seconds; returns the part of dt not used because the action
    // finished (0 while it still runs; all of dt when it was already done).
    virtual double advance(double dt) = 0;
    FiniteTimeAction* clone() const override = 0;
    // The action that undoes this one, not started, autoreleased; null for kinds that
    // have none (the "to" actions, whose undo depends on where the target started).
    virtual FiniteTimeAction* reverse() const { return nullptr; }

protected:
    float duration_ = 0;
    bool done_ = false;
};

class IntervalAction : public FiniteTimeAction {
public:
    // False for a negative or non-finite duration.
    bool initWithDuration(float duration);
    void startWithTarget(Node* target) override;
    double advance(double dt) override;
    float getElapsed() const { return static_cast<float>(elapsed_); }
    IntervalAction* clone() const override = 0;
    IntervalAction* reverse() const override { return nullptr; }

protected:
    double elapsed_ = 0;
};

class InstantAction : public FiniteTimeAction {
public:
    double advance(double dt) override;
    InstantAction* clone() const override = 0;
    InstantAction* reverse() const override { return nullptr; }
};

}  // namespace engine
