/*
 * Builds a scrolling column of item buttons inside a sliding grid picture and turns a tapped
 * button back into a catalogue index. The calls depend on each other: the grid must be set before
 * the scroll view can be made, and the view must exist before the buttons, the scrolling or the
 * fly-in do anything; a call made too early returns quietly. The button array keeps the order of
 * the catalogue, which is what lets a button's place in it serve as the item's index.
 */
#include "scenes/ItemPicker.h"

#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/actions/EaseBack.h"
#include "engine/actions/Move.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"
#include "items/BaseItem.h"

using namespace engine;

ItemPicker::ItemPicker() : m_buttons(Array::create()) {}

void ItemPicker::setVerticalGridStructure(Vec2 target, std::function<void()> arrived) {
    if (!m_grid) return;
    // The slide is started before the view is made, so `arrived` is still called when no view
    // could be created.
    m_grid->runAction(
        Sequence::create(EaseBackInOut::create(MoveTo::create(1.0f, target)), CallFunc::create(std::move(arrived))));

    const Size grid = m_grid->getContentSize();
    ScrollView* view = ScrollView::create(Size(grid.width * 0.9f, grid.height * 0.8f));
    if (!view) return;
    // Nothing reads an earlier list once a new one is made, so it goes.
    if (m_scrollView) m_scrollView->removeFromParentAndCleanup(true);
    m_scrollView = view;
    // The old menu sat in the container of the view just removed, so its pointer is dropped too.
    m_menu = nullptr;
    view->setPosition(grid.width * 0.05f, grid.height * 0.07f);
    view->updateInset();
    view->setDirection(ScrollView::Direction::Vertical);
    view->setBounceable(true);
    m_grid->addChild(view);
}

void ItemPicker::actionCallbackVerticalGridBackground() {
    if (!m_scrollView) return;
    const float height = m_scrollView->getContainer()->getContentSize().height;
    // A container 650 high is scrolled to -390.
    m_scrollView->setContentOffsetInDuration(Vec2(0, -0.6f * height), 0.4f);
}

void ItemPicker::populateVerticalScrollView(Array* items, TapCallback onTap) {
    m_items = items;
    if (!m_scrollView || !m_grid || !items || items->empty()) return;
    const std::size_t n = items->count();

    // Rows are measured on the third item; every catalogue holds at least three.
    float h = 0;
    if (auto* sample = items->at<BaseItem>(n > 2 ? 2 : n - 1)) {
        const std::string picture = sample->getGridImageName()->text();
        if (MenuItemSprite* probe = MenuItemImage::create(picture, MenuItem::Callback()))
            h = probe->getContentSize().height;
    }
    const Size grid = m_grid->getContentSize();
    m_scrollView->setContentSize(Size(grid.width, h * 1.3f * float(n)));
    const int x = int(grid.width * 0.5f);
    // With h = 100 and five items the content is 650 high and the buttons are placed at 600, 490,
    // 380, 270 and 160. The step is each button's own height times 1.1, so pictures of unequal
    // height keep their gaps.
    int y = int(h * 1.2f * float(n));

    m_buttons->removeAllObjects();
    std::vector<MenuItem*> buttons;
    for (Object* object : *items) {
        auto* item = dynamic_cast<BaseItem*>(object);
        const std::string picture = item ? item->getGridImageName()->text() : std::string();
        MenuItemSprite* button = MenuItemImage::create(picture, onTap);
        if (!button) {
            // A missing picture would shift every later index onto the wrong item.
            logLine("item picker: no picture " + picture);
            m_buttons->removeAllObjects();
            return;
        }
        button->setPosition(float(x), float(y));
        m_buttons->addObject(button);
        buttons.push_back(button);
        y = int(float(y) - 1.1f * button->getContentSize().height);
    }
    Menu* menu = Menu::createWithItems(buttons);
    if (!menu) return;
    menu->setPosition(0, 0);
    // The container is what scrolls; the menu rides in it.
    m_scrollView->getContainer()->addChild(menu);
    m_menu = menu;
    m_isBuilt = true;
}

void ItemPicker::flyIn() {
    if (!m_scrollView || !m_grid) return;
    Vec2 rest = m_scrollView->minContainerOffset();
    // With x at zero the list moves only vertically.
    rest.x = 0;
    m_scrollView->setContentOffset(Vec2(0, 1.3f * m_grid->getContentSize().height), false);
    m_scrollView->setContentOffsetInDuration(rest, 1.5f);
}

void ItemPicker::removeButtons() {
    if (!m_menu) return;
    // The buttons stay retained in m_buttons; only the menu goes, and the cleared pointer makes a
    // second call do nothing.
    m_menu->removeAllChildren(true);
    m_menu->removeFromParentAndCleanup(true);
    m_menu = nullptr;
}

int ItemPicker::indexOfTappedButton(Object* sender) const {
    auto* button = dynamic_cast<Node*>(sender);
    if (!button || !m_scrollView || !m_scrollView->isNodeVisible(button)) return -1;
    if (!m_buttons->containsObject(button)) return -1;
    const std::size_t i = m_buttons->indexOfObject(button);
    if (i >= m_buttons->count()) return -1;
    return int(i);
}
