// BabyScene: placeholder until the scene lands, so the map can lead somewhere. It shows
// nothing and keeps the back key of the scene base.
#pragma once

#include "scenes/BaseScene.h"

class BabyScene : public BaseScene {
public:
    static BabyScene* create();
    // A new engine scene holding one new BabyScene.
    static engine::Scene* scene();
};
