// Instant visibility changes: Show, Hide (each the other's reverse), ToggleVisibility.
#pragma once

#include "engine/scene/Action.h"

namespace engine {

// Carries no state of its own, so clone() can simply return a fresh instance. reverse() returns
// the base type because its result is a Hide, not a Show.
class Show : public InstantAction {
public:
    static Show* create();
    bool init() { return true; }
    void update(float t) override;
    Show* clone() const override { return create(); }
    InstantAction* reverse() const override;
};

class Hide : public InstantAction {
public:
    static Hide* create();
    bool init() { return true; }
    void update(float t) override;
    Hide* clone() const override { return create(); }
    InstantAction* reverse() const override;
};

class ToggleVisibility : public InstantAction {
public:
    static ToggleVisibility* create();
    bool init() { return true; }
    void update(float t) override;
    ToggleVisibility* clone() const override { return create(); }
    // Flipping twice restores the first state, so another toggle serves as the reverse.
    ToggleVisibility* reverse() const override { return create(); }
};

}  // namespace engine
