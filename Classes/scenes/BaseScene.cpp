/*
 * Gives the game's scenes their common frame: a centred background, next and previous buttons, a
 * fold-out menu, and conversion of touches into background coordinates. init reads the window size
 * that the later layout uses, so it has to run first. setBackground must then come before
 * showMenuHUD, which hangs its menu on the background and places it by the background's size.
 * Navigation and replay arrive at virtual methods that a derived scene overrides, while sound,
 * home and camera are handled here. The back key follows the same route as the previous button.
 */
#include "scenes/BaseScene.h"

#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "crosspromo/CrossPromoX.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Transition.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/MessageBox.h"
#include "menus/MapScene.h"
#include "platform/GoogleAnalyticsX.h"
#include "platform/PlatformServices.h"

using namespace engine;

namespace {
// The banner and the flash are both direct children of the scene, so these two values rank against
// each other and the banner stays above the flash. kHudZ only ranks among the children of the
// background.
constexpr int kBannerZ = 100;
constexpr int kFlashZ = 99;
constexpr int kHudZ = 15;
constexpr float kHudScale = 0.8f;
constexpr float kFoldSeconds = 0.5f;
constexpr float kFlashSeconds = 1.0f;
}  // namespace

bool BaseScene::init() {
    if (!Layer::init()) return false;
    SoundManager::sharedSoundManager()->pauseBackgroundMusic();
    m_winSize = Director::shared().getWinSize();
    setKeypadEnabled(true);
    // Set again on each scene's init and read in setBackground, so a scene that wants no banner
    // has to clear it between the two calls.
    GameManager::sharedGameManager()->m_canShowHouseBanner = true;
    return true;
}

void BaseScene::replaceSceneWithFade(Scene* scene) {
    // A null scene leaves the current one running.
    if (!scene) return;
    Director::shared().replaceScene(TransitionFade::create(kSceneFadeSeconds, scene, Color3B::white()));
}

// Falls back to a blank sprite when the path is empty or the picture cannot be loaded, so callers
// such as setBackground use the result without a check.
Sprite* BaseScene::makeSprite(const std::string& picture) {
    Sprite* sprite = picture.empty() ? nullptr : Sprite::create(picture);
    return sprite ? sprite : Sprite::create();
}

MenuItemSprite* BaseScene::makeItem(const char* picture, std::function<void()> callback) {
    // The menu's sender argument is dropped here, which lets callers pass plain lambdas without
    // parameters.
    return MenuItemSprite::create(makeSprite(picture ? picture : ""), nullptr,
                                  [callback = std::move(callback)](Object*) { callback(); });
}

void BaseScene::setBackground(String* path) { setBackground(path ? path->c_str() : ""); }

void BaseScene::setBackground(const char* path) {
    // A scene without its picture still lays out and plays; it just shows nothing behind.
    m_background = makeSprite(path ? path : "");
    m_background->setPosition(0.5f * m_winSize.width, 0.5f * m_winSize.height);
    m_backgroundSize = m_background->getContentSize();
    addChild(m_background, 0);

    GameManager* game = GameManager::sharedGameManager();
    if (game->m_canShowHouseBanner && game->m_isHouseBannerShown) {
        if (Node* banner = CrossPromoX::sharedCrossPromoX()->CPX_showHouseIconsBannerFromServer()) {
            addChild(banner, kBannerZ);
        }
    }
}

// Positions are fractions of the window, with the button's own width keeping it off the edge: in a
// window 1000 wide, a next button 100 wide is centred at x = 922. Creating m_prevButton also
// changes what the back key does, see keyBackClicked.
void BaseScene::setNavButtons(bool showNext) {
    m_nextButton = makeItem("UI/Next.png", [this] { nextBtnPressed(); });
    m_prevButton = makeItem("UI/Next.png", [this] { prevBtnPressed(); });
    if (m_nextButton) {
        m_nextButton->setPosition(m_winSize.width - 0.78f * m_nextButton->getContentSize().width,
                                  0.8f * m_winSize.height);
        m_nextButton->setVisible(showNext);
    }
    if (m_prevButton) {
        m_prevButton->setPosition(0.6f * m_prevButton->getContentSize().width, 0.07f * m_winSize.height);
    }
    m_navMenu = Menu::create({m_nextButton, m_prevButton});
    m_navMenu->setPosition(0, 0);
    addChild(m_navMenu);
}

void BaseScene::showNextButton(float left, float right) {
    // A button that is already visible is left alone, so repeated calls do not stack a second
    // movement on it. A button shown from the start through setNavButtons(true) therefore gets no
    // movement here.
    if (!m_nextButton || m_nextButton->isVisible()) return;
    m_nextButton->setVisible(true);
    const Vec2 p = m_nextButton->getPosition();
    const float w = m_nextButton->getContentSize().width;
    // left and right are fractions of the button's width: with x = 900, w = 100 and both at 0.1,
    // the limits passed are 890 and 910.
    m_nextButton->runAction(ActionHandler::getRepeatingToFroAction(p.x - left * w, p.x + right * w, p.y));
}

void BaseScene::showMenuHUD() {
    // Without a background the items stay uncreated, and the null check in pauseButtonCallback
    // covers that case.
    if (!m_background) return;
    m_menuItem = makeItem("UI/Menu.png", [this] { pauseButtonCallback(); });
    const bool soundOn = GameManager::sharedGameManager()->m_isSoundOn;
    m_soundItem = makeItem(soundOn ? "UI/sound.png" : "UI/mute.png", [this] { soundButtonCallback(); });
    m_homeItem = makeItem("UI/home.png", [this] { homeButtonCallback(); });
    m_cameraItem = makeItem("UI/camera.png", [this] { cameraButtonCallback(); });
    m_replayItem = makeItem("UI/Replay.png", [this] { replayButtonCallback(); });

    const Vec2 menuPosition(0.18f * m_backgroundSize.width, 0.9f * m_backgroundSize.height);
    if (m_menuItem) m_menuItem->setPosition(menuPosition);
    // The folded items start transparent as well as hidden, so that the first fold-out
    // fades them in as every later one does.
    for (MenuItemSprite* item : {m_soundItem, m_homeItem, m_cameraItem, m_replayItem}) {
        if (!item) continue;
        item->setPosition(menuPosition);
        item->setVisible(false);
        item->setOpacity(0);
    }
    m_hudMenu = Menu::create({m_cameraItem, m_homeItem, m_soundItem, m_menuItem, m_replayItem});
    m_hudMenu->setPosition(0, 0);
    m_hudMenu->setScale(kHudScale);
    m_background->addChild(m_hudMenu, kHudZ);
}

void BaseScene::pauseButtonCallback() {
    SoundManager::sharedSoundManager()->playButtonClick();
    // foldIn and foldOut use the items unchecked, so this test must cover each item they touch.
    if (!m_menuItem || !m_soundItem || !m_homeItem || !m_replayItem || !m_cameraItem) return;
    if (m_isHudOpen) {
        foldIn();
    } else {
        foldOut();
    }
}

// A tap while the display is still moving switches at once: the previous fold is
// stopped first, so its closing hide can never land on an item that is opening again.
void BaseScene::foldOut() {
    m_isHudOpen = true;
    const Vec2 p = m_menuItem->getPosition();
    // The sound item's height spaces the whole column: with h = 100 and the menu item at y = 500,
    // sound goes to 390, home to 280 and replay to 170. The camera alone moves sideways.
    const float h = m_soundItem->getContentSize().height;
    const float w = m_cameraItem->getContentSize().width;
    const std::pair<MenuItemSprite*, Vec2> targets[] = {
        {m_soundItem, Vec2(p.x, p.y - 1.1f * h)},
        {m_homeItem, Vec2(p.x, p.y - 2.2f * h)},
        {m_replayItem, Vec2(p.x, p.y - 3.3f * h)},
        {m_cameraItem, Vec2(p.x + 1.1f * w, p.y)},
    };
    for (const auto& [item, target] : targets) {
        item->stopAllActions();
        item->runAction(
            Spawn::create({Show::create(), FadeIn::create(kFoldSeconds), MoveTo::create(kFoldSeconds, target)}));
    }
}

void BaseScene::foldIn() {
    m_isHudOpen = false;
    const Vec2 p = m_menuItem->getPosition();
    for (MenuItemSprite* item : {m_soundItem, m_homeItem, m_replayItem, m_cameraItem}) {
        item->stopAllActions();
        // Hide runs after the fade and the move have both ended; placed inside the Spawn it would
        // make the items vanish at once.
        item->runAction(Sequence::create(Spawn::create(FadeOut::create(kFoldSeconds), MoveTo::create(kFoldSeconds, p)),
                                         Hide::create()));
    }
}

void BaseScene::soundButtonCallback() {
    SoundManager* sound = SoundManager::sharedSoundManager();
    sound->playButtonClick();
    GoogleAnalyticsX::GA_sendEvent("Engagement", "Button", "Sound");
    logLine("sound callback");
    GameManager* game = GameManager::sharedGameManager();
    if (game->m_isSoundOn) {
        // The flag, the icon and the music change together; showMenuHUD picks the icon from the
        // same flag, so the next scene opens with the matching picture.
        game->m_isSoundOn = false;
        if (m_soundItem) m_soundItem->setNormalImage(makeSprite("UI/mute.png"));
        sound->pauseBackgroundMusic();
    } else {
        game->m_isSoundOn = true;
        if (m_soundItem) m_soundItem->setNormalImage(makeSprite("UI/sound.png"));
        sound->resumeBackgroundMusic();
    }
}

void BaseScene::homeButtonCallback() {
    SoundManager* sound = SoundManager::sharedSoundManager();
    // Effects are stopped before the click is played, otherwise the click would be cut off too.
    sound->stopAlleffects();
    sound->playButtonClick();
    GoogleAnalyticsX::GA_sendEvent("Game_Play", "Button", "Play");
    replaceSceneWithFade(MapScene::scene());
}

void BaseScene::cameraButtonCallback() {
    GoogleAnalyticsX::GA_sendEvent("Engagement", "Share", "Picture");
    SoundManager::sharedSoundManager()->playCameraEffect();
    ColorLayer* flash = ColorLayer::create(Color4B(255, 255, 255, 255), m_winSize.width, m_winSize.height);
    flash->setPosition(0, 0);
    addChild(flash, kFlashZ);
    // The picture is taken only once the white layer has faded out, so the flash does not cover
    // the saved image.
    flash->runAction(Sequence::create(FadeOut::create(kFlashSeconds), CallFunc::create([this] { onPhotoTaken(); })));
}

void BaseScene::onPhotoTaken() {
    SoundManager::sharedSoundManager()->playButtonClick();
    ScreenshotX::saveScreenshotToGallery("brimble", static_cast<int>(m_winSize.width),
                                         static_cast<int>(m_winSize.height));
}

void BaseScene::replayButtonCallback() {
    // Every scene that shows the heads-up display has its own replay; reaching this one
    // is a fault of the scene, reported the way the engine reports a failed assertion.
    MessageBox::show("Assert error", "replayButtonCallback is not implemented by this scene");
}

void BaseScene::keyBackClicked() {
    // The presence of the button decides, not its visibility: a scene that never called
    // setNavButtons ends the application on the back key.
    if (m_prevButton) {
        prevBtnPressed();
    } else {
        Director::shared().end();
    }
}

void BaseScene::keyMenuClicked() {}

void BaseScene::nextBtnPressed() {}

void BaseScene::prevBtnPressed() {}

void BaseScene::enableTouches() {
    if (!isTouchEnabled()) setTouchEnabled(true);
}

// A null touch gives (0, 0), which a caller cannot tell from a real touch at the origin. Without a
// background the result is in screen coordinates instead.
Vec2 BaseScene::touchInBackground(const Touch* touch) const {
    if (!touch) return Vec2();
    if (!m_background) return touch->getLocation();
    return m_background->convertTouchToNodeSpace(touch);
}

Vec2 BaseScene::touchInBackground(const TouchSet& touches) const {
    // Only the first touch of the set counts; further fingers are ignored.
    return touches.empty() ? Vec2() : touchInBackground(touches.front());
}
