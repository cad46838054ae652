// Base classes of actions: something that changes a target node over time.
//
// Timing: the action manager steps every running action once per frame with the frame's
// dt. An interval action accumulates elapsed time from its first step and calls
// update(t) with t = elapsed / duration clamped to [0, 1]; it is done once t reaches 1.
// An action started during a frame (by a callback or a touch) gets its first step in the
// next frame. Composite actions pass the part of a step that overshoots one child on to
// the next, so a chain of timed steps lands exactly on the sum of their durations.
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
    // Applies progress t in [0, 1].
    virtual void update(float t);
    // A fresh copy, not started.
    virtual Action* clone() const = 0;

    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = kInvalidTag;
};

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration; }
    FiniteTimeAction* clone() const override = 0;
    // The action that undoes this one (where the kind has one), not started.
    virtual FiniteTimeAction* reverse() const = 0;

protected:
    float duration_ = 0;
};

class IntervalAction : public FiniteTimeAction {
public:
    bool initWithDuration(float duration);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    float getElapsed() const { return elapsed_; }
    IntervalAction* clone() const override = 0;
    IntervalAction* reverse() const override = 0;

protected:
    float elapsed_ = 0;
    bool started_ = false;
};

class InstantAction : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }
    InstantAction* clone() const override = 0;
    InstantAction* reverse() const override = 0;

protected:
    bool done_ = false;
};

}  // namespace engine
