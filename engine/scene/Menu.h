// A layer of menu items that answers taps: a targeted touch handler at menu priority
// (ahead of the scene's own handlers) that swallows the touches it claims.
//
// A touch that begins on an enabled, visible item (the menu and all its ancestors
// visible, none of them nor the item scaled to nothing) selects it; moving selects the
// item under the finger; releasing fires the item still under the finger. A touch
// elsewhere is left to others. One touch at a time.
//
// A menu inside a scroll view shares the touches it claims with the nearest such view:
// the view sees the same touch begin, move and end, and once the view takes it as a drag
// (past its threshold) the menu lets go of the item and fires nothing, as touch lists on
// phones do; a touch that stays put is still a tap.
// Like every layer the menu's bottom-left corner sits at its position, which starts at
// the window centre; the game usually places menus at (0, 0). Main thread only.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"

namespace engine {

class ScrollView;

class Menu : public Layer {
public:
    static constexpr int kHandlerPriority = -128;

    static Menu* create();
    // Null items are skipped.
    static Menu* create(std::initializer_list<MenuItem*> items);
    static Menu* createWithItems(const std::vector<MenuItem*>& items);
    bool init() override;
    bool initWithItems(const std::vector<MenuItem*>& items);

    // A disabled menu claims no touch and fires nothing.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    // Stacks the items about the menu's origin, first item on top / on the left.
    void alignItemsVertically(float padding = 5);
    void alignItemsHorizontally(float padding = 5);

    // The item the finger is on, while a touch is in progress.
    MenuItem* getSelectedItem() const { return selected_.get(); }

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void onExit() override;

private:
    std::vector<MenuItem*> items() const;
    MenuItem* itemForTouch(const Touch* touch) const;
    bool isShownOnScreen() const;
    bool isInsideScrollViews(Vec2 world) const;
    ScrollView* enclosingScrollView() const;
    void select(MenuItem* item);
    void finishTouch();

    bool enabled_ = true;
    bool tracking_ = false;
    int touchId_ = -1;
    Retained<MenuItem> selected_;
    // The scroll view sharing the touch in progress (an ancestor, so alive while it is).
    ScrollView* sharedWith_ = nullptr;
    bool draggedAway_ = false;
};

}  // namespace engine
