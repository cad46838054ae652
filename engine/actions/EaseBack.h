// Back eases: the motion overshoots (out) or winds up backwards first (in), by the usual
// overshoot constant s = 1.70158 (scaled by 1.525 for each half of in-out). BackIn and
// BackOut mirror each other exactly, so a reversed move retraces its path.
#pragma once

#include "engine/actions/Ease.h"

namespace engine {

class EaseBackIn : public EaseAction {
public:
    static EaseBackIn* create(IntervalAction* inner);
    bool init(IntervalAction* inner) { return initWithAction(inner); }
    float ease(float t) const override;
    EaseBackIn* clone() const override { return create(inner_->clone()); }
    EaseAction* reverse() const override;
};

class EaseBackOut : public EaseAction {
public:
    static EaseBackOut* create(IntervalAction* inner);
    bool init(IntervalAction* inner) { return initWithAction(inner); }
    float ease(float t) const override;
    EaseBackOut* clone() const override { return create(inner_->clone()); }
    EaseAction* reverse() const override;
};

class EaseBackInOut : public EaseAction {
public:
    static EaseBackInOut* create(IntervalAction* inner);
    bool init(IntervalAction* inner) { return initWithAction(inner); }
    float ease(float t) const override;
    EaseBackInOut* clone() const override { return create(inner_->clone()); }
    EaseAction* reverse() const override;
};

}  // namespace engine
