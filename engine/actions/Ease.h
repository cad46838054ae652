// Eases: an interval action whose progress is reshaped by a curve. The ease runs on its
// own clock (the inner action's duration) and drives the inner action through
// update(curve(t)); every curve passes through 0 and 1, so the end value stays exact.
// reverse() is the mirrored ease (in <-> out, in-out stays) of the reversed inner
// action, null when the inner action has none.
//
// This file: the base and the power curves with a rate: EaseIn t^rate, EaseOut its
// mirror 1 - (1 - t)^rate, EaseInOut the two halves joined at t = 0.5.
#pragma once

#include "engine/scene/Action.h"

namespace engine {

class EaseAction : public IntervalAction {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    // The curve: eased progress for time progress t in [0, 1].
    virtual float ease(float t) const = 0;
    IntervalAction* getInnerAction() const { return inner_.get(); }
    EaseAction* clone() const override = 0;

protected:
    // False for a null inner action.
    bool initWithAction(IntervalAction* inner);
    Retained<IntervalAction> inner_;
};

class EaseIn : public EaseAction {
public:
    // Null for a rate that is not positive.
    static EaseIn* create(IntervalAction* inner, float rate);
    bool init(IntervalAction* inner, float rate);
    float ease(float t) const override;
    EaseIn* clone() const override;
    EaseAction* reverse() const override;

private:
    float rate_ = 1;
};

class EaseOut : public EaseAction {
public:
    static EaseOut* create(IntervalAction* inner, float rate);
    bool init(IntervalAction* inner, float rate);
    float ease(float t) const override;
    EaseOut* clone() const override;
    EaseAction* reverse() const override;

private:
    float rate_ = 1;
};

class EaseInOut : public EaseAction {
public:
    static EaseInOut* create(IntervalAction* inner, float rate);
    bool init(IntervalAction* inner, float rate);
    float ease(float t) const override;
    EaseInOut* clone() const override;
    EaseAction* reverse() const override;

private:
    float rate_ = 1;
};

}  // namespace engine
