/*
 * Sizes a scene to the window at initialisation, with a centred anchor that is ignored for
 * positioning.
 */
#include "engine/scene/Scene.h"

#include "engine/common/Screen.h"

namespace engine {

Scene* Scene::create() { return createAutoreleased<Scene>(); }

bool Scene::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Screen::current().getWinSize());
    return true;
}

}  // namespace engine
