/*
 * Runs the baby room as a chain of four drag tasks. `mode` selects the due tool, its grab state
 * and its done flag; the touch handlers look these up and pass each drag to that step's own move
 * handler. The move handler tests whether the tool has reached its goal, sets the done flag and
 * leads on to the next step, directly or at the end of an animation. A tool released too early
 * glides home and gets its hint again. Body parts and the two worn diapers are children of the
 * body, while the other tools and targets are children of the background, so some positions must
 * be converted before they are compared.
 */
#include "scenes/DiaperScene.h"

#include <string>

#include "core/ActionHandler.h"
#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "engine/actions/Actions.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "platform/GoogleAnalyticsX.h"
#include "scenes/CareNodes.h"
#include "scenes/DressUpScene.h"

using namespace engine;
using care::boxIn;
using care::spriteOrGap;

namespace {
const char* const kChange = "4_DressupScene/feedDiaper/DiaperChange/";
const char* const kWipeSound = "Sounds/SFX/Babby_Oil_Apply.wav";

// Both limits are shares of the background's height. On a background 1000 high the bottle follows
// the finger below 800, and feeding counts as done once the bottle is above 370.
constexpr float kFollowLimit = 0.8f;
constexpr float kFeedLine = 0.37f;
// Percent added to the bar by each move event over the dirt, so an empty bar needs 200 such moves
// to reach 100.
constexpr float kWipeStep = 0.5f;
constexpr int kDiaperZ = 3;
// Orders among the body's children: at 3 the diaper lies under the legs (5), at 15 it is drawn
// over them while held. The body itself keeps its place in the background.
constexpr int kHeldDiaperZ = 15;
// One above the tools at 10, so the hand passes in front of them.
constexpr int kHandZ = 11;
}  // namespace

DiaperScene* DiaperScene::create() { return createAutoreleased<DiaperScene>(); }

// When the layer cannot be created, the scene is still returned, just without a layer in it.
Scene* DiaperScene::scene() {
    Scene* scene = Scene::create();
    if (DiaperScene* layer = create()) scene->addChild(layer);
    return scene;
}

bool DiaperScene::init() {
    if (!BaseScene::init()) return false;
    GoogleAnalyticsX::GA_sendScreenMeasurement("MapScene");
    feederDone = diaperRemoved = tissueDone = diaperApplied = false;
    setContent();
    feederGrab = dirtyDiaperGrab = tissueGrab = newDiaperGrab = Grab::Grabbable;
    return true;
}

// The order matters: the sprites hang on the background and are measured in shares of its size,
// positions need the sprites to exist, and the first step runs its hint on the finished bottle.
void DiaperScene::setContent() {
    setBackground("4_DressupScene/bg.png");
    SoundManager::playGamePlayBackgroundMusic();
    createSprites();
    setSpritesPositions();
    addSprites();
    showMenuHUD();
    setNavButtons(false);
    // The previous button is hidden but still exists, so the back key leads to prevBtnPressed
    // instead of closing the app.
    if (m_prevButton) m_prevButton->setVisible(false);
    startFeederMode();
}

void DiaperScene::createSprites() {
    const int gender = GameManager::sharedGameManager()->m_babyGender;
    const std::string folder = gender == GameManager::kBoy    ? "4_DressupScene/BabyBoy/"
                               : gender == GameManager::kGirl ? "4_DressupScene/BabyGirl/"
                                                              : "";
    // With a gender that is neither boy nor girl the folder is empty, and each body part becomes
    // an empty sprite instead of a picture looked up under a wrong path.
    auto part = [&](const char* file) { return spriteOrGap(folder.empty() ? std::string() : folder + file); };
    const std::string change = kChange;

    body = part("body.png");
    face = part("face.png");
    lips = part("normalLips.png");
    blink = part("blink.png");
    leftArm = part("leftArm.png");
    rightArm = part("rightArm.png");
    leftLeg = part("leftLeg.png");
    // The girl's right leg is loaded under a different file name from the boy's; DressUpScene uses
    // the same pair of names.
    rightLeg = part(gender == GameManager::kGirl ? "rghtLeg.png" : "rightLeg.png");
    dirtyDiaper = spriteOrGap(change + "DiaperDirty/center.png");
    cleanDiaper = spriteOrGap(change + "DiaperClean/center.png");
    dirt = spriteOrGap(change + "onBodyDirt.png");
    wasteBin = spriteOrGap(change + "wasteBin.png");
    tray = spriteOrGap("4_DressupScene/tray.png");
    feeder = spriteOrGap("4_DressupScene/feedDiaper/feeder.png");
    tissueBox = spriteOrGap("4_DressupScene/Buttons/tissueButton.png");
    tissue = spriteOrGap(change + "tissueCleaner.png");
    newDiaperButton = spriteOrGap("4_DressupScene/Buttons/newDiaperButton.png");
    // A fully transparent layer (alpha 0) that serves as the target area for the new diaper, a
    // tenth of the background's width and a twenty-fifth of its height.
    diaperZone =
        ColorLayer::create(Color4B(11, 1, 222, 0), 0.1f * m_backgroundSize.width, 0.04f * m_backgroundSize.height);
}

// Turns shares of the background into a point: on a background of 1000 by 2000, at(0.5, 0.1) is
// (500, 200).
Vec2 DiaperScene::at(float fx, float fy) const {
    return Vec2(fx * m_backgroundSize.width, fy * m_backgroundSize.height);
}

// The resting place of a tool in its parent's space, used both for the first layout and for the
// glide back. The dirty diaper's is measured in the body because it is the body's child; the
// others are measured in the background. An unknown node gets (0, 0).
Vec2 DiaperScene::homeOf(const Node* tool) const {
    if (tool == feeder) return at(0.27f, 0.13f);
    if (tool == tissue) return at(0.5f, 0.1f);
    if (tool == newDiaperButton) return at(0.7f, 0.1f);
    if (tool == dirtyDiaper) {
        const Size b = body->getContentSize();
        return Vec2(0.51f * b.width, 0.19f * b.height);
    }
    return Vec2();
}

void DiaperScene::setSpritesPositions() {
    const Size b = body->getContentSize();
    body->setPosition(at(0.5f, 0.4f));
    // A height share above 1 puts the face's centre beyond the body's upper edge.
    face->setPosition(0.5f * b.width, 1.4f * b.height);
    const Size f = face->getContentSize();
    lips->setPosition(0.51f * f.width, 0.15f * f.height);
    const bool boy = GameManager::sharedGameManager()->m_babyGender == GameManager::kBoy;
    // The eyes sit higher in the boy's face picture than in the girl's, so the closed lids need
    // their own height for each.
    blink->setPosition(0.5f * f.width, (boy ? 0.54f : 0.44f) * f.height);
    // Shoulders at the top corners of the chest, hips at the bottom, legs hanging down.
    leftArm->setAnchorPoint(Vec2(1.0f, 0.5f));
    leftArm->setPosition(0.08f * b.width, 0.8f * b.height);
    rightArm->setAnchorPoint(Vec2(0.0f, 0.5f));
    rightArm->setPosition(0.92f * b.width, 0.8f * b.height);
    leftLeg->setAnchorPoint(Vec2(0.5f, 1.0f));
    leftLeg->setPosition(0.3f * b.width, 0.08f * b.height);
    rightLeg->setAnchorPoint(Vec2(0.5f, 1.0f));
    rightLeg->setPosition(0.7f * b.width, 0.08f * b.height);
    dirtyDiaper->setPosition(homeOf(dirtyDiaper));
    cleanDiaper->setPosition(0.51f * b.width, 0.21f * b.height);
    dirt->setPosition(at(0.5f, 0.33f));
    wasteBin->setPosition(at(0.22f, 0.25f));
    tray->setPosition(0.5f * m_backgroundSize.width, 0.5f * tray->getContentSize().height);
    feeder->setPosition(homeOf(feeder));
    tissueBox->setPosition(at(0.47f, 0.09f));
    tissue->setPosition(homeOf(tissue));
    newDiaperButton->setPosition(homeOf(newDiaperButton));
    diaperZone->setPosition(at(0.45f, 0.33f));
}

void DiaperScene::addSprites() {
    m_background->addChild(body, 2);
    body->addChild(face, 3);
    face->addChild(lips, 2);
    face->addChild(blink, 3);
    body->addChild(leftArm, -1);
    body->addChild(rightArm, -1);
    body->addChild(leftLeg, 5);
    body->addChild(rightLeg, 5);
    body->addChild(dirtyDiaper, kDiaperZ);
    body->addChild(cleanDiaper, kDiaperZ);
    // Waits unseen at its final place; newDiaperMoved reveals it when the new diaper is put on.
    cleanDiaper->setVisible(false);
    m_background->addChild(dirt, 2);
    dirt->setOpacity(255);
    m_background->addChild(wasteBin, 1);
    m_background->addChild(tray, 2);
    m_background->addChild(feeder, 10);
    m_background->addChild(tissueBox, 10);
    m_background->addChild(tissue, 10);
    m_background->addChild(newDiaperButton, 10);
    m_background->addChild(diaperZone, 4);
    startIdleAnimations();
}

void DiaperScene::startIdleAnimations() { care::startBabyIdleAnimations(leftArm, rightArm, blink); }

// Steps.

void DiaperScene::startStep(Mode newMode) {
    // The bottle and dirty diaper steps end with touches switched off, so the next step has to
    // switch them on again. `mode` must be set before the hint starts, because the hint is chosen
    // by it.
    enableTouches();
    mode = newMode;
    dummyToRunSequence();
}

void DiaperScene::startFeederMode() { startStep(kFeederMode); }
void DiaperScene::startDiaperRemoveMode() { startStep(kDiaperRemoveMode); }
void DiaperScene::startTissueMode() { startStep(kTissueMode); }
void DiaperScene::startDiaperApplyMode() { startStep(kDiaperApplyMode); }

// Starts the hint of the current step. It runs when a step begins and again when a released tool
// has glided home, so the hand gesture is also repeated after a failed drag.
void DiaperScene::dummyToRunSequence() {
    auto hop = [](Sprite* tool, float share) {
        const float height = share * tool->getContentSize().height;
        care::runHint(tool, ActionHandler::getRepeatingJumpByAction(0.5f, 0, 0, height, 1));
    };
    switch (mode) {
        case kFeederMode: hop(feeder, 0.06f); break;
        case kDiaperRemoveMode:
            showDiaperIndicator();
            // The diaper has no hop. It is already at home when a step begins or a glide ends, so
            // this move merely holds it there.
            dirtyDiaper->runAction(MoveTo::create(0.5f, homeOf(dirtyDiaper)));
            break;
        case kTissueMode: hop(tissue, 0.2f); break;
        case kDiaperApplyMode:
            hop(newDiaperButton, 0.12f);
            showDiaperApplyIndicator();
            break;
        default: break;
    }
}

void DiaperScene::showHand(Vec2 from, Vec2 to) {
    Sprite* hand = spriteOrGap("UI/handIndicator.png");
    hand->setPosition(from);
    m_background->addChild(hand, kHandZ);
    // The move of zero seconds jumps the hand back to its start, so the gesture plays twice in
    // about 2 s before the hand disappears.
    hand->runAction(
        Sequence::create({MoveTo::create(1.0f, to), MoveTo::create(0, from), MoveTo::create(1.0f, to), Hide::create()}));
}

void DiaperScene::showDiaperIndicator() { showHand(at(0.5f, 0.3f), at(0.23f, 0.28f)); }

void DiaperScene::showDiaperApplyIndicator() { showHand(at(0.7f, 0.1f), at(0.5f, 0.3f)); }

void DiaperScene::addProgressBar() { m_progress.add(m_background, m_backgroundSize); }

void DiaperScene::removeProgressBar() { m_progress.remove(); }

void DiaperScene::isDone() { showNextButton(); }

// Touches.

Sprite* DiaperScene::toolOfMode() const {
    switch (mode) {
        case kFeederMode: return feeder;
        case kDiaperRemoveMode: return dirtyDiaper;
        case kTissueMode: return tissue;
        case kDiaperApplyMode: return newDiaperButton;
        default: return nullptr;
    }
}

// Returns a reference so that the touch handlers can change the state through it. An unknown node
// gets the spare `noGrab`, reset on each such call so that nothing written to it is carried over.
DiaperScene::Grab& DiaperScene::grabOf(const Node* tool) {
    if (tool == feeder) return feederGrab;
    if (tool == dirtyDiaper) return dirtyDiaperGrab;
    if (tool == tissue) return tissueGrab;
    if (tool == newDiaperButton) return newDiaperGrab;
    noGrab = Grab::Grabbable;
    return noGrab;
}

bool DiaperScene::stepDone() const {
    switch (mode) {
        case kFeederMode: return feederDone;
        case kDiaperRemoveMode: return diaperRemoved;
        case kTissueMode: return tissueDone;
        case kDiaperApplyMode: return diaperApplied;
        // Without a step there is nothing to do, which counts as done and makes onTouchesBegan
        // ignore the touch.
        default: return true;
    }
}

Vec2 DiaperScene::diaperPoint(Vec2 touch) const {
    // The touch arrives in the background's space, but the diaper is placed in the body's, so the
    // point goes through world space. With a diaper 200 wide, a touch at x 300 in the body gives
    // 200; y is not shifted.
    const Vec2 inBody = body->convertToNodeSpace(m_background->convertToWorldSpace(touch));
    return Vec2(inBody.x - 0.5f * dirtyDiaper->getContentSize().width, inBody.y);
}

void DiaperScene::onTouchesBegan(const TouchSet& touches) {
    Sprite* tool = toolOfMode();
    // A finished step refuses new grabs, so a tool cannot be picked up again while its closing
    // animation runs.
    if (touches.empty() || !tool || stepDone() || grabOf(tool) != Grab::Grabbable) return;
    Vec2 point = touchInBackground(touches);
    if (tool == dirtyDiaper) point = diaperPoint(point);
    // The bounding box is in the tool's parent space, which is why the diaper's point was
    // converted first.
    if (!tool->boundingBox().containsPoint(point)) return;
    grabOf(tool) = Grab::Held;
    if (tool == dirtyDiaper) body->reorderChild(dirtyDiaper, kHeldDiaperZ);
}

void DiaperScene::onTouchesMoved(const TouchSet& touches) {
    Sprite* tool = toolOfMode();
    if (touches.empty() || !tool || grabOf(tool) != Grab::Held) return;
    const Vec2 touch = touchInBackground(touches);
    switch (mode) {
        case kFeederMode: feederMoved(touch); break;
        case kDiaperRemoveMode: diaperMoved(touch); break;
        case kTissueMode: tissueMoved(touch); break;
        case kDiaperApplyMode: newDiaperMoved(touch); break;
        default: break;
    }
}

void DiaperScene::onTouchesEnded(const TouchSet& touches) {
    Sprite* tool = toolOfMode();
    if (touches.empty() || !tool || grabOf(tool) != Grab::Held) return;
    // The tool is let go before anything else, so it can be grabbed again even while it is gliding
    // home.
    grabOf(tool) = Grab::Grabbable;
    if (tool == dirtyDiaper) body->reorderChild(dirtyDiaper, kDiaperZ);
    // After a finished step the tool belongs to the closing animation, and a glide home would pull
    // against it.
    if (!stepDone()) care::glideHome(tool, homeOf(tool), 0.5f, [this] { dummyToRunSequence(); });
    if (mode == kTissueMode) {
        // Lifting the finger ends the looping wipe sound; clearing the flag lets the next stroke
        // start it again.
        SoundManager::stopAlleffects();
        loopSoundPlaying = false;
    }
}

void DiaperScene::feederMoved(Vec2 touch) {
    if (touch.y >= kFollowLimit * m_backgroundSize.height) return;
    // A hop or glide still running would keep moving the bottle away from the finger.
    feeder->stopAllActions();
    feeder->setPosition(touch);
    if (feeder->getPositionY() <= kFeedLine * m_backgroundSize.height) return;
    feederDone = true;
    // Touches stay off during the closing animation: another move event would reach stopAllActions
    // above and cut off the sequence that starts the next step.
    setTouchEnabled(false);
    // The bottle takes 1 s to its feeding place and rests there 0.5 s, so the diaper step begins
    // about 1.5 s after the line is crossed.
    feeder->runAction(Sequence::create({MoveTo::create(1.0f, at(0.44f, 0.415f)), DelayTime::create(0.5f),
                                        CallFunc::create([this] { startDiaperRemoveMode(); }),
                                        CallFunc::create([] { SoundManager::playClipEffect(); }),
                                        CallFunc::create([this] { enableTouches(); })}));
}

void DiaperScene::diaperMoved(Vec2 touch) {
    dirtyDiaper->stopAllActions();
    dirtyDiaper->setPosition(diaperPoint(touch));
    // The diaper's box is carried into the background's space, where the bin's box already is;
    // boxes from two different spaces cannot be compared.
    if (!boxIn(dirtyDiaper, m_background).intersectsRect(wasteBin->boundingBox())) return;
    SoundManager::playDustBinEffect();
    diaperRemoved = true;
    setTouchEnabled(false);
    // MoveTo works in the parent's space, so the target above and to the left of the bin's centre
    // is converted from the background to the body.
    const Vec2 target = body->convertToNodeSpace(m_background->convertToWorldSpace(
        Vec2(wasteBin->getPositionX() - 0.07f * m_backgroundSize.width, 0.34f * m_backgroundSize.height)));
    // The parallel part lasts as long as its longest action, 1 s: the diaper arrives after half of
    // it while it makes three full turns (1080 degrees) and shrinks to nothing. The next step
    // follows, which also restores touches.
    dirtyDiaper->runAction(Sequence::create(
        {Spawn::create({MoveTo::create(0.5f, target), RotateBy::create(1.0f, 1080), ScaleTo::create(1.0f, 0)}),
         CallFunc::create([] { SoundManager::playClipEffect(); }), Hide::create(),
         CallFunc::create([this] { startTissueMode(); })}));
}

void DiaperScene::tissueMoved(Vec2 touch) {
    tissue->stopAllActions();
    tissue->setPosition(touch);
    // Away from the dirt the sound stops and the bar stays where it is, so wiping can go on later
    // from the same point.
    if (!tissue->boundingBox().intersectsRect(dirt->boundingBox())) {
        SoundManager::stopAlleffects();
        loopSoundPlaying = false;
        return;
    }
    addProgressBar();
    // The opacity formula below still gives 5 at 100 percent, so in normal wiping it is the bar
    // that ends the step, on the first move over the dirt after it is full.
    if (dirt->getOpacity() == 0 || m_progress.percentage() >= 100) {
        wipeDone();
        return;
    }
    // Moves arrive many times during one stroke; the flag keeps each of them from starting another
    // loop.
    if (!loopSoundPlaying) {
        loopSoundPlaying = true;
        SoundManager::playSound(kWipeSound, true);
    }
    // At 40 percent the opacity is 255 - 100 = 155, and at 100 percent it is 5, so the value stays
    // within a byte for a bar between 0 and 100.
    m_progress.setPercentage(m_progress.percentage() + kWipeStep);
    // The dirt fades as the bar fills.
    dirt->setOpacity(static_cast<std::uint8_t>(255 - 2.5f * m_progress.percentage()));
}

void DiaperScene::wipeDone() {
    // Effects are stopped before the happy voice starts; the other way round the voice would be
    // cut off too.
    SoundManager::stopAlleffects();
    loopSoundPlaying = false;
    tissueDone = true;
    // The grab must be released here: the mode changes at once, so when the finger lifts,
    // onTouchesEnded looks at the new diaper and no longer at the tissue.
    tissueGrab = Grab::Grabbable;
    removeProgressBar();
    tissue->runAction(FadeOut::create(1.0f));
    SoundManager::playBabyHappyEffect();
    startDiaperApplyMode();
}

void DiaperScene::newDiaperMoved(Vec2 touch) {
    newDiaperButton->stopAllActions();
    newDiaperButton->setPosition(touch);
    SoundManager::stopAlleffects();
    // Both nodes are children of the background, so their boxes can be compared without
    // conversion.
    if (!newDiaperButton->boundingBox().intersectsRect(diaperZone->boundingBox())) {
        loopSoundPlaying = false;
        return;
    }
    diaperApplied = true;
    // With the grab released, further moves of the same finger stop at the held test in
    // onTouchesMoved and do not finish the step a second time.
    newDiaperGrab = Grab::Grabbable;
    // The dragged button vanishes and the diaper worn on the body appears in its stead.
    newDiaperButton->setVisible(false);
    cleanDiaper->setVisible(true);
    SoundManager::playBabyHappyEffect();
    isDone();
}

// Navigation.

void DiaperScene::nextBtnPressed() { gotoNextScene(); }

void DiaperScene::gotoNextScene() {
    // Stopping comes before the click, which would otherwise be silenced with the rest.
    SoundManager::stopAlleffects();
    SoundManager::playButtonClick();
    replaceSceneWithFade(DressUpScene::scene());
}

// The step, the done flags and the grabs live in the layer, so a newly built scene begins again
// with feeding.
void DiaperScene::prevBtnPressed() {
    SoundManager::stopAlleffects();
    replaceSceneWithFade(DiaperScene::scene());
}

void DiaperScene::replayButtonCallback() {
    SoundManager::stopAlleffects();
    replaceSceneWithFade(DiaperScene::scene());
}
