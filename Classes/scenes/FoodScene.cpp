#include "scenes/FoodScene.h"

#include "core/ActionHandler.h"
#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/base/Random.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "items/BaseItem.h"
#include "platform/GoogleAnalyticsX.h"
#include "scenes/Scene911.h"

using namespace engine;

namespace {
constexpr const char* kCloseLips = "1_FoodScene/Mouth/closeLips.png";
constexpr const char* kAngryLips = "1_FoodScene/Mouth/angryCloseLips.png";
constexpr const char* kOpenMouth = "1_FoodScene/Mouth/default.png";
constexpr const char* kFirstFood = "1_FoodScene/Bubble/BubbleFood/1.png";

BaseItem* foodAt(int index) {
    Array* foods = GameManager::sharedGameManager()->m_foodData.get();
    return foods && index >= 0 ? foods->at<BaseItem>(std::size_t(index)) : nullptr;
}
}  // namespace

FoodScene* FoodScene::create() { return createAutoreleased<FoodScene>(); }

Scene* FoodScene::scene() {
    Scene* scene = Scene::create();
    if (FoodScene* layer = create()) scene->addChild(layer);
    return scene;
}

bool FoodScene::init() {
    if (!BaseScene::init()) return false;
    GoogleAnalyticsX::GA_sendScreenMeasurement("Home Screen");
    SoundManager::playGamePlayBackgroundMusic();
    m_wantedFood = -1;
    m_eatenCount = 0;
    m_isBlink = false;
    // Opening the feeding scene is what opens the clinic on the map.
    GameManager::sharedGameManager()->raiseProgressStageTo(2);
    setContent();
    setNavButtons(false);
    showMenuHUD();
    if (m_nextButton) m_nextButton->setVisible(false);
    if (m_prevButton) m_prevButton->setVisible(false);
    addCarePopUp();
    return true;
}

void FoodScene::setContent() {
    setBackground("1_FoodScene/bg.png");
    const Size s = m_backgroundSize;

    m_picker.setGrid(makeSprite("1_FoodScene/Grid/grid.png"));
    m_eye = makeSprite("1_FoodScene/Eyes/eye.png");
    m_closedEye = makeSprite("1_FoodScene/Eyes/blink.png");
    m_tray = makeSprite("1_FoodScene/Tray/tray.png");
    m_mouth = makeSprite(kCloseLips);
    m_thoughtBubble = makeSprite("1_FoodScene/Bubble/Bubble.png");
    m_bubbleFood = makeSprite(kFirstFood);
    m_mouthFood = makeSprite(kFirstFood);
    m_trayButton = makeItem("1_FoodScene/Tray/buttonDish.png", [this] { foodButtonCallback(); });
    Sprite* grid = m_picker.getGrid();
    m_trayMenu = Menu::create({m_trayButton});

    grid->setPosition(1.3f * s.width, 0.47f * s.height);
    m_eye->setPosition(0.39f * s.width, 0.535f * s.height);
    m_closedEye->setPosition(0.39f * s.width, 0.525f * s.height);
    m_closedEye->setVisible(false);
    m_tray->setPosition(0.5f * s.width, 0.1f * s.height);
    m_trayButton->setPosition(0.5f * s.width, 0.1f * s.height);
    m_trayMenu->setPosition(0, 0);
    m_mouth->setPosition(0.4f * s.width, 0.47f * s.height);
    m_thoughtBubble->setPosition(0.3f * s.width, 0.7f * s.height);
    m_thoughtBubble->setVisible(false);
    const Size bubble = m_thoughtBubble->getContentSize();
    m_bubbleFood->setPosition(0.5f * bubble.width, 0.64f * bubble.height);
    // Anchored at its left edge, so that shrinking draws it into the mouth.
    m_mouthFood->setAnchorPoint(Vec2(0, 0.5f));
    m_mouthFood->setPosition(0.47f * s.width - 0.5f * m_mouthFood->getContentSize().width, 0.47f * s.height);
    m_mouthFood->setVisible(false);

    m_background->addChild(m_mouthFood, 3);
    m_thoughtBubble->addChild(m_bubbleFood, 4);
    m_background->addChild(m_thoughtBubble, 3);
    m_background->addChild(grid);
    m_background->addChild(m_eye);
    m_background->addChild(m_closedEye, 5);
    m_background->addChild(m_tray);
    m_background->addChild(m_mouth);
    m_background->addChild(m_trayMenu);

    // The closed eye shows for 0.5 s every 3.5 s.
    m_eye->runAction(RepeatForever::create(Sequence::create({
        DelayTime::create(3.0f),
        CallFunc::create([this] { BlinkEffect(); }),
        Hide::create(),
        DelayTime::create(0.5f),
        CallFunc::create([this] { BlinkEffect(); }),
        Show::create(),
    })));
}

void FoodScene::addCarePopUp() {
    m_trayMenu->setEnabled(false);
    const Size s = m_backgroundSize;
    m_carePopUp = makeSprite("1_FoodScene/TakeCarePopUp/bg.png");
    m_popupCrossButton = makeItem("1_FoodScene/TakeCarePopUp/buttonCross.png", [this] { careCrossButtonCallback(); });
    m_popupMenu = Menu::create({m_popupCrossButton});
    m_carePopUp->setPosition(0.5f * s.width, 0.5f * s.height);
    m_background->addChild(m_carePopUp, 7);
    const Size popup = m_carePopUp->getContentSize();
    m_popupCrossButton->setPosition(0.9f * popup.width, 0.93f * popup.height);
    m_popupMenu->setPosition(0, 0);
    m_carePopUp->addChild(m_popupMenu);
}

void FoodScene::careCrossButtonCallback() {
    m_carePopUp->setVisible(false);
    m_trayMenu->setEnabled(true);
    SoundManager::playButtonClick();
    m_trayButton->runAction(ActionHandler::getRepeatingScaleToAction(0.5f, 0.9f, 1.0f));
}

void FoodScene::foodButtonCallback() {
    m_trayButton->stopAllActions();
    SoundManager::playButtonClick();
    if (m_picker.isBuilt()) return;
    setVerticalGridStructure();
    populateVerticalScrollView(GameManager::sharedGameManager()->m_foodData.get());
    m_picker.flyIn();
    if (!m_picker.isBuilt()) return;
    generateFood();
}

void FoodScene::setVerticalGridStructure() {
    const Size s = m_backgroundSize;
    m_picker.setVerticalGridStructure(Vec2(0.75f * s.width, 0.47f * s.height),
                                      [this] { actionCallbackVerticalGridBackground(); });
}

void FoodScene::actionCallbackVerticalGridBackground() { m_picker.actionCallbackVerticalGridBackground(); }

void FoodScene::populateVerticalScrollView(Array* items) {
    m_picker.populateVerticalScrollView(items, [this](Object* sender) { menuItemCallback(sender); });
}

void FoodScene::BlinkEffect() {
    m_closedEye->setVisible(!m_isBlink);
    m_isBlink = !m_isBlink;
}

void FoodScene::generateFood() {
    const int r = int(random32() & 7u);
    BaseItem* food = foodAt(r);
    if (!food) return;
    m_bubbleFood->setTextureWithFile(food->getInGameImageName()->text());
    m_wantedFood = r;
    m_thoughtBubble->setVisible(true);
}

void FoodScene::menuItemCallback(Object* sender) {
    const int i = m_picker.indexOfTappedButton(sender);
    if (i < 0 || m_wantedFood == -1) return;
    if (i != m_wantedFood) {
        // The pout stays until the right food comes.
        m_mouth->setTextureWithFile(kAngryLips);
        return;
    }
    if (m_eatenCount >= kEatenToFinish) return;
    m_mouth->setTextureWithFile(kCloseLips);
    ++m_eatenCount;
    m_thoughtBubble->setVisible(false);
    runAction(Sequence::create(DelayTime::create(1.0f), CallFunc::create([this] { playEatEffect(); })));

    if (BaseItem* food = foodAt(m_wantedFood)) m_mouthFood->setTextureWithFile(food->getInGameImageName()->text());
    m_mouthFood->setScale(1.0f);
    m_mouthFood->setVisible(true);
    m_mouthFood->runAction(Sequence::create(DelayTime::create(1.0f), ScaleTo::create(0.5f, 0.0f)));
    m_wantedFood = -1;

    if (m_eatenCount < kEatenToFinish) {
        runAction(Sequence::create(DelayTime::create(2.0f), CallFunc::create([this] { generateFood(); })));
        return;
    }
    showNextButton();
}

void FoodScene::playEatEffect() {
    SoundManager::playEatingEffect();
    playEatAnim();
}

void FoodScene::playEatAnim() {
    Animation* animation = Animation::create(0.15f, 2);
    for (const char* frame : {kOpenMouth, kCloseLips, kOpenMouth, kCloseLips}) animation->addFrameWithFile(frame);
    animation->setRestoreOriginalFrame(true);
    if (Animate* animate = Animate::create(animation)) m_mouth->runAction(animate);
}

void FoodScene::enableTouches() {
    if (m_trayMenu) m_trayMenu->setEnabled(true);
}

void FoodScene::nextBtnPressed() {
    SoundManager::stopAlleffects();
    SoundManager::playButtonClick();
    replaceSceneWithFade(Scene911::scene());
}

void FoodScene::replayButtonCallback() {
    GoogleAnalyticsX::GA_sendEvent("Engagement", "Button", "REPLAY");
    SoundManager::stopAlleffects();
    SoundManager::playButtonClick();
    replaceSceneWithFade(FoodScene::scene());
}
