// The clinic checkup: a blood-pressure machine whose stethoscope the child drags onto two
// pulsing marks (the mother's heart, the baby's), each filling a heartbeat bar in 4 s,
// and an ultrasound screen dragged over the belly that shows the baby through a hole in
// the room picture, with a popup that asks boy or girl and sets the baby's gender.
// Once the check is done, the ultrasound used and the guess made, the next close of the
// ultrasound shows the next button, which leads to the map. Entering raises the
// progress stage to 3.
//
// The room is not a node of the scene: it is drawn into a render texture, and the
// ultrasound screen over it with the blend (source alpha, zero), so the screen's clear
// middle becomes a hole through which the baby below shows.
#pragma once

#include "engine/base/Object.h"
#include "scenes/BaseScene.h"

namespace engine {
class ColorLayer;
class ProgressBar;
class RenderTexture;
class Sprite;
}  // namespace engine

class GeneralCheckupScene : public BaseScene {
public:
    static GeneralCheckupScene* create();
    static engine::Scene* scene();
    ~GeneralCheckupScene() override;

    bool init() override;
    void nextBtnPressed() override;
    void prevBtnPressed() override;
    void replayButtonCallback() override;

    void onTouchesBegan(const engine::TouchSet& touches) override;
    void onTouchesMoved(const engine::TouchSet& touches) override;
    void onTouchesEnded(const engine::TouchSet& touches) override;

    void setContent();
    void createSprites();
    void setSpritesPositions();
    void addSprites();
    void setRenderContent();

    void startHeartBeatMode();
    void startUltraSoundMode();
    void dummyToRunSequence();
    void updateRenderTexture();
    void addGuessPopUp();
    void girlButtonCallback();
    void boyButtonCallback();
    void crossButtonCallback();
    void removeBpMachineCallFunc();
    void addProgressBar();
    void addProgressBarChild();

    int getMode() const { return m_mode; }

private:
    void touchBeganOnUltrasoundButton();
    void touchBeganOnBpButton();
    void moveStethoscope(engine::Vec2 touchInBackground);
    void startBeatBar(engine::ProgressBar*& bar, bool& ownFlag, bool otherFlag, const char* picture,
                      engine::Vec2 fraction);
    void guessMade(int gender, const char* face);
    void hop(engine::Node* button);

    int m_mode = 4;
    bool m_isGuessMade = false;
    bool m_isMomBeatDone = false;
    bool m_isBabyBeatDone = false;
    bool m_isBpCheckDone = false;
    bool m_isUltrasoundDone = false;
    engine::Vec2 m_dragOffset;
    engine::ProgressBar* m_momBeatBar = nullptr;
    engine::ProgressBar* m_babyBeatBar = nullptr;

    engine::Sprite* m_babyBody = nullptr;
    engine::Sprite* m_babyArm = nullptr;
    engine::Sprite* m_babyFace = nullptr;
    engine::RenderTexture* m_renderTexture = nullptr;
    engine::Sprite* m_momTicker = nullptr;
    engine::Sprite* m_babyTicker = nullptr;
    engine::Sprite* m_ultrasoundFrame = nullptr;
    engine::MenuItemSprite* m_ultrasoundCloseButton = nullptr;
    engine::Sprite* m_table = nullptr;
    engine::Sprite* m_bpButton = nullptr;
    engine::Sprite* m_ultrasoundButton = nullptr;
    engine::Sprite* m_bpMachine = nullptr;
    engine::Sprite* m_momHeart = nullptr;
    engine::Sprite* m_babyHeart = nullptr;
    engine::Sprite* m_stethoscope = nullptr;
    engine::ColorLayer* m_stethoscopeTip = nullptr;
    engine::Sprite* m_guessPopup = nullptr;
    engine::MenuItemSprite* m_girlButton = nullptr;
    engine::MenuItemSprite* m_boyButton = nullptr;
    // Drawn only into the render texture, never added to the scene.
    engine::Retained<engine::Sprite> m_roomPicture;
    engine::Retained<engine::Sprite> m_frontScreen;
};
