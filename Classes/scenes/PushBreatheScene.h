// PushBreatheScene: placeholder until the scene lands, so the map can lead somewhere. It shows
// nothing and keeps the back key of the scene base.
#pragma once

#include "scenes/BaseScene.h"

class PushBreatheScene : public BaseScene {
public:
    static PushBreatheScene* create();
    // A new engine scene holding one new PushBreatheScene.
    static engine::Scene* scene();
};
