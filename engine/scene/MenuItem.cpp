/*
 * Keeps the enabled and selected flags of a menu's buttons and makes their look follow them. The
 * base item stores the flags and the callback that activate() runs. The sprite and label items
 * override the setters that affect their look, call the base first and then adjust their child
 * nodes, so the flags are current when the look is worked out. Pictures and label are plain
 * pointers, kept alive by the retain that addChild takes.
 */
#include "engine/scene/MenuItem.h"

namespace engine {

// MenuItem ------------------------------------------------------------------------------

bool MenuItem::init() { return initWithCallback(nullptr); }

// The item draws nothing itself, so its opacity shows only because it cascades to the child
// pictures or label.
bool MenuItem::initWithCallback(Callback callback) {
    if (!Node::init()) return false;
    setCascadeOpacityEnabled(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    callback_ = std::move(callback);
    return true;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The callback may remove this item or replace it: keep both alive for the call.
    Retained<MenuItem> keep(this);
    const Callback callback = callback_;
    callback(this);
}

void MenuItem::selected() { selected_ = true; }
void MenuItem::unselected() { selected_ = false; }
void MenuItem::setEnabled(bool enabled) { enabled_ = enabled; }

// MenuItemSprite -------------------------------------------------------------------------

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Callback callback) {
    return create(normal, selected, nullptr, std::move(callback));
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Callback callback) {
    return createAutoreleased<MenuItemSprite>(normal, selected, disabled, std::move(callback));
}

// One node cannot serve as two pictures: once set as the normal one it has a parent, so the later
// setter refuses it and that state falls back to the normal picture.
bool MenuItemSprite::init(Node* normal, Node* selected, Node* disabled, Callback callback) {
    if (!normal || !initWithCallback(std::move(callback))) return false;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

// A null image empties the slot. The old picture is removed with cleanup, which drops the item's
// hold on it.
void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
    if (image == slot) return;
    if (image && image->getParent()) return;  // a picture belongs to one item
    if (slot) removeChild(slot, true);
    slot = image;
    if (image) {
        // The picture covers the item's box exactly.
        image->setAnchorPoint(Vec2(0, 0));
        image->setPosition(0, 0);
        addChild(image);
    }
    updateImages();
}

void MenuItemSprite::setNormalImage(Node* image) {
    if (!image) return;
    replaceImage(normal_, image);
    setContentSize(image->getContentSize());
}

void MenuItemSprite::setSelectedImage(Node* image) { replaceImage(selectedImage_, image); }
void MenuItemSprite::setDisabledImage(Node* image) { replaceImage(disabled_, image); }

// Disabled wins over selected: an item that is both shows the disabled picture, or the normal one
// if there is none, never the selected one.
void MenuItemSprite::updateImages() {
    Node* shown = normal_;
    if (!isEnabled() && disabled_) shown = disabled_;
    else if (isEnabled() && isSelected() && selectedImage_) shown = selectedImage_;
    for (Node* image : {normal_, selectedImage_, disabled_})
        if (image) image->setVisible(image == shown);
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImages();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImages();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImages();
}

// MenuItemLabel ----------------------------------------------------------------------------

MenuItemLabel* MenuItemLabel::create(Label* label, Callback callback) {
    return createAutoreleased<MenuItemLabel>(label, std::move(callback));
}

bool MenuItemLabel::init(Label* label, Callback callback) {
    if (!label || label->getParent() || !initWithCallback(std::move(callback))) return false;
    label_ = label;
    color_ = label->getColor();
    label->setAnchorPoint(Vec2(0, 0));
    label->setPosition(0, 0);
    addChild(label);
    setContentSize(label->getContentSize());
    return true;
}

// The item is anchored at its centre, so new text grows to both sides: going from 100 to 140 wide
// moves the left edge 20 further left at scale 1.
void MenuItemLabel::setString(const std::string& text) {
    label_->setString(text);
    setContentSize(label_->getContentSize());
}

void MenuItemLabel::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    label_->setColor(enabled ? color_ : kDisabledColor);
}

// On a disabled item the colour is only remembered; the label stays grey until setEnabled(true)
// applies it.
void MenuItemLabel::setColor(Color3B color) {
    MenuItem::setColor(color);
    color_ = color;
    if (isEnabled()) label_->setColor(color);
}

}  // namespace engine
