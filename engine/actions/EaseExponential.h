// Exponential eases: out is 1 - 2^(-10 t), which leaves the last thousandth to the final
// step; in is its mirror 2^(10 (t - 1)).
#pragma once

#include "engine/actions/Ease.h"

namespace engine {

class EaseExponentialIn : public EaseAction {
public:
    static EaseExponentialIn* create(IntervalAction* inner);
    bool init(IntervalAction* inner) { return initWithAction(inner); }
    float ease(float t) const override;
    EaseExponentialIn* clone() const override { return create(inner_->clone()); }
    EaseAction* reverse() const override;
};

class EaseExponentialOut : public EaseAction {
public:
    static EaseExponentialOut* create(IntervalAction* inner);
    bool init(IntervalAction* inner) { return initWithAction(inner); }
    float ease(float t) const override;
    EaseExponentialOut* clone() const override { return create(inner_->clone()); }
    EaseAction* reverse() const override;
};

}  // namespace engine
