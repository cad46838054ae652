#include "scenes/PushBreatheScene.h"

#include "engine/base/Object.h"
#include "engine/scene/Scene.h"

PushBreatheScene* PushBreatheScene::create() { return engine::createAutoreleased<PushBreatheScene>(); }

engine::Scene* PushBreatheScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (PushBreatheScene* layer = create()) scene->addChild(layer);
    return scene;
}
