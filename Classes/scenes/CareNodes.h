// Small helpers the care scenes share for building, hit-testing and hinting their sprites.
// They work on nodes of the caller's scene graph and keep nothing; main thread only.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class Action;
class Node;
class Sprite;
}  // namespace engine

namespace care {

// A sprite of the picture; an empty sprite when the picture is missing, so that a missing
// resource leaves a gap in the scene instead of stopping it.
engine::Sprite* spriteOrGap(const std::string& path);

// The bounding box of `node` in the space of `space`: the box's origin is carried through
// the node's parent to the world and back into `space`; its size stays as it is.
engine::Rect boxIn(const engine::Node* node, const engine::Node* space);

// The hint that shows the child which tool is due (a hop or a pulse, run for ever). A new
// hint replaces the one running on the tool instead of stacking on it: a hop started while
// an earlier one has lifted the tool would take that lifted spot as its base, and the tool
// would creep away from its place.
void runHint(engine::Node* tool, engine::Action* hint);
void stopHint(engine::Node* tool);
// Sends a released tool home in `seconds`, then calls `arrived` (which restarts the hint).
// The hint stops during the glide and a new glide replaces one still running, so the tool
// lands exactly at home before its next hint begins.
void glideHome(engine::Node* tool, engine::Vec2 home, float seconds, std::function<void()> arrived);

// The newborn's idle life: the arms swing every few seconds and the eyes blink.
void startBabyIdleAnimations(engine::Node* leftArm, engine::Node* rightArm, engine::Node* blink);

}  // namespace care
