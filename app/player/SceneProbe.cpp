/*
 * Answers questions about the live scene graph by walking it afresh on each call, keeping no state
 * or node pointers between calls. Searches by picture alone start from the settled scene, so they
 * find nothing during a transition; the searches that take a root work on whatever tree they are
 * given. Visibility and tap checks build on the conversion from node space to window pixels, which
 * goes through the director's view.
 */
#include "SceneProbe.h"

#include "SceneCatalog.h"
#include "engine/common/Texture.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "privacy/WayOutGate.h"
#include "scenes/BaseScene.h"

using namespace engine;

namespace SceneProbe {

namespace {

void collect(Node* node, const std::string& picture, bool prefix, std::vector<Node*>& out) {
    // A hidden or zero-scaled node hides its whole subtree, so the walk can stop here. A node
    // merely outside the window does not stop it, since a child may still lie inside.
    if (!node->isVisible() || node->getScaleX() == 0 || node->getScaleY() == 0) return;
    const std::string key = pictureOf(node);
    // rfind from position 0 tests only the beginning: as a prefix, "ui/btn" matches
    // "ui/btn_ok.png" but not "old/ui/btn.png".
    if (!key.empty() && (prefix ? key.rfind(picture, 0) == 0 : key == picture) && isShown(node)) out.push_back(node);
    for (Node* child : node->getChildren()) collect(child, picture, prefix, out);
}

}  // namespace

Scene* settledScene() {
    const Director& d = Director::shared();
    Scene* scene = d.getRunningScene();
    // A queued next scene counts as unsettled too, because the running one is about to be
    // replaced.
    if (!scene || scene->isTransition() || d.getNextScene()) return nullptr;
    return scene;
}

std::string settledSceneName() {
    Scene* scene = settledScene();
    return scene ? SceneCatalog::nameOf(scene) : std::string();
}

bool sceneTakesTouches() {
    BaseScene* layer = gameLayer(settledScene());
    return layer && layer->isTouchEnabled();
}

BaseScene* gameLayer(const Scene* scene) {
    if (!scene) return nullptr;
    for (Node* child : scene->getChildren()) {
        if (auto* layer = dynamic_cast<BaseScene*>(child)) return layer;
    }
    return nullptr;
}

Sprite* backgroundOf(const BaseScene* layer) {
    if (!layer) return nullptr;
    for (Node* child : layer->getChildren()) {
        if (auto* sprite = dynamic_cast<Sprite*>(child)) return sprite;
    }
    return nullptr;
}

std::vector<Node*> nodesUnder(Node* root) {
    std::vector<Node*> out;
    if (!root) return out;
    out.push_back(root);
    for (Node* child : root->getChildren()) {
        std::vector<Node*> below = nodesUnder(child);
        out.insert(out.end(), below.begin(), below.end());
    }
    return out;
}

std::vector<Sprite*> spritesShowing(Node* root, const std::string& picture) {
    std::vector<Sprite*> out;
    for (Node* node : nodesUnder(root)) {
        if (pictureOf(node) == picture) out.push_back(static_cast<Sprite*>(node));
    }
    return out;
}

MenuItemSprite* itemShowing(Node* root, const std::string& picture) {
    for (Node* node : nodesUnder(root)) {
        auto* item = dynamic_cast<MenuItemSprite*>(node);
        if (item && pictureOf(item->getNormalImage()) == picture) return item;
    }
    return nullptr;
}

std::vector<Node*> byPicture(const std::string& picture, bool prefix) {
    std::vector<Node*> out;
    if (Scene* scene = settledScene()) collect(scene, picture, prefix, out);
    return out;
}

Node* firstByPicture(const std::string& picture) {
    const std::vector<Node*> found = byPicture(picture);
    return found.empty() ? nullptr : found.front();
}

std::string pictureOf(const Node* node) {
    const auto* sprite = dynamic_cast<const Sprite*>(node);
    return sprite && sprite->getTexture() ? sprite->getTexture()->getKey() : std::string();
}

bool isShown(const Node* node) {
    if (!node || !node->isRunning()) return false;
    for (const Node* n = node; n; n = n->getParent()) {
        if (!n->isVisible() || n->getScaleX() == 0 || n->getScaleY() == 0) return false;
    }
    const Vec2 c = screenCentre(node);
    const Size w = windowSize();
    // The edges count as inside: in a 768 x 1024 window a centre at x = 768 is shown, one at x =
    // 769 is not. A node partly on screen with its centre outside is not shown.
    return c.x >= 0 && c.y >= 0 && c.x <= w.width && c.y <= w.height;
}

bool isTappable(const Node* node) {
    if (!isShown(node)) return false;
    // While the parental gate is up its cover takes every touch but the gate's own.
    if (const WayOutGate* cover = WayOutGate::shown()) {
        // Climbs until it meets the cover; running past the root leaves n null, which means the
        // node lies outside the gate.
        const Node* n = node;
        while (n && n != cover) n = n->getParent();
        if (!n) return false;
    }
    // The nearest enclosing menu item decides, so a picture or label inside a button answers for
    // that button. An item whose parent is not a Menu has only its own enabled flag to pass.
    for (const Node* n = node; n; n = n->getParent()) {
        if (const auto* item = dynamic_cast<const MenuItem*>(n)) {
            if (!item->isEnabled()) return false;
            const auto* menu = dynamic_cast<const Menu*>(item->getParent());
            return !menu || (menu->isEnabled() && menu->isTouchEnabled());
        }
    }
    return true;
}

MenuItem* itemLabelled(Node* root, const std::string& caption) {
    for (Node* node : nodesUnder(root)) {
        auto* item = dynamic_cast<MenuItem*>(node);
        if (!item) continue;
        // The label may sit at any depth inside the item, and its text must equal the caption
        // exactly.
        for (Node* part : nodesUnder(item)) {
            const auto* label = dynamic_cast<const Label*>(part);
            if (label && label->getString() == caption) return item;
        }
    }
    return nullptr;
}

Vec2 screenOf(const Node* node, Vec2 local) {
    const Vec2 world = node->convertToWorldSpace(local);
    GLView* view = Director::shared().getGLView();
    // Without a view, world coordinates come back unconverted.
    return view ? view->toScreen(world) : world;
}

Vec2 screenCentre(const Node* node) {
    const Size s = node->getContentSize();
    return screenOf(node, Vec2(s.width / 2, s.height / 2));
}

Vec2 screenAtBackground(float fx, float fy) {
    const Node* background = backgroundOf(gameLayer(settledScene()));
    if (!background || background->getContentSize().width <= 0) {
        const Size w = windowSize();
        return Vec2(fx * w.width, fy * w.height);
    }
    const Size s = background->getContentSize();
    // Fractions count down from the top while node space counts up from the bottom, hence the
    // flip: on a 768 x 1024 background (0.25, 0.25) becomes local (192, 768). The window fallback
    // above needs no flip, as its y already runs down.
    return screenOf(background, Vec2(fx * s.width, (1 - fy) * s.height));
}

Size windowSize() {
    GLView* view = Director::shared().getGLView();
    return view ? view->getFrameSize() : Size();
}

}  // namespace SceneProbe
