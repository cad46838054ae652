// Waits: the timer half of the "delay, then call" pattern the scenes use.
#pragma once

#include "engine/scene/Action.h"

namespace engine {

class DelayTime : public IntervalAction {
public:
    static DelayTime* create(float duration);
    bool init(float duration) { return initWithDuration(duration); }
    DelayTime* clone() const override { return create(duration_); }
    DelayTime* reverse() const override { return create(duration_); }
};

}  // namespace engine
