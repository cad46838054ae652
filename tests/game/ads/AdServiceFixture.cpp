/*
 * Brings the ad service to its starting state, emptying the journal and log last so that launch
 * calls do not count, and builds the calls expected when Chartboost starts and caches.
 */
#include "AdServiceFixture.h"

#include "ads/VandoAdServiceX.h"
#include "core/GameManager.h"
#include "engine/scene/Scene.h"

std::vector<std::string> chartboostCache(const char* location) {
    std::vector<std::string> calls = kChartboostStart;
    calls.push_back(std::string("cacheInterstitial(") + location + ")");
    return calls;
}

void AdServiceFixture::SetUp() {
    EngineFixture::SetUp();
    ads = VandoAdServiceX::sharedVandoAdServiceX();
    runScene(engine::Scene::create());
    GameManager::sharedGameManager();  // its first-session event is not the ads'
    ads->VAS_Initialize();
    journal.take();
    journal.takeLog();
}
