// FoodScene: placeholder until the scene lands, so the map can lead somewhere. It shows
// nothing and keeps the back key of the scene base.
#pragma once

#include "scenes/BaseScene.h"

class FoodScene : public BaseScene {
public:
    static FoodScene* create();
    // A new engine scene holding one new FoodScene.
    static engine::Scene* scene();
};
