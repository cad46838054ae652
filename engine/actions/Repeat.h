// Runs an action a number of times, restarting it (and so re-reading its start values)
// at each cycle; the time a step overshoots one cycle goes to the next.
#pragma once

#include "engine/scene/Action.h"

namespace engine {

class Repeat : public IntervalAction {
public:
    // Null for a null action or a negative count; zero times is done at once.
    static Repeat* create(FiniteTimeAction* action, int times);
    bool init(FiniteTimeAction* action, int times);
    void startWithTarget(Node* target) override;
    void stop() override;
    double advance(double dt) override;
    void update(float t) override;
    Repeat* clone() const override;
    Repeat* reverse() const override;
    FiniteTimeAction* getInnerAction() const { return inner_.get(); }

private:
    Retained<FiniteTimeAction> inner_;
    int times_ = 0;
    int count_ = 0;
    bool innerRunning_ = false;
};

}  // namespace engine
