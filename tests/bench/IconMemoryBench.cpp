// Peak memory of the game when the game service promotes 100 games whose icons are each
// the largest picture the codec takes (8192 x 2048; 53 KB as a file, 64 MiB decoded).
// Two starts on one writable folder, each in its own process that reads its own peak
// (VmHWM): a first start online (the answer, the downloads of the icons the screens can
// show, then the promotion from the served list), and an offline start after it (the cached answer and the saved
// icons). Both then show the promotion and every scene of the game twice, with the icons
// banner on the care scenes (the served banner network is house ads), rendered each frame.
// Prints one line per start: "peak online: N MiB", "peak offline: N MiB".
// Run: build/default/tests/bench/icon_memory_bench
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "SceneCatalog.h"
#include "core/GameManager.h"
#include "crosspromo/CrossPromoX.h"
#include "crosspromo/HouseIconsBannerLayer.h"
#include "crosspromo/PlayGameScene.h"
#include "engine/base/Log.h"
#include "engine/common/Texture.h"
#include "engine/host/NativeHost.h"
#include "engine/render/software/Framebuffer.h"
#include "engine/render/software/SoftwareRenderer.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/FileUtils.h"
#include "engine/services/HttpClient.h"
#include "engine/services/ImageCodec.h"
#include "launch/RendererEntry.h"
#include "menus/MainMenuScene.h"
#include "platform/GameSettings.h"
#include "service/VandoHTTPServiceX.h"
#include "support/ReferenceService.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

constexpr int kGames = 100;
// The game fetches the icons of the games its screens can show (the first by priority),
// not of every game served.
const int kShownGames = std::min<int>(kGames, std::max(PlayGameScene::kMostIcons, HouseIconsBannerLayer::kMostIcons));
constexpr int kWidth = 768, kHeight = 1024;
constexpr float kFrame = 1.0f / 60.0f;

std::string gameName(int n) {
    char name[16];
    std::snprintf(name, sizeof name, "Game%03d", n);
    return name;
}

long peakKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    }
    return -1;
}

class Start {
public:
    Start(const std::string& writable, bool online) : online_(online), frame_(kWidth, kHeight) {
        setLogPrinting(false);
        auto host = std::make_unique<NativeHost>();
        const int status = online ? 2 : 0;
        host->setIntHandler("com/vandoapps/AdNetworks/AdsHandler", "NetworkIsPresent", "()I",
                            [status](const HostArgs&) { return status; });
        Host::install(std::move(host));
        config_.resourceRoot = BRIMBLE_BENCH_IMAGES;
        config_.writablePath = writable;
    }

    void frame() {
        Director::shared().stepFrame(kFrame);
        DrawList list;
        Director::shared().buildDrawList(list);
        renderer_.render(list, frame_);
    }
    void run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) frame();
    }
    // Online: frames at a steady pace until every icon the screens show is saved (two minutes at most).
    bool waitForIcons() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (std::chrono::steady_clock::now() < deadline) {
            frame();
            if (savedIcons() == kShownGames && HttpClient::shared().pendingCount() == 0) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    int savedIcons() const {
        int saved = 0;
        for (int n = 1; n <= kGames; ++n) saved += fs::exists(config_.writablePath + gameName(n) + ".png") ? 1 : 0;
        return saved;
    }
    // Whether the running scene shows a downloaded icon in an icons banner.
    bool showsDownloadedBanner() const { return hasDownloadedBanner(Director::shared().getRunningScene(), false); }
    bool hasDownloadedBanner(const Node* node, bool inBanner) const {
        if (!node) return false;
        inBanner = inBanner || dynamic_cast<const HouseIconsBannerLayer*>(node);
        auto* picture = dynamic_cast<const Sprite*>(node);
        if (inBanner && picture && picture->getTexture() &&
            picture->getTexture()->getKey().rfind(config_.writablePath, 0) == 0) {
            return true;
        }
        for (const Node* child : node->getChildren()) {
            if (hasDownloadedBanner(child, inBanner)) return true;
        }
        return false;
    }

    int play() {
        RendererEntry::rendererInitialised(kWidth, kHeight, config_);
        run(1);
        if (online_ && !waitForIcons()) {
            std::fprintf(stderr, "icon_memory_bench: only %d of %d icons were saved\n", savedIcons(), kShownGames);
            return 1;
        }
        run(4);  // offline, the loading screen moves on by its timer
        int bannersWithIcons = 0;
        for (int round = 0; round < 2; ++round) {
            Director::shared().replaceScene(
                CrossPromoX::sharedCrossPromoX()->CPX_showPlayGameSceneFromServer(MainMenuScene::create()));
            run(1);
            for (const std::string& name : SceneCatalog::names()) {
                Director::shared().replaceScene(SceneCatalog::factory(name)());
                run(1);
                bannersWithIcons += showsDownloadedBanner() ? 1 : 0;
            }
        }
        std::printf("scenes with downloaded icons in their banner: %d\n", bannersWithIcons);
        std::printf("peak %s: %.1f MiB\n", online_ ? "online" : "offline", peakKilobytes() / 1024.0);
        return bannersWithIcons > 0 ? 0 : 1;
    }

private:
    bool online_;
    LaunchConfig config_;
    SoftwareRenderer renderer_;
    Framebuffer frame_;
};

std::string selfPath() {
    std::vector<char> path(4096);
    const ssize_t n = readlink("/proc/self/exe", path.data(), path.size() - 1);
    return n > 0 ? std::string(path.data(), static_cast<std::size_t>(n)) : std::string();
}

// Runs this program for one start and passes its output on; false when it failed.
bool runStart(const std::string& self, const std::string& arguments) {
    FILE* pipe = popen(("'" + self + "' " + arguments).c_str(), "r");
    if (!pipe) return false;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) std::fputs(buffer, stdout);
    return pclose(pipe) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    // One start: --start online WRITABLE URL, or --start offline WRITABLE.
    if (argc >= 4 && std::strcmp(argv[1], "--start") == 0) {
        const bool online = std::strcmp(argv[2], "online") == 0;
        if (online && argc >= 5) VandoHTTPServiceX::setBaseUrlOverride(argv[4]);
        return Start(argv[3], online).play();
    }

    setLogPrinting(false);
    const fs::path dir = fs::temp_directory_path() / "brimble-icon-memory-bench";
    fs::remove_all(dir);
    fs::create_directories(dir / "icons");
    fs::create_directories(dir / "writable");
    const auto icon = encodePng(Image::filled(kMaxImageSide, 2048, 30, 144, 255, 255), false);
    if (!icon || !FileUtils::writeFileAtomically((dir / "icons" / "big.png").string(), *icon)) {
        std::fprintf(stderr, "icon_memory_bench: cannot write the icon\n");
        return 1;
    }
    std::string games;
    for (int n = 1; n <= kGames; ++n) {
        games += std::string(n > 1 ? "," : "") + R"({"priority": )" + std::to_string(n) +
                 R"(, "gameImpl": {"gameImplementationName": ")" + gameName(n) +
                 R"(", "icon": "{service}/icons/big.png", "link": "market://details?id=org.example.game)" +
                 std::to_string(n) + R"(", "packageName": "org.example.game)" + std::to_string(n) + R"("}})";
    }
    std::ofstream(dir / "config.json") << R"({"adPlacementPriorities": [{"adPlacementTag": "at_launch", "adPriorities": [)"
                                       << R"({"adNetworkName": "ADMOB", "adTypeTag": "Interstitial", "priority": 1},)"
                                       << R"({"adNetworkName": "HOUSE_AD", "adTypeTag": "Banner", "priority": 1}]}],)"
                                       << R"("crossPromo": {"crossPromoDetails": [)" << games << "]}}";

    ReferenceService service(dir.string(), GameSettings::kGameImplementationKey);
    if (!service.running()) {
        std::fprintf(stderr, "icon_memory_bench: the reference service did not start\n");
        return 1;
    }
    std::printf("%d games, each icon %d x 2048, %zu bytes as a file\n", kGames, kMaxImageSide, icon->size());
    const std::string self = selfPath();
    const std::string writable = (dir / "writable").string() + "/";
    const bool ok = runStart(self, "--start online '" + writable + "' " + service.baseUrl()) &&
                    runStart(self, "--start offline '" + writable + "'");
    fs::remove_all(dir);
    return ok ? 0 : 1;
}
