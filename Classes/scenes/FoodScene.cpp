#include "scenes/FoodScene.h"

#include "engine/base/Object.h"
#include "engine/scene/Scene.h"

FoodScene* FoodScene::create() { return engine::createAutoreleased<FoodScene>(); }

engine::Scene* FoodScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (FoodScene* layer = create()) scene->addChild(layer);
    return scene;
}
