// DressUpScene: placeholder until the scene lands, so the map can lead somewhere. It shows
// nothing and keeps the back key of the scene base.
#pragma once

#include "scenes/BaseScene.h"

class DressUpScene : public BaseScene {
public:
    static DressUpScene* create();
    // A new engine scene holding one new DressUpScene.
    static engine::Scene* scene();
};
