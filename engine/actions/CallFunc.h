// Calls a function, instantly: CallFunc with no argument, CallFuncN with the target node.
// The function may stop every action of the target (the sequence running it included)
// or remove the target from the scene; the target stays alive until the step is over.
// A reversed call is the same call again.
#pragma once

#include <functional>

#include "engine/scene/Action.h"

namespace engine {

class CallFunc : public InstantAction {
public:
    // Null for an empty function.
    static CallFunc* create(std::function<void()> function);
    bool init(std::function<void()> function);
    void update(float t) override;
    CallFunc* clone() const override { return create(function_); }
    CallFunc* reverse() const override { return clone(); }

private:
    std::function<void()> function_;
};

class CallFuncN : public InstantAction {
public:
    static CallFuncN* create(std::function<void(Node*)> function);
    bool init(std::function<void(Node*)> function);
    void update(float t) override;
    CallFuncN* clone() const override { return create(function_); }
    CallFuncN* reverse() const override { return clone(); }

private:
    std::function<void(Node*)> function_;
};

}  // namespace engine
