#include "scenes/GeneralCheckupScene.h"

#include "core/ActionHandler.h"
#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "engine/actions/Actions.h"
#include "engine/common/DrawList.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "menus/MapScene.h"
#include "platform/GoogleAnalyticsX.h"
#include "scenes/CareNodes.h"

using namespace engine;

namespace {
constexpr int kUltrasoundMode = 3;
constexpr int kHeartBeatMode = 4;
// State marks carried in the node tags of the tools.
constexpr int kIdle = 2;
constexpr int kInUse = 1;

constexpr float kBeatSeconds = 4.0f;
constexpr const char* kXRay = "Sounds/SFX/X_Ray.wav";
constexpr const char* kBabyInTummy = "Sounds/Babby_Voices/Babby_In_Tummy_Happy.wav";
constexpr const char* kBoyFace = "2_GeneralCheckupScene/UltrasoundMachine/Baby/Face.png";
constexpr const char* kGirlFace = "2_GeneralCheckupScene/UltrasoundMachine/Baby/faceGirl.png";

Vec2 at(Size size, float fx, float fy) { return Vec2(fx * size.width, fy * size.height); }

bool isIdle(const Node* node) { return node->getTag() == kIdle; }

RepeatForever* pulse() {
    return RepeatForever::create(Sequence::create(ScaleTo::create(0.5f, 0.5f), ScaleTo::create(0.5f, 1.0f)));
}
}  // namespace

GeneralCheckupScene* GeneralCheckupScene::create() { return createAutoreleased<GeneralCheckupScene>(); }

Scene* GeneralCheckupScene::scene() {
    Scene* scene = Scene::create();
    if (GeneralCheckupScene* layer = create()) scene->addChild(layer);
    return scene;
}

GeneralCheckupScene::~GeneralCheckupScene() = default;

bool GeneralCheckupScene::init() {
    if (!BaseScene::init()) return false;
    GoogleAnalyticsX::GA_sendScreenMeasurement("General Checkup Screen");
    setTouchEnabled(true);
    m_isGuessMade = m_isMomBeatDone = m_isBabyBeatDone = m_isBpCheckDone = m_isUltrasoundDone = false;
    GameManager::sharedGameManager()->raiseProgressStageTo(3);
    setBackground("2_GeneralCheckupScene/blackLayer.png");
    m_backgroundSize = m_background->getContentSize();
    setContent();
    showMenuHUD();
    setNavButtons(false);
    if (m_prevButton) m_prevButton->setVisible(false);
    if (m_nextButton) m_nextButton->setVisible(false);
    startHeartBeatMode();
    return true;
}

void GeneralCheckupScene::setContent() {
    SoundManager::playGamePlayBackgroundMusic();
    createSprites();
    setSpritesPositions();
    addSprites();
    setRenderContent();
    m_ultrasoundFrame->setVisible(false);
    m_bpMachine->setVisible(false);
    m_momTicker->setScale(0);
    m_babyTicker->setScale(0);
    for (Node* tool : {static_cast<Node*>(m_ultrasoundButton), static_cast<Node*>(m_ultrasoundFrame),
                       static_cast<Node*>(m_stethoscope), static_cast<Node*>(m_bpButton)}) {
        tool->setTag(kIdle);
    }
}

void GeneralCheckupScene::createSprites() {
    const bool boy = GameManager::sharedGameManager()->m_babyGender == GameManager::kBoy;
    m_babyBody = makeSprite("2_GeneralCheckupScene/UltrasoundMachine/Baby/Body.png");
    m_babyArm = makeSprite("2_GeneralCheckupScene/UltrasoundMachine/Baby/Arm.png");
    m_babyFace = makeSprite(boy ? kBoyFace : kGirlFace);
    m_momTicker = makeSprite("2_GeneralCheckupScene/Ticker/3.png");
    m_babyTicker = makeSprite("2_GeneralCheckupScene/Ticker/3.png");
    m_ultrasoundFrame = makeSprite("2_GeneralCheckupScene/UltrasoundMachine/Frame.png");
    m_ultrasoundCloseButton =
        makeItem("2_GeneralCheckupScene/UltrasoundMachine/Closebutton.png", [this] { crossButtonCallback(); });
    m_table = makeSprite("2_GeneralCheckupScene/Table.png");
    m_bpButton = makeSprite("2_GeneralCheckupScene/BPButton.png");
    m_ultrasoundButton = makeSprite("2_GeneralCheckupScene/UltrasoundButton.png");
    m_bpMachine = makeSprite("2_GeneralCheckupScene/BpMachine/MAchineBg.png");
    m_momHeart = makeSprite("2_GeneralCheckupScene/BpMachine/Momheart.png");
    m_babyHeart = makeSprite("2_GeneralCheckupScene/BpMachine/ChildHeart.png");
    m_stethoscope = makeSprite("2_GeneralCheckupScene/BpMachine/Streth.png");
    const Size stethoscope = m_stethoscope->getContentSize();
    m_stethoscopeTip = ColorLayer::create(Color4B(0, 0, 0, 0), 0.2f * stethoscope.width, 0.1f * stethoscope.height);
    m_roomPicture = makeSprite("2_GeneralCheckupScene/BG.png");
    m_frontScreen = makeSprite("2_GeneralCheckupScene/UltrasoundMachine/FrontScreen.png");
    m_frontScreen->setBlendFunc(BlendFunc{BlendFactor::SrcAlpha, BlendFactor::Zero});
    m_renderTexture = RenderTexture::create(int(m_backgroundSize.width), int(m_backgroundSize.height));
}

void GeneralCheckupScene::setSpritesPositions() {
    const Size bg = m_backgroundSize;
    m_babyBody->setPosition(at(bg, 0.5f, 0.2f));
    m_babyArm->setAnchorPoint(Vec2(0.5f, 1));
    m_babyArm->setPosition(0.63f * bg.width, 0.2f * bg.height + m_babyArm->getContentSize().height / 2);
    m_babyFace->setPosition(at(bg, 0.5f, 0.4f));
    if (m_renderTexture) m_renderTexture->setPosition(at(bg, 0.5f, 0.5f));
    m_momTicker->setPosition(at(bg, 0.53f, 0.65f));
    m_babyTicker->setPosition(at(bg, 0.56f, 0.47f));
    m_ultrasoundFrame->setPosition(at(bg, 0.5f, 0.5f));
    m_ultrasoundFrame->setScale(0.8f);
    if (m_ultrasoundCloseButton)
        m_ultrasoundCloseButton->setPosition(at(m_ultrasoundFrame->getContentSize(), 0.9f, 0.9f));
    m_table->setPosition(0.5f * bg.width, m_table->getContentSize().height / 2);
    m_bpButton->setPosition(at(bg, 0.3f, 0.1f));
    m_ultrasoundButton->setPosition(at(bg, 0.7f, 0.1f));
    m_bpMachine->setPosition(at(bg, 0.5f, 0.16f));
    const Size machine = m_bpMachine->getContentSize();
    m_momHeart->setPosition(at(machine, 0.7f, 0.63f));
    m_babyHeart->setPosition(at(machine, 0.7f, 0.38f));
    m_stethoscope->setPosition(at(machine, 0.3f, 1.0f));
    m_stethoscope->setRotation(20);
    m_stethoscopeTip->setPosition(at(m_stethoscope->getContentSize(), 0.17f, 0.86f));
    m_roomPicture->setPosition(at(bg, 0.5f, 0.5f));
    m_frontScreen->setScale(0.8f);
    m_frontScreen->setPosition(at(bg, 0.5f, 0.498f));
}

void GeneralCheckupScene::addSprites() {
    m_background->addChild(m_babyBody, 1);
    m_background->addChild(m_babyArm, 2);
    m_background->addChild(m_babyFace, 2);
    if (m_renderTexture) m_background->addChild(m_renderTexture, 2);
    m_background->addChild(m_momTicker, 3);
    m_background->addChild(m_babyTicker, 3);
    m_background->addChild(m_ultrasoundFrame, 4);
    Menu* closeMenu = Menu::create({m_ultrasoundCloseButton});
    closeMenu->setPosition(0, 0);
    m_ultrasoundFrame->addChild(closeMenu);
    m_background->addChild(m_table, 5);
    m_background->addChild(m_bpButton, 6);
    m_background->addChild(m_ultrasoundButton, 6);
    m_background->addChild(m_bpMachine, 6);
    m_bpMachine->addChild(m_momHeart);
    m_bpMachine->addChild(m_babyHeart);
    m_bpMachine->addChild(m_stethoscope, -1);
    m_stethoscope->addChild(m_stethoscopeTip);

    // The baby stirs inside: the face nods, the arm waves about its shoulder.
    m_babyFace->runAction(RepeatForever::create(
        Sequence::create({RotateBy::create(0.5f, -5), RotateBy::create(0.5f, 5), DelayTime::create(2.6f)})));
    m_babyArm->runAction(RepeatForever::create(
        Sequence::create({RotateBy::create(0.5f, -10), RotateBy::create(0.5f, 10), DelayTime::create(2.0f)})));
}

void GeneralCheckupScene::setRenderContent() {
    if (!m_renderTexture) return;
    m_renderTexture->begin();
    m_renderTexture->visitNode(m_roomPicture.get());
    m_renderTexture->end();
}

void GeneralCheckupScene::updateRenderTexture() {
    if (!m_renderTexture) return;
    m_frontScreen->setVisible(true);
    m_renderTexture->begin();
    m_renderTexture->visitNode(m_roomPicture.get());
    m_renderTexture->visitNode(m_frontScreen.get());
    m_renderTexture->end();
}

void GeneralCheckupScene::startHeartBeatMode() {
    enableTouches();
    m_mode = kHeartBeatMode;
    dummyToRunSequence();
}

void GeneralCheckupScene::startUltraSoundMode() {
    enableTouches();
    m_mode = kUltrasoundMode;
    dummyToRunSequence();
}

void GeneralCheckupScene::hop(Node* button) {
    const float height = 0.06f * button->getContentSize().height;
    care::runHint(button, ActionHandler::getRepeatingJumpByAction(1, 0, 0, height, 1));
}

void GeneralCheckupScene::dummyToRunSequence() {
    if (m_mode == kUltrasoundMode) {
        if (!m_isUltrasoundDone) hop(m_ultrasoundButton);
    } else if (m_mode == kHeartBeatMode) {
        if (!m_isBpCheckDone && !m_isBabyBeatDone && !m_isMomBeatDone) hop(m_bpButton);
    }
}

void GeneralCheckupScene::onTouchesBegan(const TouchSet& touches) {
    if (touches.empty()) return;
    const Vec2 point = touchInBackground(touches);
    if (isIdle(m_ultrasoundButton) && m_ultrasoundButton->boundingBox().containsPoint(point)) {
        touchBeganOnUltrasoundButton();
    }
    if (isIdle(m_ultrasoundFrame) && m_ultrasoundFrame->boundingBox().containsPoint(point)) {
        m_ultrasoundFrame->setTag(kInUse);
        if (m_ultrasoundFrame->isVisible()) {
            // The tool buttons step aside while the screen is moved over the belly.
            const float below = -0.2f * m_backgroundSize.height;
            m_bpButton->runAction(MoveTo::create(0.3f, Vec2(m_bpButton->getPositionX(), below)));
            m_ultrasoundButton->runAction(MoveTo::create(0.3f, Vec2(m_ultrasoundButton->getPositionX(), below)));
        }
    }
    if (isIdle(m_bpButton) && m_bpButton->boundingBox().containsPoint(point)) touchBeganOnBpButton();

    // Only a stethoscope the child can see can be picked up: while its machine is hidden
    // it would otherwise be dragged about unseen.
    const Vec2 inMachine = m_bpMachine->convertToNodeSpace(m_background->convertToWorldSpace(point));
    if (m_stethoscope->boundingBox().containsPoint(inMachine) && m_stethoscope->isVisible() && m_bpMachine->isVisible()) {
        m_dragOffset = m_stethoscope->getPosition() - inMachine;
        m_stethoscope->setTag(kInUse);
    }
}

void GeneralCheckupScene::touchBeganOnUltrasoundButton() {
    if (!m_isGuessMade) {
        addGuessPopUp();
    } else {
        SoundManager::playSound(kXRay, true);
        SoundManager::playSound(kBabyInTummy, true);
    }
    m_bpButton->stopAllActions();
    SoundManager::playButtonClick();
    startUltraSoundMode();
    // Opening the ultrasound ends whatever heartbeat check was going on.
    m_isBabyBeatDone = true;
    m_isMomBeatDone = true;
    removeBpMachineCallFunc();
    m_ultrasoundButton->setTag(kInUse);
    m_ultrasoundFrame->setVisible(true);
    m_ultrasoundFrame->setScale(0.8f);
    m_ultrasoundButton->stopAllActions();
    updateRenderTexture();
}

void GeneralCheckupScene::touchBeganOnBpButton() {
    SoundManager::stopAlleffects();
    if (m_guessPopup) m_guessPopup->setVisible(false);
    crossButtonCallback();
    SoundManager::playButtonClick();
    m_bpMachine->setPosition(at(m_backgroundSize, 0.5f, 0.16f));
    m_bpMachine->setVisible(true);
    m_isBabyBeatDone = false;
    m_isMomBeatDone = false;
    m_bpButton->setTag(kInUse);
    m_bpButton->stopAllActions();
    for (Sprite* ticker : {m_momTicker, m_babyTicker}) {
        ticker->setVisible(true);
        ticker->runAction(pulse());
    }
}

void GeneralCheckupScene::onTouchesMoved(const TouchSet& touches) {
    if (touches.empty()) return;
    const Vec2 point = touchInBackground(touches);
    if (m_mode == kUltrasoundMode) {
        const float h = m_backgroundSize.height;
        if (point.y > 0.22f * h && point.y < 0.6f * h) {
            m_frontScreen->setPosition(point.x, point.y - 0.007f * m_frontScreen->getContentSize().height);
            m_ultrasoundFrame->setPosition(point);
            m_isUltrasoundDone = true;
        }
        updateRenderTexture();
    } else if (m_mode == kHeartBeatMode) {
        moveStethoscope(point);
    }
}

void GeneralCheckupScene::moveStethoscope(Vec2 point) {
    if (m_stethoscope->isVisible() && m_stethoscope->getTag() == kInUse) {
        const Vec2 inMachine = m_bpMachine->convertToNodeSpace(m_background->convertToWorldSpace(point));
        const Vec2 p = inMachine + m_dragOffset;
        const Size machine = m_bpMachine->getContentSize();
        // The tube is only so long: a drag that would take it out of reach is ignored.
        if (p.y < 0.5f * machine.height || p.y > 1.5f * machine.height || p.x < 0.02f * machine.width ||
            p.x > 0.93f * machine.width) {
            return;
        }
        m_stethoscope->setPosition(p);
    }
    m_stethoscope->setVisible(true);

    const Rect tip = m_stethoscopeTip->boundingBox();
    const Vec2 origin = m_background->convertToNodeSpace(m_stethoscope->convertToWorldSpace(tip.origin));
    const Rect tipBox(origin.x, origin.y, tip.size.width, tip.size.height);
    if (tipBox.intersectsRect(m_momTicker->boundingBox()) && !m_isMomBeatDone) {
        addProgressBar();
        m_momTicker->stopAllActions();
        m_momTicker->setScale(0);
        setTouchEnabled(false);
        m_isMomBeatDone = true;
    }
    if (tipBox.intersectsRect(m_babyTicker->boundingBox()) && !m_isBabyBeatDone) {
        addProgressBarChild();
        m_babyTicker->stopAllActions();
        m_babyTicker->setScale(0);
        setTouchEnabled(false);
        m_isBabyBeatDone = true;
    }
}

void GeneralCheckupScene::onTouchesEnded(const TouchSet& touches) {
    if (touches.empty()) return;
    touchInBackground(touches);
    if (m_mode == kUltrasoundMode) {
        if (m_ultrasoundFrame->getTag() == kInUse) {
            m_ultrasoundFrame->setTag(kIdle);
            m_ultrasoundButton->runAction(MoveTo::create(0.5f, at(m_backgroundSize, 0.7f, 0.1f)));
            m_bpButton->runAction(MoveTo::create(0.5f, at(m_backgroundSize, 0.3f, 0.1f)));
        }
    } else if (m_mode == kHeartBeatMode) {
        m_stethoscope->setTag(kIdle);
    }
}

void GeneralCheckupScene::startBeatBar(ProgressBar*& bar, bool& ownFlag, bool otherFlag, const char* file, Vec2 fraction) {
    if (bar) return;
    ownFlag = true;
    if (otherFlag) m_isBpCheckDone = true;
    // Without its picture the bar still fills and times the check, so the clinic goes on.
    bar = ProgressBar::create(makeSprite(file));
    if (!bar) return;
    bar->setMidpoint(Vec2(0, 1));
    bar->setBarChangeRate(Vec2(1, 0));
    bar->setPercentage(0);
    bar->setPosition(at(m_bpMachine->getContentSize(), fraction.x, fraction.y));
    m_bpMachine->addChild(bar);
    bar->runAction(Sequence::create({
        ProgressFromTo::create(kBeatSeconds, 0, 100),
        CallFunc::create([this] { enableTouches(); }),
        CallFunc::create([this] { removeBpMachineCallFunc(); }),
        CallFunc::create([this] { dummyToRunSequence(); }),
    }));
    SoundManager::playHeartBeatEffect();
}

void GeneralCheckupScene::addProgressBar() {
    startBeatBar(m_momBeatBar, m_isMomBeatDone, m_isBabyBeatDone, "2_GeneralCheckupScene/BpMachine/MomHeartbeat.png",
                 Vec2(0.37f, 0.67f));
}

void GeneralCheckupScene::addProgressBarChild() {
    startBeatBar(m_babyBeatBar, m_isBabyBeatDone, m_isMomBeatDone, "2_GeneralCheckupScene/BpMachine/ChildBeat.png",
                 Vec2(0.37f, 0.4f));
}

void GeneralCheckupScene::removeBpMachineCallFunc() {
    if (!m_isBabyBeatDone || !m_isMomBeatDone) return;
    m_bpButton->setTag(kIdle);
    m_momTicker->setVisible(false);
    m_babyTicker->setVisible(false);
    m_isBpCheckDone = true;
    m_isBabyBeatDone = false;
    m_isMomBeatDone = false;
    m_stethoscope->setTag(kIdle);

    setTouchEnabled(false);
    m_bpMachine->runAction(
        Sequence::create(MoveTo::create(1.0f, Vec2(1.3f * m_backgroundSize.width, m_bpMachine->getPositionY())),
                         CallFunc::create([this] { enableTouches(); })));
    if (!m_isUltrasoundDone) hop(m_ultrasoundButton);

    for (ProgressBar* bar : {m_momBeatBar, m_babyBeatBar}) {
        if (!bar) continue;
        // A bar still filling is stopped, or it would fill again in the emptied machine.
        if (bar->getPercentage() < 100) bar->stopAllActions();
        bar->setPercentage(0);
    }
    m_momBeatBar = nullptr;
    m_babyBeatBar = nullptr;
}

void GeneralCheckupScene::crossButtonCallback() {
    SoundManager::stopAlleffects();
    SoundManager::playButtonClick();
    m_ultrasoundButton->stopAllActions();
    m_isUltrasoundDone = true;
    m_ultrasoundFrame->setVisible(false);
    m_frontScreen->setVisible(false);
    m_ultrasoundButton->setTag(kIdle);
    if (m_renderTexture) {
        m_renderTexture->clear(0, 0, 0, 0);
        setRenderContent();
    }
    if (m_isBpCheckDone && m_isUltrasoundDone && m_isGuessMade) showNextButton();
    startHeartBeatMode();
}

void GeneralCheckupScene::addGuessPopUp() {
    if (m_isGuessMade) return;
    m_guessPopup = makeSprite("2_GeneralCheckupScene/BabySelectPopUp/base.png");
    m_guessPopup->setPosition(at(m_backgroundSize, 0.5f, 0.5f));
    const Size popup = m_guessPopup->getContentSize();
    m_girlButton = makeItem("2_GeneralCheckupScene/BabySelectPopUp/buttonGirl.png", [this] { girlButtonCallback(); });
    m_boyButton = makeItem("2_GeneralCheckupScene/BabySelectPopUp/buttonBoy.png", [this] { boyButtonCallback(); });
    if (m_girlButton) m_girlButton->setPosition(at(popup, 0.25f, 0.14f));
    if (m_boyButton) m_boyButton->setPosition(at(popup, 0.75f, 0.14f));
    Menu* menu = Menu::create({m_girlButton, m_boyButton});
    menu->setPosition(0, 0);
    m_guessPopup->addChild(menu);
    m_background->addChild(m_guessPopup, 7);
}

void GeneralCheckupScene::guessMade(int gender, const char* face) {
    GameManager::sharedGameManager()->m_babyGender = gender;
    if (m_guessPopup) m_guessPopup->setVisible(false);
    SoundManager::playSound(kXRay, true);
    m_isGuessMade = true;
    SoundManager::playButtonClick();
    SoundManager::playSound(kBabyInTummy, true);
    m_babyFace->setTextureWithFile(face);
}

void GeneralCheckupScene::girlButtonCallback() { guessMade(GameManager::kGirl, kGirlFace); }

void GeneralCheckupScene::boyButtonCallback() { guessMade(GameManager::kBoy, kBoyFace); }

void GeneralCheckupScene::nextBtnPressed() {
    SoundManager::stopAlleffects();
    SoundManager::playButtonClick();
    replaceSceneWithFade(MapScene::scene());
}

void GeneralCheckupScene::replayButtonCallback() {
    GoogleAnalyticsX::GA_sendEvent("Engagement", "Button", "REPLAY");
    SoundManager::stopAlleffects();
    SoundManager::playButtonClick();
    replaceSceneWithFade(GeneralCheckupScene::scene());
}

void GeneralCheckupScene::prevBtnPressed() { replaceSceneWithFade(GeneralCheckupScene::scene()); }
