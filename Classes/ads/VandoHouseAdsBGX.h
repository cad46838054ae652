// The dark modal layer behind the house interstitial: it claims and swallows every
// single touch at nearly the first priority, so nothing of the running scene answers
// while the ad is up. Only handlers registered ahead of it (the ad's own menus) still
// get touches.
#pragma once

#include "engine/scene/ColorLayer.h"

class VandoHouseAdsBGX : public engine::ColorLayer {
public:
    static constexpr int kTouchPriority = -2147483647;

    static VandoHouseAdsBGX* create();
    bool init() override;

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch*) override {}
    void onTouchEnded(engine::Touch*) override {}
    void onTouchCancelled(engine::Touch*) override {}
};
