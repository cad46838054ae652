// Runs actions one after another. Each child starts (and reads its start values) when
// the one before it ends, in the same step: the time a step overshoots one child goes
// to the next, and instant children in a row all run in one frame.
//
// Limit: driven through update(t) (under an ease), a sequence only moves forward in
// time; an ease that swings back (back, elastic) holds it where it got to.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/scene/Action.h"

namespace engine {

class Sequence : public IntervalAction {
public:
    // Null when the list is empty or holds a null action.
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    static Sequence* create(FiniteTimeAction* first, FiniteTimeAction* second);
    bool init(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    double advance(double dt) override;
    void update(float t) override;
    Sequence* clone() const override;
    // The reversed children in reverse order; null when one of them has no reverse.
    Sequence* reverse() const override;

private:
    std::vector<Retained<FiniteTimeAction>> actions_;
    std::size_t current_ = 0;
    bool childRunning_ = false;
};

}  // namespace engine
