#include "menus/MainMenuScene.h"

#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "engine/base/Object.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "menus/MapScene.h"
#include "platform/GoogleAnalyticsX.h"

MainMenuScene* MainMenuScene::create() { return engine::createAutoreleased<MainMenuScene>(); }

engine::Scene* MainMenuScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (MainMenuScene* layer = create()) scene->addChild(layer);
    return scene;
}

bool MainMenuScene::init() {
    if (!BaseScene::init()) return false;
    GoogleAnalyticsX::GA_sendScreenMeasurement("Home Screen");
    GameManager::sharedGameManager()->m_canShowHouseBanner = false;
    SoundManager::sharedSoundManager()->playMenuBackgroundMusic();
    setBackground("0_MainMenu/BG.png");

    engine::MenuItemSprite* play = makeItem("0_MainMenu/Play.png", [this] { buttonPlayCallback(); });
    if (play) play->setPosition(0.4f * m_backgroundSize.width, 0.37f * m_backgroundSize.height);
    m_buttonMenu = engine::Menu::create({play});
    m_buttonMenu->setPosition(0, 0);
    m_background->addChild(m_buttonMenu, 2);
    return true;
}

void MainMenuScene::buttonPlayCallback() {
    GoogleAnalyticsX::GA_sendEvent("Game_Play", "Button", "Play");
    replaceSceneWithFade(MapScene::scene());
    SoundManager::sharedSoundManager()->playButtonClick();
}
