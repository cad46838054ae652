// The town map, the hub of the story: five places, each a button to a care scene. A
// place opens once the progress stage reaches it (home always); until then it is drawn
// grey and a tap on it does nothing at all. The place names blink in two groups. Two
// seconds in, the map asks the ad mediation for an interstitial, "game_start" and
// "game_end" in turn over the run (for a children's audience the mediation service paces
// the shows, so most of these asks are held back). It has no heads-up display and no navigation
// buttons, so the back key closes the app.
#pragma once

#include "engine/base/Object.h"
#include "scenes/BaseScene.h"

class MapScene : public BaseScene {
public:
    // The progress stage at which each place opens.
    static constexpr int kClinicStage = 2;
    static constexpr int kLaborRoomStage = 3;
    static constexpr int kNurseryStage = 4;
    static constexpr int kBabyRoomStage = 5;

    MapScene();
    ~MapScene() override;
    static MapScene* create();
    // A new engine scene holding one new map.
    static engine::Scene* scene();
    bool init() override;

    void homeButtonClicked();
    void clinicButtonClicked();
    void laborRoomButtonClicked();
    void nurseryButtonClicked();
    void babyRoomButtonClicked();
    void gotoNextScene();
    void moreFunButtonCallback();
    void AdDelayCallback();
    void blinkText1();
    void blinkText2();

protected:
    void setContent();
    void addDecorationItems();
    void addMoreFunButton();
    // Leads to `next` when the stage has reached `stage`; silently nothing otherwise.
    void goToPlace(int stage, engine::Scene* (*next)());

    engine::Retained<engine::Scene> m_nextScene;  // until the fade takes it
    engine::Menu* m_placesMenu = nullptr;
    engine::MenuItemSprite* m_homePlace = nullptr;
    engine::MenuItemSprite* m_clinicPlace = nullptr;
    engine::MenuItemSprite* m_laborRoomPlace = nullptr;
    engine::MenuItemSprite* m_nurseryPlace = nullptr;
    engine::MenuItemSprite* m_babyRoomPlace = nullptr;
    engine::Sprite* m_homeText = nullptr;
    engine::Sprite* m_clinicText = nullptr;
    engine::Sprite* m_laborRoomText = nullptr;
    engine::Sprite* m_nurseryText = nullptr;
    engine::Sprite* m_babyRoomText = nullptr;
};
