// The title screen in its first form: background, menu music and a play button that
// leads to the map. The launch hands it to the cross-promotion controller, which shows it
// after the loading scene. It carries no house icons banner.
#pragma once

#include "scenes/BaseScene.h"

class MainMenuScene : public BaseScene {
public:
    static MainMenuScene* create();
    // A new engine scene holding one new main menu.
    static engine::Scene* scene();
    bool init() override;

    void buttonPlayCallback();

protected:
    engine::Menu* m_buttonMenu = nullptr;
};
