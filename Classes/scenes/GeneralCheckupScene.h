// GeneralCheckupScene: placeholder until the scene lands, so the map can lead somewhere. It shows
// nothing and keeps the back key of the scene base.
#pragma once

#include "scenes/BaseScene.h"

class GeneralCheckupScene : public BaseScene {
public:
    static GeneralCheckupScene* create();
    // A new engine scene holding one new GeneralCheckupScene.
    static engine::Scene* scene();
};
