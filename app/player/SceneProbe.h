// What a driver outside the game can read off the screen: the running scene's class name,
// its nodes found by name or by picture, whether a node is on show, and where a node (or a
// point of the scene's background) is in window pixels from the top-left corner, as a
// finger would touch it. Reads only; never calls into the game's callbacks.
//
// A node is "shown" when it and all its ancestors are visible with a non-zero scale and its
// centre lies inside the window; pictures are matched against sprites' texture keys (a
// menu item of pictures shows its normal image's). Main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace SceneProbe {

// The running scene once no transition runs and none is pending; null otherwise.
engine::Scene* settledScene();
// The class name of the settled scene (see SceneCatalog::nameOf); empty while changing.
std::string settledSceneName();
// True while the settled scene's game layer takes touches.
bool sceneTakesTouches();

// The first node of the settled scene with that name, or null.
engine::Node* byName(const std::string& name);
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
