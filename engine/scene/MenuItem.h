// Buttons of a menu. An item is a node (anchor at its centre) with an enabled flag, a
// selected state (the finger is on it) and a callback that its menu fires on release.
//
// MenuItemSprite shows one of three pictures (any nodes; the game passes sprites) by
// state: disabled, selected, normal, falling back to the normal one; its size is the
// normal picture's. MenuItemLabel wraps a label. MenuItemImage makes the pictures of a
// sprite item from files (in MenuItemImage.cpp, with the sprites).
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Label.h"
#include "engine/scene/Node.h"

namespace engine {

class MenuItem : public Node {
public:
    using Callback = std::function<void(Object* sender)>;

    bool init() override;
    bool initWithCallback(Callback callback);

    // Fires the callback when the item is enabled.
    virtual void activate();
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    // The item's box in its parent's (the menu's) space.
    Rect rect() const { return boundingBox(); }

private:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

class MenuItemSprite : public MenuItem {
public:
    // Null without a normal picture. Selected and disabled pictures may be null.
    static MenuItemSprite* create(Node* normal, Node* selected, Callback callback);
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, Callback callback);
    bool init(Node* normal, Node* selected, Node* disabled, Callback callback);
    bool init() override { return false; }

    // Swapping a picture keeps the state; the normal one also sets the item's size.
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return selectedImage_; }
    Node* getDisabledImage() const { return disabled_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    void replaceImage(Node*& slot, Node* image);
    void updateImages();

    Node* normal_ = nullptr;  // children of the item
    Node* selectedImage_ = nullptr;
    Node* disabled_ = nullptr;
};

class MenuItemImage : public MenuItemSprite {
public:
    // Null when the normal picture cannot be loaded; an empty or unloadable selected or
    // disabled path leaves that state showing the normal picture.
    static MenuItemImage* create(const std::string& normalPath, const std::string& selectedPath, Callback callback);
    static MenuItemImage* create(const std::string& normalPath, const std::string& selectedPath,
                                 const std::string& disabledPath, Callback callback);
    // One picture for both the normal and the selected state (a sprite of its own in each).
    static MenuItemImage* create(const std::string& path, Callback callback);
};

class MenuItemLabel : public MenuItem {
public:
    static constexpr Color3B kDisabledColor{126, 126, 126};

    // Null without a label.
    static MenuItemLabel* create(Label* label, Callback callback);
    bool init(Label* label, Callback callback);
    bool init() override { return false; }

    Label* getLabel() const { return label_; }
    // Changes the text; the item takes the label's new size.
    void setString(const std::string& text);
    void setEnabled(bool enabled) override;
    void setColor(Color3B color) override;

private:
    Label* label_ = nullptr;  // a child of the item
    Color3B color_;
};

}  // namespace engine
