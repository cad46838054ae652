/*
 * Brings up one headless game per process and then swaps scenes inside it. launch() installs the
 * host and hands the application to the renderer entry; enter() builds a scene from the catalogue
 * and steps it. Both act on process-wide state, the installed host and the shared director, so
 * launch() has to come first.
 */
#include "bench/SceneLaunch.h"

#include <filesystem>
#include <memory>

#include "PlayerApplication.h"
#include "SceneCatalog.h"
#include "engine/base/Log.h"
#include "engine/host/NativeHost.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "launch/RendererEntry.h"

using namespace engine;

namespace SceneLaunch {

const std::vector<std::string>& storyScenes() {
    static const std::vector<std::string> scenes = {
        "MainMenuScene",    "MapScene",  "FoodScene",   "Scene911",    "GeneralCheckupScene",
        "PushBreatheScene", "BabyScene", "DiaperScene", "DressUpScene"};
    return scenes;
}

void launch(const std::string& writableFolder) {
    static bool launched = false;
    if (launched) return;
    launched = true;
    setLogPrinting(false);
    auto host = std::make_unique<NativeHost>();
    host->setIntHandler("com/vandoapps/AdNetworks/AdsHandler", "NetworkIsPresent", "()I",
                        [](const HostArgs&) { return 0; });
    Host::install(std::move(host));
    LaunchConfig config;
    config.resourceRoot = BRIMBLE_BENCH_IMAGES;
    // Joining the two paths leaves no separator at the end, so one is added to mark the folder.
    config.writablePath = (std::filesystem::temp_directory_path() / writableFolder).string() + "/";
    std::filesystem::create_directories(config.writablePath);
    RendererEntry::rendererInitialised(kWidth, kHeight,
                                       std::make_unique<PlayerApplication>(config, PlayerStart{"MapScene", {}, {}}));
}

void enter(const std::string& name) {
    // `name` must have a factory in the catalogue: the result is called without a check.
    Director::shared().replaceScene(SceneCatalog::factory(name)());
    // These are 120 simulated steps of 1/60 s, so settling doesn't wait for two seconds of wall
    // time.
    for (int i = 0; i < 120; ++i) Director::shared().stepFrame(kFrame);
}

}  // namespace SceneLaunch
