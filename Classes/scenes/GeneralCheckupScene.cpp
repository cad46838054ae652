#include "scenes/GeneralCheckupScene.h"

#include "engine/base/Object.h"
#include "engine/scene/Scene.h"

GeneralCheckupScene* GeneralCheckupScene::create() { return engine::createAutoreleased<GeneralCheckupScene>(); }

engine::Scene* GeneralCheckupScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (GeneralCheckupScene* layer = create()) scene->addChild(layer);
    return scene;
}
