// The item picker of the feeding and dress-up scenes: a grid picture that slides onto the
// screen with a vertical scroll view inside it, filled with one button per catalogue item.
// The scene owns the picker as a member, adds the grid to its background and routes the
// buttons' taps back through indexOfTappedButton(), which filters out taps that must not
// count. Nodes belong to the scene graph; the picker keeps plain pointers into it and
// retains only its array of buttons.
#pragma once

#include <functional>

#include "engine/base/Array.h"
#include "engine/base/Geometry.h"
#include "engine/base/Object.h"

namespace engine {
class Menu;
class ScrollView;
class Sprite;
}  // namespace engine

class ItemPicker {
public:
    using TapCallback = std::function<void(engine::Object* sender)>;

    ItemPicker();

    // The grid picture that holds the list; the scene places it and adds it to its background.
    void setGrid(engine::Sprite* grid) { m_grid = grid; }
    engine::Sprite* getGrid() const { return m_grid; }

    // Slides the grid to `target` (1 s, easing back at both ends) and calls `arrived` when it
    // gets there; puts a new, empty scroll view into the grid in place of any earlier one.
    void setVerticalGridStructure(engine::Vec2 target, std::function<void()> arrived);
    // What the grid's arrival does to the list: scrolls it to 0.6 of its height in 0.4 s.
    void actionCallbackVerticalGridBackground();
    // One button per item of `items` (a catalogue, not retained), top to bottom in order.
    void populateVerticalScrollView(engine::Array* items, TapCallback onTap);
    // Pushes the list above the view and scrolls it down to rest at its top in 1.5 s.
    void flyIn();
    // Empties the picker menu and takes it out of the scroll view.
    void removeButtons();

    // The index of a tapped button that is inside the visible part of the list and is one of
    // the picker's buttons; -1 for any other sender.
    int indexOfTappedButton(engine::Object* sender) const;

    bool isBuilt() const { return m_isBuilt; }
    engine::ScrollView* getScrollView() const { return m_scrollView; }
    engine::Menu* getMenu() const { return m_menu; }
    engine::Array* getButtons() const { return m_buttons.get(); }
    engine::Array* getItems() const { return m_items; }

private:
    engine::Sprite* m_grid = nullptr;
    engine::ScrollView* m_scrollView = nullptr;
    engine::Menu* m_menu = nullptr;
    engine::Retained<engine::Array> m_buttons;
    engine::Array* m_items = nullptr;
    bool m_isBuilt = false;
};
