// The feeding scene, the first care scene of the story: the mother wants a food (shown in
// a thought bubble), the child opens the item picker from the tray and taps the matching
// food; a wrong one makes her pout, the right one is eaten. After four foods the next
// arrow leads to the emergency call.
#pragma once

#include "engine/base/Object.h"
#include "scenes/BaseScene.h"
#include "scenes/ItemPicker.h"

namespace engine {
class Menu;
class MenuItemSprite;
class Scene;
class Sprite;
}  // namespace engine

class FoodScene : public BaseScene {
public:
    static FoodScene* create();
    static engine::Scene* scene();
    bool init() override;

    void nextBtnPressed() override;
    void replayButtonCallback() override;
    // The end of an undisturbed animation hands the tray back to the child.
    void enableTouches() override;

    // Callbacks of the menu items and actions.
    void foodButtonCallback();
    void careCrossButtonCallback();
    void menuItemCallback(engine::Object* sender);
    void actionCallbackVerticalGridBackground();
    void BlinkEffect();
    void generateFood();
    void playEatEffect();

    // Building steps. A missing picture leaves a gap; it never stops the scene.
    void setContent();
    void addCarePopUp();
    void setVerticalGridStructure();
    void populateVerticalScrollView(engine::Array* items);
    void playEatAnim();

private:
    static constexpr int kEatenToFinish = 4;

    int m_wantedFood = -1;
    int m_eatenCount = 0;
    bool m_isBlink = false;

    engine::Sprite* m_eye = nullptr;
    engine::Sprite* m_closedEye = nullptr;
    engine::Sprite* m_tray = nullptr;
    engine::Sprite* m_mouth = nullptr;
    engine::Sprite* m_thoughtBubble = nullptr;
    engine::Sprite* m_bubbleFood = nullptr;
    engine::Sprite* m_mouthFood = nullptr;
    engine::MenuItemSprite* m_trayButton = nullptr;
    engine::Menu* m_trayMenu = nullptr;
    engine::Sprite* m_carePopUp = nullptr;
    engine::MenuItemSprite* m_popupCrossButton = nullptr;
    engine::Menu* m_popupMenu = nullptr;
    ItemPicker m_picker;
};
