/*
 * Prepares the shared engine state and then enters the game's launch. The host and the seed are
 * set before the renderer entry, so whatever the launch asks of them already gets the offline
 * answers and the repeatable random numbers.
 */
#include "support/OfflineLaunch.h"

#include <memory>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/host/NativeHost.h"
#include "launch/RendererEntry.h"

namespace OfflineLaunch {

void start(int width, int height, const std::string& resources, const std::string& writablePath, unsigned long long seed) {
    engine::setLogPrinting(false);
    auto host = std::make_unique<engine::NativeHost>();
    host->setIntHandler("com/vandoapps/AdNetworks/AdsHandler", "NetworkIsPresent", "()I",
                        [](const engine::HostArgs&) { return 0; });
    engine::Host::install(std::move(host));
    engine::setRandomSeed(seed);
    LaunchConfig config;
    config.resourceRoot = resources;
    config.writablePath = writablePath;
    RendererEntry::rendererInitialised(width, height, config);
}

}  // namespace OfflineLaunch
