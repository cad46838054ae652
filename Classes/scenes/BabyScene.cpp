/*
 * Runs the baby's care as a chain of steps: clip the cord, cut it, pour and rub in lotion, tap the
 * powder and rub it in with the puff, wrap the towel, give the pacifier. `mode` names the current
 * step and toolOfMode its tool, and the touch handlers act on that tool alone. When a step's goal
 * is reached, its handler sets a done flag, plays the closing animation and starts the next step,
 * directly or from the animation's end. Positions are mostly fractions of the background, in its
 * coordinates; parts of the baby use their parent's.
 */
#include "scenes/BabyScene.h"

#include <string>

#include "core/ActionHandler.h"
#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Animation.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "menus/MapScene.h"
#include "platform/GoogleAnalyticsX.h"
#include "scenes/CareNodes.h"

using namespace engine;
using care::boxIn;

namespace {
const char* const kCordFolder = "4_BabyScene/Treatments/UmbilicalCord/";
const std::string kOpenScissor = "4_BabyScene/Treatments/UmbilicalCord/OpenScissor.png";
const std::string kCloseScissor = "4_BabyScene/Treatments/UmbilicalCord/CloseScissor.png";
const char* const kRubSound = "Sounds/SFX/Babby_Oil_Apply.wav";
const char* const kPowderSound = "Sounds/SFX/Powder_rub.wav";
const char* const kCrySound = "Sounds/Babby_Voices/Babby_Cry_After_Cut_2.wav";

// Tools follow the finger only below this line, so they never reach the menu buttons.
constexpr float kFollowLimit = 0.8f;
// Fractions of the background's height that a dragged tool has to pass: this one for the clips and
// the scissor, the next for the lotion bottle and the towel.
constexpr float kClipLine = 0.37f;
constexpr float kDropLine = 0.5f;
// Percent added for each touch move over the baby, so 200 moves fill the bar and the move after
// that ends the rubbing.
constexpr float kRubStep = 0.5f;

}  // namespace

BabyScene* BabyScene::create() { return createAutoreleased<BabyScene>(); }

Scene* BabyScene::scene() {
    Scene* scene = Scene::create();
    // Without a layer the caller still gets a scene, only an empty one.
    if (BabyScene* layer = create()) scene->addChild(layer);
    return scene;
}

bool BabyScene::init() {
    if (!BaseScene::init()) return false;
    GoogleAnalyticsX::GA_sendScreenMeasurement("Baby Screen");
    GameManager::sharedGameManager()->raiseProgressStageTo(5);
    setTouchEnabled(true);
    // Cleared before startClipMode, since the touch handlers use these flags to tell a finished
    // step from an open one.
    clipDone = scissorDone = bottleDone = lotionDone = false;
    powderStarted = powderDone = towelDone = pacifierDone = false;
    loopSoundPlaying = false;
    setBackground("4_BabyScene/BG.jpg");
    // Needs the background from the line above: sprites are added to m_background and placed by
    // its size.
    setContent();
    startClipMode();
    return true;
}

// The order matters: sprites are created, placed, given parents and then hidden, and each stage
// uses the pointers that createSprites fills in.
void BabyScene::setContent() {
    SoundManager::playGamePlayBackgroundMusic();
    createSprites();
    setSpritesPositions();
    addSprites();
    setSpritesVisibilities();
    // The towel is missing from this list on purpose of the step's flow: onTouchesBegan adds it
    // once a touch has started on it, so until then moves do not drag it.
    for (const Node* tool :
         {static_cast<Node*>(clipsButton), static_cast<Node*>(scissor), static_cast<Node*>(lotionBottle),
          static_cast<Node*>(lotionLiquid), static_cast<Node*>(powderButton), static_cast<Node*>(puff),
          static_cast<Node*>(pacifierButton)}) {
        m_draggable.insert(tool);
    }
    showMenuHUD();
    setNavButtons(false);
    if (m_prevButton) m_prevButton->setVisible(false);
}

void BabyScene::createSprites() {
    const int gender = GameManager::sharedGameManager()->m_babyGender;
    const std::string folder = gender == GameManager::kBoy    ? "4_BabyScene/Baby/"
                               : gender == GameManager::kGirl ? "4_BabyScene/BabyGirl/"
                                                              : "";
    const std::string cordFolder = kCordFolder;

    tray = care::spriteOrGap("4_BabyScene/Tray.png");
    clipsButton = care::spriteOrGap(cordFolder + "ClipsButton.png");
    scissor = care::spriteOrGap(kCloseScissor);
    leftClip = care::spriteOrGap(cordFolder + "Leftclip.png");
    rightClip = care::spriteOrGap(cordFolder + "RightClip.png");
    cord = care::spriteOrGap(cordFolder + "UmbilicalCord.png");
    body = care::spriteOrGap(folder + "body.png");
    leftArm = care::spriteOrGap(folder + "LeftArm.png");
    rightArm = care::spriteOrGap(folder + "RightArm.png");
    leftLeg = care::spriteOrGap(folder + "LeftLeg.png");
    rightLeg = care::spriteOrGap(folder + "RightLeg.png");
    face = care::spriteOrGap(folder + "Face.png");
    // The lips and the closed eyes come from the same folder for a boy and a girl; the other body
    // parts come from the folder chosen above.
    lips = care::spriteOrGap("4_BabyScene/Baby/NormalLips.png");
    blink = care::spriteOrGap("4_BabyScene/Baby/Blink.png");
    const Size bodySize = body->getContentSize();
    // An invisible area (alpha 0) that marks the mouth. pacifierMoved tests it against nippleZone,
    // a similar area on the pacifier, so the whole pictures need not be compared.
    mouthZone = ColorLayer::create(Color4B(111, 22, 11, 0), 0.2f * bodySize.width, 0.1f * bodySize.height);
    lotionBottle = care::spriteOrGap("4_BabyScene/Treatments/Lotion/LotionBottle.png");
    lotionLiquid = care::spriteOrGap("4_BabyScene/Treatments/Lotion/LotionLiquid.png");
    oilSpill = care::spriteOrGap("4_BabyScene/Treatments/Lotion/OilSpill.png");
    powderButton = care::spriteOrGap("4_BabyScene/Treatments/Powder/PowderButton.png");
    puff = care::spriteOrGap("4_BabyScene/Treatments/Powder/Puff.png");
    // The one member here that later code tests for null; the effect may be missing and the powder
    // step still works.
    powderParticles = ParticleSystem::create("Particles/powderParticles.plist");
    towelButton = care::spriteOrGap("4_BabyScene/Treatments/Towel/TowelButton.png");
    openTowel = care::spriteOrGap("4_BabyScene/Treatments/Towel/OpenTowel.png");
    towelOnBaby = care::spriteOrGap("4_BabyScene/Treatments/Towel/TowelOnBaby.png");
    pacifierButton = care::spriteOrGap("4_BabyScene/Treatments/Pacifier/PacifierButton.png");
    const Size pacifierSize = pacifierButton->getContentSize();
    nippleZone = ColorLayer::create(Color4B(111, 222, 11, 0), 0.2f * pacifierSize.width, 0.2f * pacifierSize.height);
    pacifierInMouth = care::spriteOrGap("4_BabyScene/Treatments/Pacifier/PacifierMouth.png");
}

// Turns fractions of the background into its coordinates; at(0.5, 0.5) is the centre.
Vec2 BabyScene::at(float fx, float fy) const { return Vec2(fx * m_backgroundSize.width, fy * m_backgroundSize.height); }

// The resting place of each tool, used both for the first layout and for the way back after a drag
// or a finished step, so a change here moves both. An unknown node gets the origin.
Vec2 BabyScene::homeOf(const Node* tool) const {
    if (tool == clipsButton) return at(0.3f, 0.14f);
    if (tool == scissor) return at(0.7f, 0.15f);
    if (tool == lotionBottle) return at(0.3f, 0.17f);
    if (tool == powderButton) return at(0.72f, 0.17f);
    if (tool == puff) return at(0.7f, 0.5f);
    if (tool == lotionLiquid) return at(0.55f, 0.584f);
    if (tool == towelButton) return at(0.29f, 0.18f);
    if (tool == pacifierButton) return at(0.7f, 0.15f);
    return Vec2();
}

void BabyScene::setSpritesPositions() {
    for (Sprite* tool : {clipsButton, scissor, lotionBottle, powderButton, puff, towelButton, pacifierButton}) {
        tool->setPosition(homeOf(tool));
    }
    // Anchored at its top edge, so that growing from scale 0 makes the drop run downward from a
    // fixed point. In the rubbing step the finger then holds the liquid by its top.
    lotionLiquid->setAnchorPoint(Vec2(0.5f, 1.0f));
    lotionLiquid->setPosition(homeOf(lotionLiquid));

    const Size bodySize = body->getContentSize();
    body->setPosition(at(0.5f, 0.5f));
    // The face is a child of the background, not of the body, so moving the body later would leave
    // it behind. It has to stay separate because towelMoved hides the body and keeps the face.
    face->setPosition(body->getPositionX(), body->getPositionY() + 0.9f * bodySize.height);
    // Shoulders at the top corners of the chest, hips at the bottom, legs hanging down.
    leftArm->setAnchorPoint(Vec2(1.0f, 0.5f));
    leftArm->setPosition(0.08f * bodySize.width, 0.8f * bodySize.height);
    rightArm->setAnchorPoint(Vec2(0.0f, 0.5f));
    rightArm->setPosition(0.92f * bodySize.width, 0.8f * bodySize.height);
    leftLeg->setAnchorPoint(Vec2(0.5f, 1.0f));
    leftLeg->setPosition(0.3f * bodySize.width, 0.08f * bodySize.height);
    rightLeg->setAnchorPoint(Vec2(0.5f, 1.0f));
    rightLeg->setPosition(0.7f * bodySize.width, 0.08f * bodySize.height);

    leftClip->setPosition(at(0.39f, 0.488f));
    rightClip->setPosition(at(0.488f, 0.488f));
    cord->setPosition(at(0.264f, 0.48f));
    oilSpill->setPosition(0.52f * bodySize.width, 0.66f * bodySize.height);

    const Size faceSize = face->getContentSize();
    // From here to the pacifier in the mouth, positions are in the face's coordinates, as
    // addSprites makes these nodes its children.
    mouthZone->setPosition(0.39f * faceSize.width, 0.1f * faceSize.height);
    lips->setPosition(0.51f * faceSize.width, 0.15f * faceSize.height);
    blink->setPosition(0.5f * faceSize.width, 0.4f * faceSize.height);
    pacifierInMouth->setPosition(0.5f * faceSize.width, 0.08f * faceSize.height);

    const Size pacifierSize = pacifierButton->getContentSize();
    nippleZone->setPosition(0.1f * pacifierSize.width, 0.8f * pacifierSize.height);

    tray->setPosition(0.5f * m_backgroundSize.width, 0.5f * tray->getContentSize().height);
    openTowel->setPosition(at(0.5f, 0.6f));
    towelOnBaby->setPosition(at(0.46f, 0.6f));
    if (powderParticles) {
        const Size puffSize = puff->getContentSize();
        powderParticles->setPosition(0.5f * puffSize.width, 0.5f * puffSize.height);
    }
}

void BabyScene::addSprites() {
    m_background->addChild(tray, 2);
    m_background->addChild(clipsButton, 5);
    m_background->addChild(scissor, 5);
    // Clips and cord lie above the body (2) and the face (3), and the clip and scissor tools (5)
    // pass over them.
    m_background->addChild(leftClip, 4);
    m_background->addChild(rightClip, 4);
    m_background->addChild(cord, 4);
    m_background->addChild(body, 2);
    // A negative order draws the arms behind the body they hang from.
    body->addChild(leftArm, -1);
    body->addChild(rightArm, -1);
    body->addChild(leftLeg, 0);
    body->addChild(rightLeg, 0);
    m_background->addChild(face, 3);
    face->addChild(lips, 2);
    face->addChild(blink, 3);
    face->addChild(mouthZone);
    m_background->addChild(lotionBottle, 3);
    m_background->addChild(lotionLiquid, 3);
    body->addChild(oilSpill, 3);
    m_background->addChild(powderButton, 3);
    m_background->addChild(puff, 3);
    if (powderParticles) puff->addChild(powderParticles, -1);
    m_background->addChild(towelButton, 4);
    m_background->addChild(openTowel, 1);
    // The wrapped towel lies below the body, which is hidden at the moment the towel is shown, and
    // below the face, which stays visible.
    m_background->addChild(towelOnBaby, 1);
    m_background->addChild(pacifierButton, 4);
    // As a child of the pacifier the zone travels with it while it is dragged.
    pacifierButton->addChild(nippleZone);
    face->addChild(pacifierInMouth, 3);
}

// Two ways of hiding are used, and each must match the way the sprite is shown again. The clips
// are made invisible and come back through Show; the others have opacity 0 and come back through
// FadeIn or setOpacity, which would not undo setVisible(false).
void BabyScene::setSpritesVisibilities() {
    leftClip->setVisible(false);
    rightClip->setVisible(false);
    for (Sprite* hidden :
         {lotionBottle, oilSpill, powderButton, puff, towelButton, towelOnBaby, pacifierButton, pacifierInMouth}) {
        hidden->setOpacity(0);
    }
    // Hidden by scale instead, because playLotionDropAnimation shows the liquid by growing it to
    // 1.
    lotionLiquid->setScale(0);
    if (powderParticles) powderParticles->stopSystem();
    startIdleAnimations();
}

void BabyScene::startIdleAnimations() { care::startBabyIdleAnimations(leftArm, rightArm, blink); }

// Steps.

void BabyScene::startStep(Mode newMode) {
    enableTouches();
    mode = newMode;
    dummyToRunSequence();
}

void BabyScene::startClipMode() { startStep(kClipMode); }

void BabyScene::startScissorMode() { startStep(kScissorMode); }

void BabyScene::startLotionMode() {
    scissor->stopAllActions();
    lotionBottle->runAction(FadeIn::create(1.0f));
    // The powder button appears together with the bottle, but touches on it do nothing until the
    // mode is kPowderMode.
    powderButton->runAction(FadeIn::create(1.0f));
    startStep(kLotionMode);
}

// The liquid waits 0.7 seconds, grows for 1.4 and then starts the rubbing step, 2.1 seconds after
// this call. The second sequence plays the drop sound just as the growing starts.
void BabyScene::playLotionDropAnimation() {
    lotionLiquid->runAction(Sequence::create(
        {DelayTime::create(0.7f), ScaleTo::create(1.4f, 1.0f), CallFunc::create([this] { startLotionApplyMode(); })}));
    runAction(Sequence::create(DelayTime::create(0.7f), CallFunc::create([] { SoundManager::playOilDropEffect(); })));
    enableTouches();
}

void BabyScene::startLotionApplyMode() { startStep(kLotionApplyMode); }

void BabyScene::startPowderMode() { startStep(kPowderMode); }

void BabyScene::startPowderApplyMode() {
    puff->runAction(FadeIn::create(0.5f));
    startStep(kPowderApplyMode);
}

// Swaps the bottle and the powder button for the towel and the pacifier, though only the towel
// answers at first. The crying started here goes on through the towel step; pacifierMoved stops
// it.
void BabyScene::startTowelMode() {
    lotionBottle->runAction(FadeOut::create(0.3f));
    powderButton->runAction(FadeOut::create(0.3f));
    towelButton->runAction(FadeIn::create(0.3f));
    pacifierButton->runAction(FadeIn::create(0.3f));
    startStep(kTowelMode);
    SoundManager::playSound(kCrySound, true);
    cry();
}

void BabyScene::startPacifierMode() { startStep(kPacifierMode); }

// The single link between a step and its sprite. A new step needs its case here as well as in the
// touch handlers; with null, the handlers ignore touches and no hint runs.
Sprite* BabyScene::toolOfMode() const {
    switch (mode) {
        case kClipMode: return clipsButton;
        case kScissorMode: return scissor;
        case kLotionMode: return lotionBottle;
        case kLotionApplyMode: return lotionLiquid;
        case kPowderMode: return powderButton;
        case kPowderApplyMode: return puff;
        case kTowelMode: return towelButton;
        case kPacifierMode: return pacifierButton;
        default: return nullptr;
    }
}

void BabyScene::dummyToRunSequence() {
    Sprite* tool = toolOfMode();
    if (!tool) return;
    // The tool hops by 6 percent of its own height, 12 units for one 200 high, to show which tool
    // is next. It hops at the start of a step and again after a tool has glided home.
    const float height = 0.06f * tool->getContentSize().height;
    care::runHint(tool, ActionHandler::getRepeatingJumpByAction(1.0f, 0, 0, height, 1));
}

// Faces.

void BabyScene::setLips(const char* file) { lips->setTextureWithFile(file); }
void BabyScene::cry() { setLips("4_BabyScene/Baby/Cry.png"); }
void BabyScene::happy() { setLips("4_BabyScene/Baby/Happy.png"); }
void BabyScene::normal() { setLips("4_BabyScene/Baby/NormalLips.png"); }

void BabyScene::runParticles(Node* sprite, Vec2 point, float duration) {
    ParticleSystem* stars = ParticleSystem::create("Particles/ColoredStars.plist");
    // The stars are decoration: without an effect or a parent the step simply goes on.
    if (!sprite || !stars) return;
    // The point is in the coordinates of `sprite`; callers here pass the background with the
    // body's position, which is given in that same space.
    stars->setPosition(point);
    stars->setScale(1.0f / Director::shared().getContentScaleFactor());
    stars->setDuration(duration);
    sprite->addChild(stars, 25);
}

// Called on each move that rubs the baby, so adding has to leave a bar that is already up, and its
// percentage, as they are.
void BabyScene::addProgressBar() { m_progress.add(m_background, m_backgroundSize); }

void BabyScene::removeProgressBar() { m_progress.remove(); }

// Touches.

bool BabyScene::followFinger(Sprite* tool, Vec2 touch) {
    if (touch.y >= kFollowLimit * m_backgroundSize.height) return false;
    // Ends the hopping hint or a glide home, which would otherwise go on moving the tool against
    // the finger.
    tool->stopAllActions();
    tool->setPosition(touch);
    return true;
}

void BabyScene::glideHome(Sprite* tool) {
    care::glideHome(tool, homeOf(tool), 1.0f, [this] { dummyToRunSequence(); });
}

// Handles only a touch that starts on the current tool's box; for most steps it changes the look,
// while the dragging is done in onTouchesMoved.
void BabyScene::onTouchesBegan(const TouchSet& touches) {
    Sprite* tool = toolOfMode();
    if (touches.empty() || !tool) return;
    if (!tool->boundingBox().containsPoint(touchInBackground(touches))) return;
    switch (mode) {
        case kLotionMode:
            // An absolute angle, so picking the bottle up again does not add to the tilt;
            // onTouchesEnded sets it to -10 when the bottle is let go early.
            if (!bottleDone) lotionBottle->setRotation(10);
            break;
        case kLotionApplyMode:
            if (!lotionDone) happy();
            break;
        case kPowderMode:
            // The powder button is tapped, not dragged. The flag lets the first touch alone bring
            // up the puff, and from then on the puff is the tool.
            if (!powderStarted) {
                powderButton->stopAllActions();
                powderStarted = true;
                startPowderApplyMode();
            }
            break;
        case kPowderApplyMode:
            if (!powderDone) {
                happy();
                // Restarts the cloud that setSpritesVisibilities or the last lifted finger
                // stopped.
                if (powderParticles) powderParticles->resetSystem();
            }
            break;
        case kTowelMode:
            if (!towelDone) {
                towelButton->stopAllActions();
                m_draggable.insert(towelButton);
            }
            break;
        default: break;
    }
}

void BabyScene::onTouchesMoved(const TouchSet& touches) {
    Sprite* tool = toolOfMode();
    if (touches.empty() || !tool || !isDraggable(tool)) return;
    const Vec2 touch = touchInBackground(touches);
    switch (mode) {
        case kClipMode:
            if (followFinger(tool, touch)) clipMoved();
            break;
        case kScissorMode:
            if (followFinger(tool, touch)) scissorMoved();
            break;
        case kLotionMode:
            if (followFinger(tool, touch)) bottleMoved();
            break;
        // The two rubbing steps skip followFinger and its height limit; their handlers place the
        // tool themselves.
        case kLotionApplyMode: lotionRubMoved(touch); break;
        case kPowderApplyMode: powderRubMoved(touch); break;
        case kTowelMode:
            if (followFinger(tool, touch)) towelMoved();
            break;
        case kPacifierMode:
            if (followFinger(tool, touch)) pacifierMoved();
            break;
        default: break;
    }
}

// Sends a tool dropped short of its goal back to its place. The done flags matter because a
// finished tool is already running its closing animation, and a glide home would compete with it.
void BabyScene::onTouchesEnded(const TouchSet& touches) {
    Sprite* tool = toolOfMode();
    if (touches.empty() || !tool || !isDraggable(tool)) return;
    switch (mode) {
        case kClipMode:
            if (!clipDone) glideHome(tool);
            break;
        case kScissorMode:
            if (!scissorDone) glideHome(tool);
            break;
        case kLotionMode:
            if (!bottleDone) {
                lotionBottle->setRotation(-10);
                glideHome(tool);
            }
            break;
        case kLotionApplyMode:
            SoundManager::stopAlleffects();
            // Cleared along with the sound, so that the next rubbing move starts the loop again.
            loopSoundPlaying = false;
            break;
        case kPowderApplyMode:
            if (powderParticles) powderParticles->stopSystem();
            SoundManager::stopAlleffects();
            loopSoundPlaying = false;
            break;
        case kTowelMode:
            if (!towelDone) glideHome(tool);
            break;
        case kPacifierMode:
            if (!pacifierDone) glideHome(tool);
            break;
        default: break;
    }
}

// The cord.

void BabyScene::clipMoved() {
    if (clipsButton->getPositionY() <= kClipLine * m_backgroundSize.height) return;
    clipDone = true;
    setTouchEnabled(false);
    clipsButton->runAction(Sequence::create({MoveTo::create(1.0f, at(0.45f, 0.44f)), DelayTime::create(0.5f),
                                             Hide::create(), CallFunc::create([this] { startScissorMode(); }),
                                             CallFunc::create([] { SoundManager::playClipEffect(); }),
                                             CallFunc::create([this] { enableTouches(); })}));
    // The delay equals the tool's move plus its pause (1.0 + 0.5), so the closed clips appear at
    // the moment the dragged one is hidden.
    for (Sprite* clip : {leftClip, rightClip})
        clip->runAction(Sequence::create(DelayTime::create(1.5f), Show::create()));
}

// Works as clipMoved does, at the same height, but the next step waits for the cutting:
// playCordCutAnim starts after 1.5 seconds and leads on to the lotion.
void BabyScene::scissorMoved() {
    if (scissor->getPositionY() <= kClipLine * m_backgroundSize.height) return;
    scissorDone = true;
    setTouchEnabled(false);
    scissor->setTextureWithFile(kOpenScissor);
    scissor->runAction(Sequence::create({MoveTo::create(1.0f, at(0.56f, 0.42f)), DelayTime::create(0.5f),
                                         CallFunc::create([this] { playCordCutAnim(); })}));
    for (Sprite* clip : {leftClip, rightClip})
        clip->runAction(Sequence::create(DelayTime::create(1.5f), Show::create()));
}

// Two timelines start together. The scissor snips for 2.4 seconds and takes 1.0 to go home, so the
// lotion step starts at 3.4. The cord and clips leave at 2.0 and are away at 3.0, when the crying
// stops and the face calms, before that step begins.
void BabyScene::playCordCutAnim() {
    scissor->setOpacity(255);
    Animation* snips = Animation::create(0.2f, 3);
    for (const std::string* frame : {&kOpenScissor, &kCloseScissor, &kOpenScissor, &kCloseScissor}) {
        snips->addFrameWithFile(*frame);
    }
    snips->setRestoreOriginalFrame(true);
    FiniteTimeAction* snipping = Animate::create(snips);
    // Without an animation a pause of the same length, 0.2 x 4 frames x 3 loops = 2.4 seconds,
    // takes its place, because the start of the lotion step hangs on this sequence.
    if (!snipping) snipping = DelayTime::create(snips->getDelayPerUnit() * 4 * float(snips->getLoops()));
    scissor->runAction(
        Sequence::create({snipping, Spawn::create(MoveTo::create(1.0f, homeOf(scissor)), FadeOut::create(0.5f)),
                          CallFunc::create([this] { startLotionMode(); })}));

    // Beyond the left edge of the background. The clips get the cord's height as well, so all
    // three end at the same point.
    const Vec2 away(-0.3f * m_backgroundSize.width, cord->getPositionY());
    cord->runAction(
        Sequence::create({DelayTime::create(2.0f), MoveTo::create(1.0f, away), CallFunc::create([this] { normal(); }),
                          CallFunc::create([] { SoundManager::stopAlleffects(); })}));
    for (Sprite* clip : {leftClip, rightClip}) {
        clip->runAction(Sequence::create(DelayTime::create(2.0f), MoveTo::create(1.0f, away)));
    }
    SoundManager::playScissorEffect();
    SoundManager::playBabyCryEffect();
    cry();
}

// Lotion.

void BabyScene::bottleMoved() {
    if (lotionBottle->getPositionY() <= kDropLine * m_backgroundSize.height) return;
    bottleDone = true;
    setTouchEnabled(false);
    lotionBottle->stopAllActions();
    // The drop animation starts after 3.5 seconds and opens the rubbing step 2.1 seconds later, at
    // 5.6, just after the bottle has begun its way home at 5.5; a change to one timing affects the
    // other. The turns are relative: a bottle held at 10 degrees pours at 90 and returns to 10.
    lotionBottle->runAction(Sequence::create(
        {MoveTo::create(1.0f, at(0.42f, 0.59f)), DelayTime::create(0.5f), RotateBy::create(1.0f, 80),
         DelayTime::create(1.0f), CallFunc::create([this] { playLotionDropAnimation(); }), DelayTime::create(2.0f),
         MoveTo::create(1.0f, homeOf(lotionBottle)), RotateBy::create(1.0f, -80)}));
}

void BabyScene::lotionRubMoved(Vec2 touch) {
    const float w = m_backgroundSize.width, h = m_backgroundSize.height;
    // Near the screen's edges the liquid would leave the baby's reach: it stays put.
    if (!(touch.x > 0.13f * w && touch.x < 0.88f * w && touch.y > 0.1f * h && touch.y < 0.9f * h)) return;
    lotionLiquid->stopAllActions();
    lotionLiquid->setPosition(touch);
    // The stain is a child of the body, so its box is converted to the background's space before
    // the comparison. Off the stain only the sound stops; the progress is kept.
    if (!lotionLiquid->boundingBox().intersectsRect(boxIn(oilSpill, m_background))) {
        SoundManager::stopAlleffects();
        loopSoundPlaying = false;
        return;
    }
    addProgressBar();
    // Tested before the bar advances, so the move that brings it to 100 does not end the step; the
    // next one over the stain does.
    if (oilSpill->getOpacity() == 255 || m_progress.percentage() >= 100) {
        lotionRubDone();
        return;
    }
    if (!loopSoundPlaying) {
        loopSoundPlaying = true;
        SoundManager::playSound(kRubSound, true);
    }
    m_progress.setPercentage(m_progress.percentage() + kRubStep);
    // The stain shows as the lotion spreads over the first half, then soaks in.
    const int opacity = oilSpill->getOpacity();
    // Starting at opacity 0, the first 99 moves raise the stain to 198; from the hundredth, at 50
    // percent, it loses 3 a move. The cap at 255 keeps the sum within a byte.
    if (m_progress.percentage() < 50) {
        oilSpill->setOpacity(static_cast<std::uint8_t>(opacity + 2 > 255 ? 255 : opacity + 2));
    } else if (opacity > 5) {
        oilSpill->setOpacity(static_cast<std::uint8_t>(opacity - 3));
    }
}

void BabyScene::lotionRubDone() {
    // Comes before the happy sound, which it would otherwise cut off.
    SoundManager::stopAlleffects();
    loopSoundPlaying = false;
    runParticles(m_background, body->getPosition(), 0.2f);
    lotionDone = true;
    // The powder step uses the same m_progress, so the lotion's bar has to go before that step
    // begins.
    removeProgressBar();
    lotionLiquid->runAction(FadeOut::create(1.0f));
    normal();
    SoundManager::playBabyHappyEffect();
    startPowderMode();
}

// Powder.

void BabyScene::powderRubMoved(Vec2 touch) {
    puff->stopAllActions();
    puff->setPosition(touch);
    // The puff and the body are both children of the background, so their boxes compare directly,
    // without the conversion the lotion stain needs.
    if (!puff->boundingBox().intersectsRect(body->boundingBox())) {
        SoundManager::stopAlleffects();
        loopSoundPlaying = false;
        return;
    }
    addProgressBar();
    if (m_progress.percentage() < 100) {
        if (!loopSoundPlaying) {
            loopSoundPlaying = true;
            SoundManager::playSound(kPowderSound, true);
        }
        m_progress.setPercentage(m_progress.percentage() + kRubStep);
        return;
    }
    powderRubDone();
}

void BabyScene::powderRubDone() {
    // Stopping all effects has to come before startTowelMode, which starts the crying; done after
    // it, the crying would be silenced at once.
    SoundManager::stopAlleffects();
    SoundManager::playBabyHappyEffect();
    loopSoundPlaying = false;
    runParticles(m_background, body->getPosition(), 0.2f);
    powderDone = true;
    removeProgressBar();
    puff->runAction(FadeOut::create(1.0f));
    // Also ahead of startTowelMode, whose cry() must be the last to set the lips.
    normal();
    startTowelMode();
    // The finger is usually still down here, and the mode is already the towel's, so lifting it no
    // longer reaches the case in onTouchesEnded that stops the powder.
    if (powderParticles) powderParticles->stopSystem();
}

// Towel and pacifier.

void BabyScene::towelMoved() {
    if (towelButton->getPositionY() <= kDropLine * m_backgroundSize.height) return;
    SoundManager::playBabyWrapEffect();
    setTouchEnabled(false);
    towelButton->stopAllActions();
    towelDone = true;
    towelOnBaby->setOpacity(255);
    // Hiding the body uncovers the wrapped towel beneath it and takes the oil stain along, as its
    // child. The face is left out, so it shows above the towel for the pacifier step.
    for (Sprite* covered : {openTowel, leftArm, rightArm, leftLeg, rightLeg, body, towelButton}) {
        covered->setVisible(false);
    }
    startPacifierMode();
}

void BabyScene::pacifierMoved() {
    // The zones have different parents, the face and the pacifier, so both boxes are brought into
    // the background's space first. Any overlap is enough.
    if (!boxIn(mouthZone, m_background).intersectsRect(boxIn(nippleZone, m_background))) return;
    pacifierDone = true;
    setTouchEnabled(false);
    normal();
    // The fade of 0 seconds hides the dragged pacifier at once, while the one in the mouth is
    // shown below. The move still takes its second, and touches stay off for that time.
    pacifierButton->runAction(Sequence::create(Spawn::create(MoveTo::create(1.0f, at(0.45f, 0.44f)), FadeOut::create(0)),
                                               CallFunc::create([this] { enableTouches(); })));
    pacifierInMouth->setOpacity(255);
    showNextButton();
    // Ends the crying that startTowelMode began.
    SoundManager::stopAlleffects();
    loopSoundPlaying = false;
}

// Navigation.

void BabyScene::nextBtnPressed() {
    // Effects are stopped before the scene changes, so that a looping sound does not run on into
    // the map.
    SoundManager::stopAlleffects();
    replaceSceneWithFade(MapScene::scene());
}

// Replaces the scene with a new one instead of resetting this one, so flags, positions and the
// progress bar all start fresh from init.
void BabyScene::restart() { replaceSceneWithFade(BabyScene::scene()); }

void BabyScene::prevBtnPressed() { restart(); }

void BabyScene::replayButtonCallback() {
    GoogleAnalyticsX::GA_sendEvent("Engagement", "Button", "REPLAY");
    SoundManager::stopAlleffects();
    restart();
}
