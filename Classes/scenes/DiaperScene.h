// The baby room: the child feeds the baby with a bottle, drags the dirty diaper into the
// waste bin, wipes the baby clean with a tissue and puts on a new diaper. The due tool
// hops; for the two diaper steps a hand shows the gesture. The next button, shown once
// the new diaper is on, leads into the dress-up room. The back key starts the room again.
//
// A step machine: `mode` runs 3 (feeding) to 6 (new diaper). A tool acts only once a
// touch has begun on it (it is then held) and only in its own mode.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/input/Touch.h"
#include "scenes/BaseScene.h"
#include "scenes/RubProgressBar.h"

namespace engine {
class ColorLayer;
class Node;
class Scene;
class Sprite;
}  // namespace engine

class DiaperScene : public BaseScene {
public:
    static DiaperScene* create();
    static engine::Scene* scene();

    bool init() override;

    void onTouchesBegan(const engine::TouchSet& touches) override;
    void onTouchesMoved(const engine::TouchSet& touches) override;
    void onTouchesEnded(const engine::TouchSet& touches) override;

    void nextBtnPressed() override;
    // Starts the room again, as the back key does in the other care scenes.
    void prevBtnPressed() override;
    void replayButtonCallback() override;

    void setContent();
    void createSprites();
    void setSpritesPositions();
    void addSprites();

    void startFeederMode();
    void startDiaperRemoveMode();
    void startTissueMode();
    void startDiaperApplyMode();
    void dummyToRunSequence();
    void showDiaperIndicator();
    void showDiaperApplyIndicator();
    void addProgressBar();
    void removeProgressBar();
    void isDone();
    void gotoNextScene();

private:
    // The steps in their order; `mode` holds one of them (0 before the first starts).
    enum Mode : int {
        kFeederMode = 3,
        kDiaperRemoveMode = 4,
        kTissueMode = 5,
        kDiaperApplyMode = 6,
    };
    enum class Grab { Grabbable, Held };

    engine::Sprite* toolOfMode() const;
    Grab& grabOf(const engine::Node* tool);
    bool stepDone() const;
    engine::Vec2 at(float fx, float fy) const;
    engine::Vec2 homeOf(const engine::Node* tool) const;
    // The touch in the body's space, moved left by half the diaper's width: where the
    // diaper's centre goes when the finger holds it by its right edge.
    engine::Vec2 diaperPoint(engine::Vec2 touchInBackground) const;
    void startStep(Mode newMode);
    void showHand(engine::Vec2 from, engine::Vec2 to);
    void startIdleAnimations();

    void feederMoved(engine::Vec2 touch);
    void diaperMoved(engine::Vec2 touch);
    void tissueMoved(engine::Vec2 touch);
    void newDiaperMoved(engine::Vec2 touch);
    void wipeDone();

    int mode = 0;
    bool feederDone = false;
    bool diaperRemoved = false;
    bool tissueDone = false;
    bool diaperApplied = false;
    bool loopSoundPlaying = false;
    Grab feederGrab = Grab::Grabbable;
    Grab dirtyDiaperGrab = Grab::Grabbable;
    Grab tissueGrab = Grab::Grabbable;
    Grab newDiaperGrab = Grab::Grabbable;
    Grab noGrab = Grab::Grabbable;

    engine::Sprite* body = nullptr;
    engine::Sprite* face = nullptr;
    engine::Sprite* lips = nullptr;
    engine::Sprite* blink = nullptr;
    engine::Sprite* leftArm = nullptr;
    engine::Sprite* rightArm = nullptr;
    engine::Sprite* leftLeg = nullptr;
    engine::Sprite* rightLeg = nullptr;
    engine::Sprite* dirtyDiaper = nullptr;
    engine::Sprite* cleanDiaper = nullptr;
    engine::Sprite* dirt = nullptr;
    engine::Sprite* wasteBin = nullptr;
    engine::Sprite* tray = nullptr;
    engine::Sprite* feeder = nullptr;
    engine::Sprite* tissueBox = nullptr;
    engine::Sprite* tissue = nullptr;
    engine::Sprite* newDiaperButton = nullptr;
    engine::ColorLayer* diaperZone = nullptr;

    RubProgressBar m_progress;
};
