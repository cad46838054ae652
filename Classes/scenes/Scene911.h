// The emergency-call scene that the feeding scene leads to: a placeholder until the scene
// lands, so the feeding scene's next arrow has somewhere to go.
#pragma once

#include "scenes/BaseScene.h"

namespace engine {
class Scene;
}

class Scene911 : public BaseScene {
public:
    static Scene911* create();
    static engine::Scene* scene();
};
