#include "launch/GameApplication.h"

#include "ads/AdPlacements.h"
#include "ads/ChildAudience.h"
#include "ads/VandoAdServiceX.h"
#include "core/SoundManager.h"
#include "crosspromo/CrossPromoX.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/services/FileUtils.h"
#include "engine/services/SettingsStore.h"
#include "menus/MainMenuScene.h"
#include "platform/GameSettings.h"
#include "platform/GoogleAnalyticsX.h"

using namespace engine;

GameApplication::GameApplication(LaunchConfig config) : config_(std::move(config)) {}

bool GameApplication::applicationDidFinishLaunching() {
    // Before anything reaches the ad side: every network must learn the audience first.
    ChildAudience::declare();
    FileUtils& files = FileUtils::shared();
    files.setResourceRoot(config_.resourceRoot);
    if (!config_.writablePath.empty()) files.setWritablePath(config_.writablePath);
    // Without a writable directory the settings live in memory for this run only.
    const std::string writable = files.getWritablePath();
    SettingsStore::shared().open(writable.empty() ? std::string() : writable + kSettingsFile);

    Director& director = Director::shared();
    // The renderer initialisation gave the director its view before running us.
    const Size frame = director.getGLView() ? director.getGLView()->getFrameSize() : Size();
    if (frame.height > 0) director.setContentScaleFactor(1024.0f / frame.height);

    GoogleAnalyticsX::GA_initServices(GameSettings::kTrackingId);
    director.setDisplayStats(false);
    director.setDepthTest(false);
    director.setAnimationInterval(1.0 / 60.0);

    director.runWithScene(createFirstScene());

    VandoAdServiceX* ads = VandoAdServiceX::sharedVandoAdServiceX();
    ads->VAS_Initialize();
    ads->VAS_InitInterstitial(AdPlacements::kGameStart);
    ads->VAS_InitInterstitial(AdPlacements::kGameEnd);
    ads->VAS_CB_InitMoreApps();
    return true;
}

Scene* GameApplication::createFirstScene() {
    MainMenuScene* mainMenu = MainMenuScene::create();
    return CrossPromoX::sharedCrossPromoX()->CPX_showLoadingScene(mainMenu);
}

void GameApplication::applicationDidEnterBackground() {
    SoundManager::sharedSoundManager()->pauseBackgroundMusic();
    Director::shared().pause();
    // A paused app may be killed without another word: its settings reach the disk first.
    SettingsStore::shared().waitForWrites();
}

void GameApplication::applicationWillEnterForeground() {
    Director::shared().resume();
    SoundManager::sharedSoundManager()->resumeBackgroundMusic();
}
