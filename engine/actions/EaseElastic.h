// Elastic eases: a decaying sine wave with the given period (in units of the action's
// duration; 0.3 by default). Out springs past the end and wobbles into place,
//   1 + 2^(-10 t) sin((t - p/4) 2 pi / p);
// in is its exact mirror, wobbling at the start.
#pragma once

#include "engine/actions/Ease.h"

namespace engine {

class EaseElasticOut : public EaseAction {
public:
    // Null for a period that is not positive.
    static EaseElasticOut* create(IntervalAction* inner, float period = 0.3f);
    bool init(IntervalAction* inner, float period);
    float ease(float t) const override;
    EaseElasticOut* clone() const override;
    EaseAction* reverse() const override;
    float getPeriod() const { return period_; }

private:
    float period_ = 0.3f;
};

class EaseElasticIn : public EaseAction {
public:
    static EaseElasticIn* create(IntervalAction* inner, float period = 0.3f);
    bool init(IntervalAction* inner, float period);
    float ease(float t) const override;
    EaseElasticIn* clone() const override;
    EaseAction* reverse() const override;
    float getPeriod() const { return period_; }

private:
    float period_ = 0.3f;
};

}  // namespace engine
