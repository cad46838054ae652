// The nursery: the newborn lies on an open towel and the child cares for it with one
// tool after the other, dragged from the tray onto the baby: clip the cord, cut it,
// pour lotion and rub it in, tap the powder tin and rub the puff over the baby, wrap the
// baby in the towel, give it the pacifier. The due tool bounces; the next button, shown
// once the pacifier is in, leads back to the map. Entering raises the story to stage 5.
//
// A step machine: `mode` runs 3 (clip) to 10 (pacifier); touches act only on the tool of
// the current mode and are off while a step's success animation runs.
#pragma once

#include <set>

#include "engine/base/Geometry.h"
#include "engine/input/Touch.h"
#include "scenes/BaseScene.h"
#include "scenes/RubProgressBar.h"

namespace engine {
class ColorLayer;
class Node;
class ParticleSystem;
class Scene;
class Sprite;
}  // namespace engine

class BabyScene : public BaseScene {
public:
    static BabyScene* create();
    static engine::Scene* scene();

    bool init() override;

    void onTouchesBegan(const engine::TouchSet& touches) override;
    void onTouchesMoved(const engine::TouchSet& touches) override;
    void onTouchesEnded(const engine::TouchSet& touches) override;

    void nextBtnPressed() override;
    void prevBtnPressed() override;
    void replayButtonCallback() override;

    void setContent();
    void createSprites();
    void setSpritesPositions();
    void addSprites();
    void setSpritesVisibilities();

    void startClipMode();
    void startScissorMode();
    void startLotionMode();
    void playLotionDropAnimation();
    void startLotionApplyMode();
    void startPowderMode();
    void startPowderApplyMode();
    void startTowelMode();
    void startPacifierMode();

    void playCordCutAnim();
    void dummyToRunSequence();
    void cry();
    void happy();
    void normal();
    void runParticles(engine::Node* sprite, engine::Vec2 point, float duration);
    void addProgressBar();
    void removeProgressBar();

private:
    // The steps in their order; `mode` holds one of them (0 before the first starts).
    enum Mode : int {
        kClipMode = 3,
        kScissorMode = 4,
        kLotionMode = 5,
        kLotionApplyMode = 6,
        kPowderMode = 7,
        kPowderApplyMode = 8,
        kTowelMode = 9,
        kPacifierMode = 10,
    };

    // The tool of the current mode, or null.
    engine::Sprite* toolOfMode() const;
    engine::Vec2 homeOf(const engine::Node* tool) const;
    engine::Vec2 at(float fx, float fy) const;
    bool isDraggable(const engine::Node* tool) const { return m_draggable.count(tool) != 0; }
    // Every step except the two rubs: the tool follows the finger below 0.8 H. False when
    // the touch was above that line and the tool stayed.
    bool followFinger(engine::Sprite* tool, engine::Vec2 touch);
    void glideHome(engine::Sprite* tool);
    void startStep(Mode newMode);
    void setLips(const char* picture);
    void startIdleAnimations();
    void restart();

    void clipMoved();
    void scissorMoved();
    void bottleMoved();
    void lotionRubMoved(engine::Vec2 touch);
    void powderRubMoved(engine::Vec2 touch);
    void towelMoved();
    void pacifierMoved();
    void lotionRubDone();
    void powderRubDone();

    int mode = 0;
    bool clipDone = false;
    bool scissorDone = false;
    bool bottleDone = false;
    bool lotionDone = false;
    bool powderStarted = false;
    bool powderDone = false;
    bool towelDone = false;
    bool pacifierDone = false;
    bool loopSoundPlaying = false;

    engine::Sprite* tray = nullptr;
    engine::Sprite* clipsButton = nullptr;
    engine::Sprite* scissor = nullptr;
    engine::Sprite* leftClip = nullptr;
    engine::Sprite* rightClip = nullptr;
    engine::Sprite* cord = nullptr;
    engine::Sprite* body = nullptr;
    engine::Sprite* leftArm = nullptr;
    engine::Sprite* rightArm = nullptr;
    engine::Sprite* leftLeg = nullptr;
    engine::Sprite* rightLeg = nullptr;
    engine::Sprite* face = nullptr;
    engine::Sprite* lips = nullptr;
    engine::Sprite* blink = nullptr;
    engine::ColorLayer* mouthZone = nullptr;
    engine::Sprite* lotionBottle = nullptr;
    engine::Sprite* lotionLiquid = nullptr;
    engine::Sprite* oilSpill = nullptr;
    engine::Sprite* powderButton = nullptr;
    engine::Sprite* puff = nullptr;
    engine::ParticleSystem* powderParticles = nullptr;
    engine::Sprite* towelButton = nullptr;
    engine::Sprite* openTowel = nullptr;
    engine::Sprite* towelOnBaby = nullptr;
    engine::Sprite* pacifierButton = nullptr;
    engine::ColorLayer* nippleZone = nullptr;
    engine::Sprite* pacifierInMouth = nullptr;

    RubProgressBar m_progress;
    std::set<const engine::Node*> m_draggable;
};
