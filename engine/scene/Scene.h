// The root of a screen. A scene fills the window and is what the director runs.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    // Transitions say so; the director treats them as a pair of scenes.
    virtual bool isTransition() const { return false; }
};

}  // namespace engine
