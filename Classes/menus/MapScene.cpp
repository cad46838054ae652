#include "menus/MapScene.h"

#include "core/SoundManager.h"
#include "engine/base/Object.h"
#include "engine/scene/Scene.h"
#include "platform/GoogleAnalyticsX.h"

MapScene* MapScene::create() { return engine::createAutoreleased<MapScene>(); }

engine::Scene* MapScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (MapScene* layer = create()) scene->addChild(layer);
    return scene;
}

bool MapScene::init() {
    if (!BaseScene::init()) return false;
    GoogleAnalyticsX::GA_sendScreenMeasurement("MapScene");
    SoundManager::sharedSoundManager()->playMenuBackgroundMusic();
    setBackground("1_MapScene/bg.png");
    return true;
}
