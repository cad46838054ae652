// The labour room: the child taps breathe and push in strict turns; each tap raises that
// side's bar by 15 and changes the mother's face. When both bars show full, the next
// button swings in and leads to the map. Entering raises the progress stage to 4.
//
// The bars' totals are not clamped (seven taps make 105); the bars themselves show at
// most 100, and the end check reads what they show at the moment of a tap.
#pragma once

#include "scenes/BaseScene.h"

namespace engine {
class ProgressBar;
class Sprite;
}  // namespace engine

class PushBreatheScene : public BaseScene {
public:
    static PushBreatheScene* create();
    static engine::Scene* scene();

    bool init() override;
    void nextBtnPressed() override;
    void prevBtnPressed() override;

    void onTouchesBegan(const engine::TouchSet& touches) override;
    void onTouchesMoved(const engine::TouchSet& touches) override;
    void onTouchesEnded(const engine::TouchSet& touches) override;

    void setContent();
    void createSprites();
    void addProgressBarLeft();
    void addProgressBarRight();
    void setSpritesPositions();
    void setSpritesVisibilities();
    void addSprites();

    void breathButtonCallBack(engine::Object* sender);
    void pushButtonCallBack(engine::Object* sender);
    void showNextButton();

    int getTurn() const { return turn; }

private:
    int turn = 2;
    float pushTotal = 0;
    float breatheTotal = 0;

    engine::MenuItemSprite* pushButton = nullptr;
    engine::MenuItemSprite* breatheButton = nullptr;
    engine::Menu* buttonMenu = nullptr;
    engine::Sprite* pushBarBack = nullptr;
    engine::Sprite* pushBarTop = nullptr;
    engine::ProgressBar* pushBar = nullptr;
    engine::Sprite* breatheBarBack = nullptr;
    engine::Sprite* breatheBarTop = nullptr;
    engine::ProgressBar* breatheBar = nullptr;
    engine::Sprite* expression = nullptr;
};
