// Percentage changes on a target that implements PercentageTarget (a progress bar):
// ProgressTo goes from the target's percentage at the start to a value, ProgressFromTo
// between two fixed values. On any other node they only take their time.
#pragma once

#include "engine/scene/Action.h"

namespace engine {

class PercentageTarget;

class ProgressTo : public IntervalAction {
public:
    static ProgressTo* create(float duration, float percent);
    bool init(float duration, float percent);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ProgressTo* clone() const override;

private:
    PercentageTarget* bar_ = nullptr;
    float from_ = 0;
    float to_ = 0;
};

class ProgressFromTo : public IntervalAction {
public:
    static ProgressFromTo* create(float duration, float fromPercent, float toPercent);
    bool init(float duration, float fromPercent, float toPercent);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ProgressFromTo* clone() const override;
    ProgressFromTo* reverse() const override;

private:
    PercentageTarget* bar_ = nullptr;
    float from_ = 0;
    float to_ = 0;
};

}  // namespace engine
