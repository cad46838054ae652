// Takes the target out of its parent (with cleanup), instantly, through the node's own
// removeFromParent() so a node that chooses to stay keeps its say.
#pragma once

#include "engine/scene/Action.h"

namespace engine {

class RemoveSelf : public InstantAction {
public:
    static RemoveSelf* create();
    bool init() { return true; }
    void update(float t) override;
    RemoveSelf* clone() const override { return create(); }
};

}  // namespace engine
