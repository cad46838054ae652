// The base of every screen: the window size, the full-window background and the house
// icons banner on scenes that may carry it, the Android back key. This cut holds only
// what the loading and cross-promotion screens use; the heads-up display and the
// navigation buttons come with the care scenes' base.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Value.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

class BaseScene : public engine::Layer {
public:
    bool init() override;
    void keyBackClicked() override;
    void setBackground(engine::String* path);

    engine::Size m_backgroundSize;
    engine::Size m_winSize;
    engine::Sprite* m_background = nullptr;
};
