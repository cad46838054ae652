// The full-screen promotion between the loading scene and the main menu: this game's
// icon, title and play button above, a horizontally scrolling row of the maker's other
// games below (those not installed on the device), each opening its store page.
//
// An icon's tag is its game's index in the full list, so skipping installed games never
// shifts the links. Without any icon to show the lower row is left out. The row shows at
// most kMostIcons games (a service may list any number), and the downloaded icons'
// pictures leave the texture cache with the scene.
#pragma once

#include <cstddef>

#include "crosspromo/DownloadedIcons.h"
#include "engine/base/Array.h"
#include "engine/base/Object.h"
#include "engine/scene/ColorLayer.h"
#include "scenes/BaseScene.h"

class PlayGameScene : public BaseScene {
public:
    // As many games as the built-in list holds.
    static constexpr std::size_t kMostIcons = 10;

    // Retains `nextScene` and `games` (an array of CrossPromo records).
    static PlayGameScene* create(BaseScene* nextScene, engine::Array* games);
    ~PlayGameScene() override;

    bool init() override;
    void keyBackClicked() override;

    void setContents();
    void setPlayGame();
    void setIconScroll();
    void gameItemCallBack(engine::Object* sender);
    void moveToNextScene();

private:
    engine::Retained<engine::Array> m_games;
    engine::Retained<engine::Array> m_icons;
    engine::Retained<BaseScene> m_nextScene;
    DownloadedIcons m_downloadedIcons;
};
