// DiaperScene: placeholder until the scene lands, so the map can lead somewhere. It shows
// nothing and keeps the back key of the scene base.
#pragma once

#include "scenes/BaseScene.h"

class DiaperScene : public BaseScene {
public:
    static DiaperScene* create();
    // A new engine scene holding one new DiaperScene.
    static engine::Scene* scene();
};
