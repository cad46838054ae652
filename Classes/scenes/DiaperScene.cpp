#include "scenes/DiaperScene.h"

#include "engine/base/Object.h"
#include "engine/scene/Scene.h"

DiaperScene* DiaperScene::create() { return engine::createAutoreleased<DiaperScene>(); }

engine::Scene* DiaperScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (DiaperScene* layer = create()) scene->addChild(layer);
    return scene;
}
