// The dress-up room that the baby room leads to: a placeholder until the scene lands.
// It shows nothing yet; it exists so that the way from the baby room has somewhere to go.
#pragma once

#include "scenes/BaseScene.h"

namespace engine {
class Scene;
}

class DressUpScene : public BaseScene {
public:
    static DressUpScene* create();
    static engine::Scene* scene();
};
