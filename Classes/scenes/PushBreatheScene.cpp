/*
 * Runs a two-button game in which `turn` decides which tap counts. A counted tap adds a step to
 * that side's total, animates its bar towards it, swaps the mother's face, moves the pulse to the
 * other button and hands the turn over. Each tap, counted or not, then ends in the finish check,
 * which looks at the bars as drawn and not at the totals. The drawn value lags behind a tap by the
 * length of the fill, so the tap that completes a bar does not yet see it full.
 */
#include "scenes/PushBreatheScene.h"

#include "core/ActionHandler.h"
#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "menus/MapScene.h"
#include "platform/GoogleAnalyticsX.h"

using namespace engine;

namespace {
// The two turns and the finished state share `turn`; the last matches neither button, so no tap
// counts after it.
constexpr int kBreatheTurn = 2;
constexpr int kPushTurn = 1;
constexpr int kFinished = -1;
// Six steps make 90, so a bar needs a seventh to show full.
constexpr float kStepPercent = 15;
constexpr float kFillSeconds = 0.5f;
constexpr float kSlideSeconds = 0.3f;

// A bar without its fill picture still counts, so the room can be finished.
ProgressBar* makeVerticalBar(Sprite* fill) {
    ProgressBar* bar = ProgressBar::create(fill);
    if (!bar) return nullptr;
    // The origin at the bottom and a change rate in y only make the fill grow upwards at its full
    // width.
    bar->setMidpoint(Vec2(0, 0));
    bar->setBarChangeRate(Vec2(0, 1));
    bar->setPercentage(0);
    return bar;
}

void startPulse(Node* button) {
    if (button) button->runAction(ActionHandler::getRepeatingScaleToAction(0.5f, 0.9f, 1.0f));
}

// A pulse can be cut off at any point between 0.9 and 1.0, so the scale is put back to full size.
void stopPulse(Node* button) {
    if (!button) return;
    button->stopAllActions();
    button->setScale(1.0f);
}

float shown(const ProgressBar* bar) { return bar ? bar->getPercentage() : 0; }
}  // namespace

PushBreatheScene* PushBreatheScene::create() { return createAutoreleased<PushBreatheScene>(); }

Scene* PushBreatheScene::scene() {
    Scene* scene = Scene::create();
    if (PushBreatheScene* layer = create()) scene->addChild(layer);
    return scene;
}

bool PushBreatheScene::init() {
    if (!BaseScene::init()) return false;
    GameManager::sharedGameManager()->raiseProgressStageTo(4);
    setTouchEnabled(true);
    setBackground("3_PushBreathScene/BG.png");
    m_backgroundSize = m_background->getContentSize();
    SoundManager::playGamePlayBackgroundMusic();
    // The content is placed in fractions of the background, so the background and its size must be
    // set first.
    setContent();
    setNavButtons(false);
    if (m_nextButton) m_nextButton->setVisible(false);
    if (m_prevButton) m_prevButton->setVisible(false);
    GoogleAnalyticsX::GA_sendScreenMeasurement("Push Breathe Screen");
    return true;
}

// The order matters: the bars hang inside their back pictures, so those are created first, and
// addSprites() comes last because it expects the nodes to be made and placed.
void PushBreatheScene::setContent() {
    turn = kBreatheTurn;
    pushTotal = 0;
    breatheTotal = 0;
    createSprites();
    addProgressBarLeft();
    addProgressBarRight();
    setSpritesPositions();
    setSpritesVisibilities();
    addSprites();
}

void PushBreatheScene::createSprites() {
    pushButton = makeItem("3_PushBreathScene/PushButton.png", [this] { pushButtonCallBack(pushButton); });
    breatheButton = makeItem("3_PushBreathScene/BreatheButton.png", [this] { breathButtonCallBack(breatheButton); });
    pushBarBack = makeSprite("3_PushBreathScene/PushProgressBar/Back.png");
    pushBarTop = makeSprite("3_PushBreathScene/PushProgressBar/Top.png");
    breatheBarBack = makeSprite("3_PushBreathScene/BreatheProgressBar/back.png");
    breatheBarTop = makeSprite("3_PushBreathScene/BreatheProgressBar/Top.png");
    expression = makeSprite("3_PushBreathScene/DefaultExpression.png");
}

void PushBreatheScene::addProgressBarLeft() {
    // A bar that already exists is kept, and without a back picture there is nothing to hang one
    // in.
    if (pushBar || !pushBarBack) return;
    pushBar = makeVerticalBar(makeSprite("3_PushBreathScene/PushProgressBar/Fill.png"));
    if (!pushBar) return;
    const Size back = pushBarBack->getContentSize();
    pushBar->setPosition(0.44f * back.width, 0.5f * back.height);
    pushBarBack->addChild(pushBar);
}

void PushBreatheScene::addProgressBarRight() {
    if (breatheBar || !breatheBarBack) return;
    breatheBar = makeVerticalBar(makeSprite("3_PushBreathScene/BreatheProgressBar/Fill.png"));
    if (!breatheBar) return;
    const Size back = breatheBarBack->getContentSize();
    breatheBar->setPosition(0.55f * back.width, 0.5f * back.height);
    breatheBarBack->addChild(breatheBar);
}

void PushBreatheScene::setSpritesPositions() {
    const float w = m_backgroundSize.width;
    const float h = m_backgroundSize.height;
    if (pushButton) pushButton->setPosition(0.31f * w, 0.15f * h);
    if (breatheButton) breatheButton->setPosition(0.69f * w, 0.15f * h);
    // The bars slide in from the edges as the room appears.
    if (pushBarBack) {
        // On a background 1000 wide this bar goes from 120 to 200, and the breathe bar from 980 to
        // 800.
        pushBarBack->setPosition(0.12f * w, 0.4f * h);
        pushBarBack->runAction(MoveTo::create(kSlideSeconds, Vec2(0.2f * w, 0.4f * h)));
    }
    if (breatheBarBack) {
        breatheBarBack->setPosition(0.98f * w, 0.4f * h);
        breatheBarBack->runAction(MoveTo::create(kSlideSeconds, Vec2(0.8f * w, 0.4f * h)));
    }
    for (Sprite* back : {pushBarBack, breatheBarBack}) {
        if (!back) continue;
        Sprite* top = back == pushBarBack ? pushBarTop : breatheBarTop;
        const Size size = back->getContentSize();
        // The top picture becomes a child of its back, so it is placed in fractions of the back,
        // not of the background.
        if (top) top->setPosition(0.5f * size.width, 0.03f * size.height);
    }
    if (expression) expression->setPosition(0.5f * w, 0.72f * h);
}

void PushBreatheScene::setSpritesVisibilities() {
    if (pushButton) pushButton->setVisible(true);
    if (breatheButton) breatheButton->setVisible(true);
}

void PushBreatheScene::addSprites() {
    buttonMenu = Menu::create({pushButton, breatheButton});
    // With the menu at the origin, the buttons' background coordinates hold unchanged inside it.
    buttonMenu->setPosition(0, 0);
    m_background->addChild(buttonMenu);
    // The first pulse goes to the breathe button because setContent() gives it the first turn.
    startPulse(breatheButton);
    if (pushBarBack) {
        m_background->addChild(pushBarBack);
        if (pushBarTop) pushBarBack->addChild(pushBarTop);
    }
    if (breatheBarBack) {
        m_background->addChild(breatheBarBack);
        if (breatheBarTop) breatheBarBack->addChild(breatheBarTop);
    }
    if (expression) m_background->addChild(expression);
}

void PushBreatheScene::breathButtonCallBack(Object*) {
    if (turn == kBreatheTurn) {
        if (breatheBar) {
            // A fill still under way is stopped and the new one starts from what the bar shows, so
            // the bar does not jump. A tap while it shows 7 on its way to 15 runs it from 7 to 30.
            breatheBar->stopAllActions();
            breatheTotal += kStepPercent;
            breatheBar->runAction(ProgressFromTo::create(kFillSeconds, breatheBar->getPercentage(), breatheTotal));
        }
        if (expression) expression->setTextureWithFile("3_PushBreathScene/BreatheExpression.png");
        stopPulse(breatheButton);
        startPulse(pushButton);
        turn = kPushTurn;
        SoundManager::playBreatheEffect();
    }
    showNextButton();
}

// Mirror of breathButtonCallBack(): it counts only on the push turn and then gives the turn back
// to breathing.
void PushBreatheScene::pushButtonCallBack(Object*) {
    if (turn == kPushTurn) {
        if (pushBar) {
            pushTotal += kStepPercent;
            pushBar->runAction(ProgressFromTo::create(kFillSeconds, pushBar->getPercentage(), pushTotal));
        }
        if (expression) expression->setTextureWithFile("3_PushBreathScene/PushExpression.png");
        turn = kBreatheTurn;
        stopPulse(pushButton);
        startPulse(breatheButton);
        SoundManager::playPushEffect();
    }
    showNextButton();
}

void PushBreatheScene::showNextButton() {
    // After seven taps on each side the last push fill has only just started from 90, so the check
    // fails. A further tap on either button, made once that fill has run, finds both bars at 100
    // and ends the game.
    if (shown(pushBar) < 100 || shown(breatheBar) < 100) return;
    if (pushButton) pushButton->stopAllActions();
    if (breatheButton) breatheButton->stopAllActions();
    turn = kFinished;
    // This room's end check carries the base's name; the base shows the button.
    BaseScene::showNextButton();
}

void PushBreatheScene::nextBtnPressed() { replaceSceneWithFade(MapScene::scene()); }

// Going back means starting this same room afresh, with both totals at zero.
void PushBreatheScene::prevBtnPressed() { replaceSceneWithFade(PushBreatheScene::scene()); }

// The room is played with its two buttons only; the handlers take the touch and let it go.
void PushBreatheScene::onTouchesBegan(const TouchSet& touches) { touchInBackground(touches); }
void PushBreatheScene::onTouchesMoved(const TouchSet& touches) { touchInBackground(touches); }
void PushBreatheScene::onTouchesEnded(const TouchSet& touches) { touchInBackground(touches); }
