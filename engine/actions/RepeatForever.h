// Runs an action again and again and never finishes; stop it by stopping the target's
// actions. The overshoot of one cycle goes to the next, so a cycle of d seconds ends
// at exactly k * d for ever. A cycle that takes no time runs once a frame.
#pragma once

#include "engine/scene/Action.h"

namespace engine {

class RepeatForever : public Action {
public:
    // Null for a null action.
    static RepeatForever* create(FiniteTimeAction* action);
    bool init(FiniteTimeAction* action);
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    void step(float dt) override;
    RepeatForever* clone() const override;
    // Repeats the reversed action; null when the action has no reverse.
    RepeatForever* reverse() const;
    FiniteTimeAction* getInnerAction() const { return inner_.get(); }

private:
    Retained<FiniteTimeAction> inner_;
    bool innerRunning_ = false;
};

}  // namespace engine
