// The small animated game icon that the more-fun buttons of the main menu and the map
// carry: it cycles through four icon pictures, one second each, for as long as the
// button lives.
#pragma once

#include "engine/base/Geometry.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

class MoreFunIcon {
public:
    // Adds the icon to `button` at `fraction` of the button's size; null when its
    // pictures are missing.
    static engine::Sprite* attachTo(engine::Node* button, engine::Vec2 fraction);
};
