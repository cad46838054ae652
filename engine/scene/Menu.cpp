#include "engine/scene/Menu.h"

#include "engine/common/Screen.h"
#include "engine/scene/ScrollView.h"

namespace engine {

Menu* Menu::create() { return createWithItems({}); }

Menu* Menu::create(std::initializer_list<MenuItem*> items) { return createWithItems(std::vector<MenuItem*>(items)); }

Menu* Menu::createWithItems(const std::vector<MenuItem*>& items) {
    auto* menu = new Menu();
    if (!menu->initWithItems(items)) {
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

bool Menu::init() { return initWithItems({}); }

bool Menu::initWithItems(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    setCascadeOpacityEnabled(true);
    const Size win = Screen::current().getWinSize();
    setPosition(win.width / 2, win.height / 2);
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(kHandlerPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    int z = 0;
    for (MenuItem* item : items)
        if (item) addChild(item, z++);
    return true;
}

void Menu::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled && tracking_) {
        if (selected_) selected_->unselected();
        selected_.reset();
    }
}

std::vector<MenuItem*> Menu::items() const {
    std::vector<MenuItem*> found;
    for (Node* child : getChildren())
        if (auto* item = dynamic_cast<MenuItem*>(child)) found.push_back(item);
    return found;
}

bool Menu::isShownOnScreen() const {
    for (const Node* node = this; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

bool Menu::isInsideScrollViews(Vec2 world) const {
    // A menu scrolled inside a view is seen only through it: the parts scrolled out of
    // the view are clipped away, and a finger there is not on them.
    for (const Node* node = getParent(); node; node = node->getParent())
        if (const auto* view = dynamic_cast<const ScrollView*>(node))
            if (!view->viewRectInWorld().containsPoint(world)) return false;
    return true;
}

ScrollView* Menu::enclosingScrollView() const {
    for (Node* node = getParent(); node; node = node->getParent())
        if (auto* view = dynamic_cast<ScrollView*>(node)) return view;
    return nullptr;
}

MenuItem* Menu::itemForTouch(const Touch* touch) const {
    if (!enabled_ || !isShownOnScreen() || !isInsideScrollViews(touch->getLocation())) return nullptr;
    // A menu shrunk to nothing (a dismissed popup at scale 0) is under no finger.
    const std::optional<Vec2> local = pointInNodeSpace(touch->getLocation());
    if (!local) return nullptr;
    const std::vector<MenuItem*> candidates = items();
    // Last drawn is on top, so it gets the finger first.
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
        MenuItem* item = *it;
        // A collapsed item's box is a line or a point, which its edges would still contain.
        if (item->isVisible() && item->isEnabled() && !item->isCollapsed() && item->rect().containsPoint(*local))
            return item;
    }
    return nullptr;
}

void Menu::select(MenuItem* item) {
    if (item == selected_.get()) return;
    if (selected_) selected_->unselected();
    selected_.reset(item);
    if (item) item->selected();
}

bool Menu::onTouchBegan(Touch* touch) {
    if (tracking_ || !isRunning()) return false;
    MenuItem* item = itemForTouch(touch);
    if (!item) return false;
    tracking_ = true;
    touchId_ = touch->getId();
    draggedAway_ = false;
    ScrollView* view = enclosingScrollView();
    sharedWith_ = view && view->onTouchBegan(touch) ? view : nullptr;
    select(item);
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (!tracking_ || touch->getId() != touchId_) return;
    if (sharedWith_) {
        sharedWith_->onTouchMoved(touch);
        if (sharedWith_->isDragging()) draggedAway_ = true;
    }
    select(draggedAway_ ? nullptr : itemForTouch(touch));
}

void Menu::onTouchEnded(Touch* touch) {
    if (!tracking_ || touch->getId() != touchId_) return;
    if (sharedWith_) sharedWith_->onTouchEnded(touch);
    Retained<MenuItem> item = selected_;
    const bool stillOnIt = !draggedAway_ && item && itemForTouch(touch) == item.get();
    finishTouch();
    // Last: the callback may remove this menu or replace the scene.
    if (stillOnIt) item->activate();
}

void Menu::onTouchCancelled(Touch* touch) {
    if (!tracking_ || touch->getId() != touchId_) return;
    if (sharedWith_) sharedWith_->onTouchCancelled(touch);
    finishTouch();
}

void Menu::finishTouch() {
    // A menu that goes while its touch is shared ends the view's part of it too, or the
    // view would wait for an end that never comes.
    if (sharedWith_) sharedWith_->cancelTouch();
    sharedWith_ = nullptr;
    draggedAway_ = false;
    select(nullptr);
    tracking_ = false;
    touchId_ = -1;
}

void Menu::onExit() {
    // The dispatcher forgets this menu's touch, so its end will never come.
    if (tracking_) finishTouch();
    Layer::onExit();
}

void Menu::alignItemsVertically(float padding) {
    const std::vector<MenuItem*> list = items();
    float total = 0;
    for (MenuItem* item : list) total += item->getContentSize().height * item->getScaleY();
    if (!list.empty()) total += padding * static_cast<float>(list.size() - 1);
    float top = total / 2;
    for (MenuItem* item : list) {
        const float h = item->getContentSize().height * item->getScaleY();
        item->setPosition(0, top - h / 2);
        top -= h + padding;
    }
}

void Menu::alignItemsHorizontally(float padding) {
    const std::vector<MenuItem*> list = items();
    float total = 0;
    for (MenuItem* item : list) total += item->getContentSize().width * item->getScaleX();
    if (!list.empty()) total += padding * static_cast<float>(list.size() - 1);
    float left = -total / 2;
    for (MenuItem* item : list) {
        const float w = item->getContentSize().width * item->getScaleX();
        item->setPosition(left + w / 2, 0);
        left += w + padding;
    }
}

}  // namespace engine
