#include "menus/MainMenuScene.h"

#include "ads/VandoAdServiceX.h"
#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/Object.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/SettingsStore.h"
#include "menus/MapScene.h"
#include "menus/MoreFunIcon.h"
#include "platform/GoogleAnalyticsX.h"
#include "platform/PlatformServices.h"
#include "privacy/VandoPrivacyPolicyX.h"
#include "privacy/WayOutGate.h"

using namespace engine;

namespace {
constexpr int kButtonMenuZ = 2;
constexpr int kPrivacyPanelZ = 80;
constexpr int kQuitPopupZ = 100;
constexpr float kPopupSeconds = 1.0f;
constexpr float kPopupScale = 0.9f;
}  // namespace

MainMenuScene* MainMenuScene::create() { return createAutoreleased<MainMenuScene>(); }

Scene* MainMenuScene::scene() {
    Scene* scene = Scene::create();
    if (MainMenuScene* layer = create()) scene->addChild(layer);
    return scene;
}

bool MainMenuScene::init() {
    if (!BaseScene::init()) return false;
    GoogleAnalyticsX::GA_sendScreenMeasurement("Home Screen");
    GameManager::sharedGameManager()->m_canShowHouseBanner = false;

    // The welcome voice comes a second in; the music starts at once and starts over
    // once the voice is done.
    runAction(
        Sequence::create({DelayTime::create(1.0f), CallFunc::create([] { SoundManager::playMainSceneWelcomeSound(); }),
                          DelayTime::create(2.2f), CallFunc::create([] { SoundManager::playMenuBackgroundMusic(); })}));
    SoundManager::playMenuBackgroundMusic();

    setContent();
    showPrivacyPolicy();
    // A fade to full opacity changes nothing on screen: it only times the rating offer.
    runAction(Sequence::create(FadeTo::create(1.5f, 255), CallFunc::create([this] { AdsDelayCallback(); })));
    return true;
}

void MainMenuScene::setContent() {
    m_isQuitPopupShown = false;
    setBackground("0_MainMenu/BG.png");
    addButtons();
}

void MainMenuScene::addButtons() {
    const Size bg = m_backgroundSize;
    auto at = [&bg](Node* node, float x, float y) {
        if (node) node->setPosition(x * bg.width, y * bg.height);
    };

    if (Sprite* title = Sprite::create("0_MainMenu/Title.png")) {
        at(title, 0.52f, 0.7f);
        m_background->addChild(title);
    }

    MenuItemSprite* play = makeItem("0_MainMenu/Play.png", [this] { buttonPlayCallback(); });
    at(play, 0.4f, 0.37f);
    if (play) play->runAction(ActionHandler::getRepeatingScaleToAction(0.7f, 0.9f, 1.04f));

    MenuItemSprite* moreFun = makeItem("0_MainMenu/MoreFun.png", [this] { buttonMoreFunCallback(); });
    at(moreFun, 0.25f, 0.12f);
    MoreFunIcon::attachTo(moreFun, Vec2(0.5f, 0.56f));

    MenuItemSprite* privacy = makeItem("0_MainMenu/PrivacyPolicy.png", [this] { buttonPrivacyPolicyCallback(); });
    at(privacy, 0.73f, 0.8f);
    if (privacy) privacy->runAction(ActionHandler::getRepeatingRotateAction(1.0f, 2.0f));

    MenuItemSprite* rateUs = makeItem("0_MainMenu/Feedback.png", [this] { buttonRateUsCallback(); });
    at(rateUs, 0.51f, 0.07f);
    if (rateUs) rateUs->runAction(ActionHandler::getRepeatingScaleToAction(0.7f, 0.94f, 1.04f));

    m_buttonMenu = Menu::create({play, privacy, moreFun, rateUs});
    m_buttonMenu->setPosition(0, 0);
    m_background->addChild(m_buttonMenu, kButtonMenuZ);
}

void MainMenuScene::buttonPlayCallback() {
    GoogleAnalyticsX::GA_sendEvent("Game_Play", "Button", "Play");
    replaceSceneWithFade(MapScene::scene());
    SoundManager::playButtonClick();
}

void MainMenuScene::buttonMoreFunCallback() {
    GoogleAnalyticsX::GA_sendEvent("Networking", "More_fun", "More");
    SoundManager::playButtonClick();
    WayOutGate::open(this, [] { VandoAdServiceX::sharedVandoAdServiceX()->VAS_CB_ShowMoreApps(); });
}

void MainMenuScene::buttonRateUsCallback() {
    GoogleAnalyticsX::GA_sendEvent("Networking", "Share", "Rate");
    SoundManager::playButtonClick();
    closePrivacyPanel();
    WayOutGate::open(this, [] { RateX::rateApp(""); });
}

void MainMenuScene::buttonPrivacyPolicyCallback() {
    SoundManager::playButtonClick();
    ppxBtnCalled(nullptr);
}

void MainMenuScene::closePrivacyPanel() {
    if (!m_privacyPanel) return;
    // With cleanup, not removeFromParent: the panel ignores that one on purpose.
    m_privacyPanel->removeFromParentAndCleanup(true);
    m_privacyPanel = nullptr;
}

void MainMenuScene::ppxBtnCalled(Object*) {
    closePrivacyPanel();
    m_privacyPanel = VandoPrivacyPolicyX::create(this, nullptr);
    if (m_privacyPanel) addChild(m_privacyPanel, kPrivacyPanelZ);
}

void MainMenuScene::showPrivacyPolicy() {
    if (!SettingsStore::shared().getBoolForKey(VandoPrivacyPolicyX::kAcceptedKey, false)) ppxBtnCalled(nullptr);
}

void MainMenuScene::AdsDelayCallback() {
    if (!GameManager::sharedGameManager()->launchRateUsAutoPopUp()) return;
    GoogleAnalyticsX::GA_sendEvent("Viral", "Auto", "Rate Us");
    closePrivacyPanel();
    WayOutGate::open(this, [] { RateX::rateApp(""); });
}

void MainMenuScene::disableTouches() {
    if (m_buttonMenu) m_buttonMenu->setEnabled(false);
}

void MainMenuScene::enableTouches() {
    if (m_buttonMenu) m_buttonMenu->setEnabled(true);
}

void MainMenuScene::keyBackClicked() {
    if (m_isQuitPopupShown) return;
    m_isQuitPopupShown = true;
    disableTouches();
    addPopup();
}

void MainMenuScene::addPopup() {
    if (m_quitPopup) {
        m_quitPopup->removeFromParentAndCleanup(true);
        m_quitPopup = nullptr;
    }
    Sprite* popup = Sprite::create("PopUps/QuitBg.png");
    if (!popup) popup = Sprite::create();
    m_quitPopup = popup;
    popup->setPosition(0.5f * m_backgroundSize.width, 0.5f * m_backgroundSize.height);
    m_background->addChild(popup, kQuitPopupZ);
    popup->setScale(0);
    popup->runAction(EaseBackInOut::create(ScaleTo::create(kPopupSeconds, kPopupScale)));

    const Size size = popup->getContentSize();
    MenuItemSprite* yes = makeItem("PopUps/QuitYes.png", [this] { yesButtonCallback(); });
    if (yes) {
        yes->setScale(kPopupScale);
        yes->setPosition(0.75f * size.width, 0.25f * size.height);
    }
    MenuItemSprite* no = makeItem("PopUps/QuitNo.png", [this] { crossButtonCallback(); });
    if (no) {
        no->setScale(kPopupScale);
        no->setPosition(0.25f * size.width, 0.25f * size.height);
    }
    Menu* menu = Menu::create({yes, no});
    menu->setPosition(0, 0);
    popup->addChild(menu);
}

void MainMenuScene::yesButtonCallback() {
    SoundManager::pauseBackgroundMusic();
    Director::shared().end();
}

void MainMenuScene::crossButtonCallback() {
    if (m_quitPopup) m_quitPopup->runAction(EaseBackInOut::create(ScaleTo::create(kPopupSeconds, 0)));
    if (m_buttonMenu) m_buttonMenu->setEnabled(true);
    setTouchEnabled(true);
    m_isQuitPopupShown = false;
}
