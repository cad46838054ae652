// What a driver outside the game can read off the screen, and the one way the player and
// the tests look into the game: the running scene's class name, its game layer and the
// background the layer is laid out on, its nodes found by the picture they show, whether
// a node is on show, and where a node (or a point of the scene's background) is in window
// pixels from the top-left corner, as a finger would touch it. Reads only; never calls
// into the game's callbacks, and needs nothing of the game but its scene graph.
//
// A node is "shown" when it and all its ancestors are visible with a non-zero scale and its
// centre lies inside the window; pictures are matched against sprites' texture keys (a
// menu item of pictures shows its normal image's). Main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"

class BaseScene;

namespace engine {
class MenuItem;
class MenuItemSprite;
class Node;
class Scene;
class Sprite;
}  // namespace engine

namespace SceneProbe {

// The running scene once no transition runs and none is pending; null otherwise.
engine::Scene* settledScene();
// The class name of the settled scene (see SceneCatalog::nameOf); empty while changing.
std::string settledSceneName();
// True while the settled scene's game layer takes touches.
bool sceneTakesTouches();

// The game layer a scene holds (every screen of the game is one), or null.
BaseScene* gameLayer(const engine::Scene* scene);
// The picture a game layer lays its screen out on: the layer's first sprite, which the
// scene base adds before anything else. Null for a layer without one.
engine::Sprite* backgroundOf(const BaseScene* layer);

// Every node under `root`, root included, depth first in drawing order; none for null.
std::vector<engine::Node*> nodesUnder(engine::Node* root);
// The sprites under `root` whose picture is `picture`, shown or not, in tree order.
std::vector<engine::Sprite*> spritesShowing(engine::Node* root, const std::string& picture);
// The first menu item under `root` whose normal image shows `picture`, or null.
engine::MenuItemSprite* itemShowing(engine::Node* root, const std::string& picture);
// The first menu item under `root` whose caption (a label it holds) reads `caption`, or null.
engine::MenuItem* itemLabelled(engine::Node* root, const std::string& caption);

// The shown sprites of the settled scene whose picture is `picture` (or, with `prefix`,
// starts with it), in tree order.
std::vector<engine::Node*> byPicture(const std::string& picture, bool prefix = false);
// The first shown sprite of that picture, or null.
engine::Node* firstByPicture(const std::string& picture);
// The picture a sprite shows; empty for other nodes.
std::string pictureOf(const engine::Node* node);

bool isShown(const engine::Node* node);
// Whether a touch at the node's centre reaches a menu item that takes it (the item and its
// menu enabled); true for nodes that are not menu items' pictures. False for everything
// under the parental gate's cover while it is up.
bool isTappable(const engine::Node* node);

// Window pixels, top-left origin, y down.
engine::Vec2 screenCentre(const engine::Node* node);
engine::Vec2 screenOf(const engine::Node* node, engine::Vec2 local);
// The point at fractions (fx from the left, fy from the top) of the settled scene's
// background, as laid out on a 768 x 1024 canvas; the window's fractions when the scene
// has no background.
engine::Vec2 screenAtBackground(float fx, float fy);
// The window's size in pixels.
engine::Size windowSize();

}  // namespace SceneProbe
