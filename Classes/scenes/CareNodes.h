// Small helpers the care scenes share for building and hit-testing their sprites.
#pragma once

#include <string>

#include "engine/base/Geometry.h"

namespace engine {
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

// The newborn's idle life: the arms swing every few seconds and the eyes blink.
void startBabyIdleAnimations(engine::Node* leftArm, engine::Node* rightArm, engine::Node* blink);

}  // namespace care
