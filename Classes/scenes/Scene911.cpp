#include "scenes/Scene911.h"

#include "engine/scene/Scene.h"

Scene911* Scene911::create() { return engine::createAutoreleased<Scene911>(); }

engine::Scene* Scene911::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (Scene911* layer = create()) scene->addChild(layer);
    return scene;
}
