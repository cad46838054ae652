// The town map, the hub the home button and the main menu lead to. This first form has
// only its background, its analytics screen and the menu music; it carries no
// heads-up display and no navigation buttons, so the back key closes the app.
#pragma once

#include "scenes/BaseScene.h"

class MapScene : public BaseScene {
public:
    static MapScene* create();
    // A new engine scene holding one new map.
    static engine::Scene* scene();
    bool init() override;
};
