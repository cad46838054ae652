// The dress-up scene, the last of the story, and its ending: the newborn (boy or girl as
// the game manager says) lies in a diaper; two buttons open the item picker with clothes
// or hair styles, and a tapped item goes on the baby at once. Every 8 s the baby starts to
// cry until the toy is tapped. With a dress and a hair style on, the next arrow leads to
// the ending: a photo frame spins in with a play-again and a more-games button.
#pragma once

#include <array>

#include "engine/base/Object.h"
#include "scenes/BaseScene.h"
#include "scenes/ItemPicker.h"

namespace engine {
class Menu;
class MenuItemSprite;
class Scene;
class Sprite;
}  // namespace engine

class DressUpScene : public BaseScene {
public:
    static DressUpScene* create();
    static engine::Scene* scene();
    bool init() override;

    void nextBtnPressed() override;
    void prevBtnPressed() override;
    void replayButtonCallback() override;

    // Callbacks of the buttons, the picker and the timers.
    void dressButtonCallback();
    void hairGirlButtonCallback();
    void hairBoyButtonCallback();
    void menuItemCallback(engine::Object* sender);
    void actionCallbackVerticalGridBackground();
    void toyClicked();
    void cry();
    void playAgainButtonCallback();
    void moreFunButtonCallback();

    // Building steps. A missing picture leaves a gap; it never stops the scene.
    void setContent();
    void createSprites();
    void setSpritesPositions();
    void addSprites();
    void setVerticalGridStructure();
    void populateVerticalScrollView(engine::Array* items);
    void playTearAnim();
    void endScene();

private:
    static constexpr std::size_t kTearsPerSide = 3;

    // The picker with `catalogue`, opened by `pressed`.
    void openPicker(engine::Array* catalogue, engine::MenuItemSprite* pressed);

    bool m_isDressChosen = false;
    bool m_isHairChosen = false;
    bool m_isCrying = false;
    bool m_isTearsRunning = false;
    int m_gender = 2;

    engine::Sprite* m_body = nullptr;
    engine::Sprite* m_face = nullptr;
    engine::Sprite* m_closedEyes = nullptr;
    engine::Sprite* m_lips = nullptr;
    engine::Sprite* m_leftArm = nullptr;
    engine::Sprite* m_rightArm = nullptr;
    engine::Sprite* m_leftLeg = nullptr;
    engine::Sprite* m_rightLeg = nullptr;
    engine::Sprite* m_diaper = nullptr;
    engine::Sprite* m_dress = nullptr;
    engine::Sprite* m_hair = nullptr;
    std::array<engine::Sprite*, kTearsPerSide> m_leftTears{};
    std::array<engine::Sprite*, kTearsPerSide> m_rightTears{};
    engine::Sprite* m_tray = nullptr;
    engine::MenuItemSprite* m_hairButton = nullptr;
    engine::MenuItemSprite* m_clothButton = nullptr;
    engine::Menu* m_buttonsMenu = nullptr;
    engine::MenuItemSprite* m_toy = nullptr;
    engine::Menu* m_toyMenu = nullptr;
    ItemPicker m_picker;
};
