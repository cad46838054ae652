// Runs actions together, all started at once; it lasts as long as its longest child,
// and a shorter child holds its end value until the others are through.
//
// Limit: under an ease it only moves forward in time, as a sequence does.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/scene/Action.h"

namespace engine {

class Spawn : public IntervalAction {
public:
    // Null when the list is empty or holds a null action.
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    static Spawn* create(FiniteTimeAction* first, FiniteTimeAction* second);
    bool init(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    double advance(double dt) override;
    void update(float t) override;
    Spawn* clone() const override;
    // Each child reversed and delayed so that the children end together, as the
    // originals began together; null when one of them has no reverse.
    Spawn* reverse() const override;

private:
    std::vector<Retained<FiniteTimeAction>> actions_;
};

}  // namespace engine
