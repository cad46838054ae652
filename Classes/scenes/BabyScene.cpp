#include "scenes/BabyScene.h"

#include "engine/base/Object.h"
#include "engine/scene/Scene.h"

BabyScene* BabyScene::create() { return engine::createAutoreleased<BabyScene>(); }

engine::Scene* BabyScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (BabyScene* layer = create()) scene->addChild(layer);
    return scene;
}
