// The small animated game icon that the more-fun buttons of the main menu, the map and
// the dress-up ending carry: it cycles through four icon pictures, one second each, for
// as long as the button lives. The icon is a child of the button; main thread only.
#pragma once

#include "engine/base/Geometry.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

class MoreFunIcon {
public:
    // Adds the icon to `button` at `fraction` of the button's size, at z-order `z`; null
    // when its pictures are missing.
    static engine::Sprite* attachTo(engine::Node* button, engine::Vec2 fraction, int z = 0);
};
