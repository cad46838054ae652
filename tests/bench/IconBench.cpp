// The longest main-thread frame while the game-service client downloads ten 512 x 512
// icons from the reference service on loopback (decoding and saving them as PNG happen in
// the completion, on the main thread). Prints every figure on one line each.
// Run: build/default/tests/bench/icon_bench
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/host/NativeHost.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "engine/services/FileUtils.h"
#include "engine/services/ImageCodec.h"
#include "platform/GameSettings.h"
#include "service/VandoHTTPServiceX.h"
#include "service/VandoServiceDelegate.h"
#include "support/ReferenceService.h"

namespace fs = std::filesystem;

namespace {

// Both answers are dropped, so the frames timed hold no work from a delegate.
struct Quiet : VandoServiceDelegate {
    void onCrossPromoResponse(engine::Array*, bool) override {}
    void onAdMediationResponse(engine::Dictionary*) override {}
};

constexpr int kIcons = 10;

}  // namespace

int main() {
    engine::setLogPrinting(false);
    const fs::path dir = fs::temp_directory_path() / "brimble-icon-bench";
    // Icons left by an earlier run that was cut short would count as saved and end the loop before
    // its first frame.
    fs::remove_all(dir);
    fs::create_directories(dir / "icons");
    fs::create_directories(dir / "writable");
    fs::create_directories(dir / "resources");

    // Ten busy (noisy) pictures, so PNG decoding and encoding do real work.
    std::string games;
    for (int i = 0; i < kIcons; ++i) {
        engine::Image picture;
        picture.width = picture.height = 512;
        picture.pixels.resize(512 * 512 * 4);
        // The seed is fixed for each picture: the ten differ from one another, yet each run serves
        // the same pixels.
        unsigned seed = 12345u + static_cast<unsigned>(i);
        for (auto& p : picture.pixels) {
            seed = seed * 1103515245u + 12345u;
            // Bits 16 to 23 are taken because the low bits of such a generator repeat after a few
            // steps (the lowest just alternates) and would compress well. Alpha is noise too.
            p = static_cast<unsigned char>(seed >> 16);
        }
        // One name ties the steps together: game3 is the icon file served, the name in the answer
        // and, as game3.png in the writable folder, what saved() looks for.
        const std::string name = "game" + std::to_string(i);
        engine::writePng(picture, (dir / "icons" / (name + ".png")).string(), true);
        games += std::string(i ? "," : "") + R"({"priority": )" + std::to_string(i + 1) +
                 R"(, "gameImpl": {"gameImplementationName": ")" + name + R"(", "icon": "{service}/icons/)" + name +
                 R"(.png", "link": "market://details?id=org.example.)" + name + R"(", "packageName": "org.example.)" +
                 name + R"("}})";
    }
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the service is given the folder.
    std::ofstream(dir / "config.json") << R"({"adPlacementPriorities": [], "crossPromo": {"crossPromoDetails": [)"
                                       << games << "]}}";

    ReferenceService service(dir.string(), GameSettings::kGameImplementationKey);
    if (!service.running()) {
        std::fprintf(stderr, "icon_bench: the reference service did not start\n");
        return 1;
    }
    auto host = std::make_unique<engine::NativeHost>();
    host->setIntHandler("com/vandoapps/AdNetworks/AdsHandler", "NetworkIsPresent", "()I",
                        [](const engine::HostArgs&) { return 2; });
    engine::Host::install(std::move(host));
    engine::Director::shared().setGLView(engine::GLView::create(engine::Size(768, 1024)));
    engine::FileUtils::shared().setResourceRoot((dir / "resources").string() + "/");
    engine::FileUtils::shared().setWritablePath((dir / "writable").string() + "/");
    VandoHTTPServiceX::setBaseUrlOverride(service.baseUrl());

    Quiet delegate;
    VandoHTTPServiceX* client = VandoHTTPServiceX::create(&delegate);
    // Paired with release() after the loop, so the client lives through the frames timed.
    client->retain();
    client->makeGameImplementationCall(GameSettings::kGameImplementationKey, "", "");

    using Clock = std::chrono::steady_clock;
    std::vector<double> frames;
    // Bounds the run when a download fails: the loop then ends with fewer than ten icons and main
    // returns 1.
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    auto saved = [&] {
        int n = 0;
        for (int i = 0; i < kIcons; ++i) n += fs::exists(dir / "writable" / ("game" + std::to_string(i) + ".png"));
        return n;
    };
    while (saved() < kIcons && Clock::now() < deadline) {
        // The clock starts after saved() has looked at the disk, so its lookups stay out of the
        // figures. The loop does not pause between frames, so their number depends on the speed of
        // the machine.
        const auto start = Clock::now();
        engine::Director::shared().stepFrame(1.0f / 60.0f);
        frames.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(frames.begin(), frames.end());
    std::printf("icons saved: %d of %d\n", saved(), kIcons);
    std::printf("frames: %zu\n", frames.size());
    // With an even count this is the upper of the two middle values: of 4 frames, frames[2].
    std::printf("median frame: %.3f ms\n", frames.empty() ? 0.0 : frames[frames.size() / 2]);
    std::printf("longest frame: %.3f ms\n", frames.empty() ? 0.0 : frames.back());
    // Counted before the folder is removed, since saved() looks at files inside it.
    const bool all = saved() == kIcons;
    client->release();
    fs::remove_all(dir);
    return all ? 0 : 1;
}
