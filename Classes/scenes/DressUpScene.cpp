#include "scenes/DressUpScene.h"

#include "engine/base/Object.h"
#include "engine/scene/Scene.h"

DressUpScene* DressUpScene::create() { return engine::createAutoreleased<DressUpScene>(); }

engine::Scene* DressUpScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (DressUpScene* layer = create()) scene->addChild(layer);
    return scene;
}
