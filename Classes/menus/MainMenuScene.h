// The title screen: a welcome voice and the menu music, and four buttons: play (to the
// map), more fun (the maker's other apps), rate us and the privacy notice. While the
// notice has not been accepted it opens by itself on every visit; a second session may
// ask for a rating by itself. The back key asks whether to quit; while that question is
// shown the four buttons take no taps. The screen carries no house icons banner. More
// fun and both ratings leave the app through WayOutGate (the parental gate when the game
// maker turns it on).
#pragma once

#include "scenes/BaseScene.h"

class VandoPrivacyPolicyX;

class MainMenuScene : public BaseScene {
public:
    static MainMenuScene* create();
    // A new engine scene holding one new main menu.
    static engine::Scene* scene();
    bool init() override;

    void keyBackClicked() override;
    void enableTouches() override;
    void disableTouches();

    void buttonPlayCallback();
    void buttonMoreFunCallback();
    void buttonRateUsCallback();
    void buttonPrivacyPolicyCallback();
    void ppxBtnCalled(engine::Object* sender);
    void showPrivacyPolicy();
    void AdsDelayCallback();
    void addPopup();
    void yesButtonCallback();
    void crossButtonCallback();

protected:
    void setContent();
    void addButtons();
    void closePrivacyPanel();

    engine::Menu* m_buttonMenu = nullptr;
    bool m_isQuitPopupShown = false;
    VandoPrivacyPolicyX* m_privacyPanel = nullptr;
    engine::Sprite* m_quitPopup = nullptr;
};
