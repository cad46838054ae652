/*
 * Picks a list of promoted games and builds a scene or banner from it. The FromServer methods ask
 * getGameItemsFromServer() first and fall back to their plain counterparts, which use the built-in
 * list, when it returns null. Calls share the kept server list, the latest banner and a raw
 * pointer to the loading scene, which CPX_releaseLoading() must clear before that scene is
 * destroyed.
 */
#include "crosspromo/CrossPromoX.h"

#include <algorithm>
#include <string>

#include "ads/VandoAdServiceX.h"
#include "core/GameManager.h"
#include "crosspromo/HouseIconsBannerLayer.h"
#include "crosspromo/PlayGameScene.h"
#include "engine/actions/Move.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Transition.h"
#include "menus/LoadingScene.h"
#include "menus/MainMenuScene.h"
#include "menus/MapScene.h"
#include "platform/GameSettings.h"
#include "scenes/BaseScene.h"
#include "service/CrossPromo.h"
#include "service/IconPicture.h"

namespace {
// A null layer gives a null scene, so a screen that could not be made reaches the caller as null
// instead of as an empty scene.
engine::Scene* sceneHolding(engine::Node* layer) {
    if (!layer) return nullptr;
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}
}  // namespace

CrossPromoX* CrossPromoX::sharedCrossPromoX() {
    static CrossPromoX* instance = new CrossPromoX();
    return instance;
}

CrossPromoX::~CrossPromoX() = default;

engine::Scene* CrossPromoX::CPX_showLoadingScene(BaseScene* scene) {
    LoadingScene* loading = LoadingScene::create(scene);
    m_loadingScene = loading;
    return sceneHolding(loading);
}

void CrossPromoX::CPX_releaseLoading() { m_loadingScene = nullptr; }

// The list is stored before the loading scene moves on, so whatever that step builds can already
// read it. A null list clears the stored one and still moves the scene on.
void CrossPromoX::CPX_setGamesItemsOnResponse(engine::Array* list) {
    m_serverGames.reset(list);
    if (m_loadingScene) m_loadingScene->moveToNextScene();
}

void CrossPromoX::CPX_onSignedInResponse() { m_isSignedInAnswered = true; }

// Installed games and objects of another type are skipped without using up the limit: with a limit
// of 4 and the second game installed, the first, third, fourth and fifth are returned. The
// pointers are borrowed from the list and hold only as long as it keeps its records.
std::vector<CrossPromo*> CrossPromoX::gamesTheScreensCanShow(engine::Array* games) {
    std::vector<CrossPromo*> shown;
    if (!games) return shown;
    const std::size_t mostShown = std::max(PlayGameScene::kMostIcons, HouseIconsBannerLayer::kMostIcons);
    for (engine::Object* object : *games) {
        if (shown.size() == mostShown) break;
        auto* game = dynamic_cast<CrossPromo*>(object);
        if (!game) continue;
        engine::String* package = game->getPackageName();
        if (VandoAdServiceX::sharedVandoAdServiceX()->VAS_isApplicationInstalled(package ? package->c_str() : "")) {
            continue;
        }
        shown.push_back(game);
    }
    return shown;
}

engine::Array* CrossPromoX::getGameItemsFromServer() {
    if (!m_serverGames) return nullptr;
    // Only the games a screen can show are looked at. Their icon files are read and
    // decoded, not kept as pictures, so a long list costs no memory here.
    for (CrossPromo* game : gamesTheScreensCanShow(m_serverGames.get())) {
        engine::String* path = game->getLocalImagePath();
        // One missing or unusable icon turns down the whole list. The result is not stored, so the
        // next request checks the files again. When every listed game is installed there is
        // nothing to check and the list is returned.
        if (!path || !IconPicture::isUsableFile(path->text())) return nullptr;
    }
    return m_serverGames.get();
}

engine::Array* CrossPromoX::getGameItemsFromLocal() {
    engine::Array* games = engine::Array::create();
    int priority = 1;
    for (const CrossPromoGameSetting& setting : CrossPromoSettings::kBuiltInGames) {
        const std::string market = std::string("market://details?id=") + setting.packageName;
        // Priorities count up from 1 in the order of the settings. The shipped icon serves as both
        // image address and local path, so nothing has to be downloaded.
        games->addObject(CrossPromo::create(priority++, setting.title, setting.icon, setting.icon, market.c_str(), "",
                                            setting.packageName));
    }
    return games;
}

engine::Scene* CrossPromoX::CPX_showPlayGameScene(BaseScene* nextScene) {
    return sceneHolding(PlayGameScene::create(nextScene, getGameItemsFromLocal()));
}

engine::Scene* CrossPromoX::CPX_showPlayGameSceneFromServer(BaseScene* nextScene) {
    engine::Array* games = getGameItemsFromServer();
    if (!games) return CPX_showPlayGameScene(nextScene);
    return sceneHolding(PlayGameScene::create(nextScene, games));
}

void CrossPromoX::CPX_showMoreGames() {
    engine::Director& director = engine::Director::shared();
    engine::Scene* running = director.getRunningScene();
    bool fromMainMenu = false;
    // Looks at the direct children only, which is enough because sceneHolding() and PlayGameScene
    // put a screen directly under its engine scene.
    if (running)
        for (engine::Node* child : running->getChildren())
            fromMainMenu = fromMainMenu || dynamic_cast<MainMenuScene*>(child) != nullptr;
    BaseScene* back = fromMainMenu ? static_cast<BaseScene*>(MainMenuScene::create()) : MapScene::create();
    // If the promotion could not be made, the running scene stays.
    if (engine::Scene* promotion = CPX_showPlayGameSceneFromServer(back))
        director.replaceScene(engine::TransitionFade::create(0.5f, promotion, engine::Color3B::white()));
}

engine::Node* CrossPromoX::CPX_showHouseIconsBanner() { return placeBanner(getGameItemsFromLocal()); }

engine::Node* CrossPromoX::CPX_showHouseIconsBannerFromServer() {
    engine::Array* games = getGameItemsFromServer();
    if (!games) return CPX_showHouseIconsBanner();
    return placeBanner(games);
}

HouseIconsBannerLayer* CrossPromoX::placeBanner(engine::Array* games) {
    HouseIconsBannerLayer* banner = HouseIconsBannerLayer::create(games);
    if (!banner) return nullptr;
    const float windowHeight = engine::Director::shared().getWinSize().height;
    const float height = banner->getContentSize().height;
    // The strip starts just outside the window and slides in by its own height. With a window 1000
    // high and a strip of 100, it goes from y 1000 to 900 at the top, or from -100 to 0 at the
    // bottom.
    if (GameManager::sharedGameManager()->m_houseBannerPlacement == GameManager::kBannerFromTop) {
        banner->setPosition(0, windowHeight);
        banner->runAction(engine::MoveBy::create(0.3f, engine::Vec2(0, -height)));
    } else {
        banner->setPosition(0, -height);
        banner->runAction(engine::MoveBy::create(0.3f, engine::Vec2(0, height)));
    }
    // Kept so that CPX_hideHouseIconsBanner() can reach it; a newer banner takes the place of the
    // older one here.
    m_banner.reset(banner);
    return banner;
}

void CrossPromoX::CPX_hideHouseIconsBanner() {
    if (GameManager::sharedGameManager()->m_canShowHouseBanner && m_banner) m_banner->setVisible(false);
}
