// The renderer against two floors on the very same draw list: each of the nine scenes
// (entered through the director and left to settle for two seconds) and a busy synthetic
// frame (a full-window background, 40 sprites of which some are turned, scaled or
// translucent, a translucent panel, three labels), at one frame size.
//
//   ours:   SoftwareRenderer::render of the list drawn whole (its caches warm, as in a
//           running game);
//   pixman: PixmanFloor, pixman used well, everything prepared beforehand;
//   cairo:  CairoFloor, cairo's image back end, everything prepared beforehand;
//   at scale: PixmanFloor with pictures cached at the scale they are drawn at (every
//           scaled or turned picture resampled beforehand onto the pixels it covers).
//
// Before timing, each floor's frame is compared with ours: "identical", or how many
// pixels differ and by how much at most (per channel). Then the three are timed
// interleaved (ours, pixman, cairo, then the next run in turn), each run a batch of
// frames long enough to read the clock well; the figure of a run is the time per frame,
// and each line gives the median of the runs with their spread (lowest - highest).
//
// Run: build/default/tests/bench/render_floors [--size WxH] [--runs N] [--json]
// (scripts/bench runs it at 480x800, 768x1024 and 1536x2048 and prints the table).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PlayerApplication.h"
#include "SceneCatalog.h"
#include "bench/CairoFloor.h"
#include "bench/PixmanFloor.h"
#include "engine/base/Log.h"
#include "engine/common/DrawList.h"
#include "engine/common/Texture.h"
#include "engine/host/NativeHost.h"
#include "engine/render/software/Framebuffer.h"
#include "engine/render/software/SoftwareRenderer.h"
#include "engine/runtime/Director.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "launch/RendererEntry.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
const Color4B kClear{0, 0, 0, 255};

struct Options {
    int width = 768;
    int height = 1024;
    int runs = 15;
    bool json = false;
};

void launch(const Options& options) {
    setLogPrinting(false);
    auto host = std::make_unique<NativeHost>();
    host->setIntHandler("com/vandoapps/AdNetworks/AdsHandler", "NetworkIsPresent", "()I",
                        [](const HostArgs&) { return 0; });
    Host::install(std::move(host));
    LaunchConfig config;
    config.resourceRoot = BRIMBLE_BENCH_IMAGES;
    config.writablePath = (std::filesystem::temp_directory_path() / "brimble-floors").string() + "/";
    std::filesystem::create_directories(config.writablePath);
    RendererEntry::rendererInitialised(options.width, options.height,
                                       std::make_unique<PlayerApplication>(config, PlayerStart{"MapScene", {}, {}}));
}

Texture* picture(int w, int h, unsigned char r, unsigned char g, unsigned char b, bool softEdge) {
    Image image = Image::filled(w, h, r, g, b, 255);
    if (softEdge)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (x < 4 || y < 4 || x >= w - 4 || y >= h - 4) image.pixels[(std::size_t(y) * w + x) * 4 + 3] = 96;
    return Texture::createWithImage(std::move(image));
}

// The busy frame's scene, laid out in points of the window (so it scales with the size).
Scene* busyScene(const Options& options) {
    const float w = float(options.width) / Director::shared().getContentScaleFactor();
    const float h = float(options.height) / Director::shared().getContentScaleFactor();
    Scene* scene = Scene::create();
    Sprite* background = Sprite::createWithTexture(picture(768, 1024, 120, 180, 220, false));
    background->setPosition(w / 2, h / 2);
    scene->addChild(background);
    for (int i = 0; i < 40; ++i) {
        Sprite* s = Sprite::createWithTexture(picture(64 + (i % 4) * 24, 64 + (i % 3) * 32, (unsigned char)(i * 6),
                                                      (unsigned char)(255 - i * 6), 90, true));
        s->setPosition(float(60 + (i % 6) * 120) * w / 768, float(80 + (i / 6) * 130) * h / 1024);
        if (i % 5 == 0) s->setRotation(float(i * 7));
        if (i % 4 == 1) s->setScale(1.3f);
        if (i % 7 == 3) s->setOpacity(180);
        scene->addChild(s);
    }
    ColorLayer* panel = ColorLayer::create(Color4B(0, 0, 0, 100), 600 * w / 768, 200 * h / 1024);
    panel->setPosition(84 * w / 768, 400 * h / 1024);
    scene->addChild(panel);
    for (int i = 0; i < 3; ++i) {
        Label* label = Label::create("Brush the teeth, one by one", "", 32);
        label->setPosition(w / 2, float(450 + i * 50) * h / 1024);
        scene->addChild(label);
    }
    return scene;
}

struct Difference {
    long pixels = 0;
    int most = 0;
};

Difference compare(const Framebuffer& a, const Framebuffer& b) {
    Difference d;
    const std::size_t n = std::size_t(a.width()) * std::size_t(a.height());
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t p = a.data()[i], q = b.data()[i];
        if (p == q) continue;
        ++d.pixels;
        for (int shift = 0; shift < 32; shift += 8)
            d.most = std::max(d.most, std::abs(int(p >> shift & 0xff) - int(q >> shift & 0xff)));
    }
    return d;
}

struct Spread {
    double median = 0, low = 0, high = 0;
};

Spread spreadOf(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v.front(), v.back()};
}

double seconds(const std::function<void()>& work, int frames) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::string describe(const Difference& d) {
    if (d.pixels == 0) return "identical";
    return std::to_string(d.pixels) + " px differ, at most " + std::to_string(d.most);
}

void measure(const std::string& name, const Options& options) {
    DrawList list;
    Director::shared().buildDrawList(list);
    SoftwareRenderer renderer;
    // Whole frames, as the floors draw them: the same list again would otherwise draw nothing.
    renderer.setFullRedraw(true);
    Framebuffer frame(options.width, options.height);
    renderer.setClearColor(kClear);
    renderer.render(list, frame);
    // Ours at its steady state: resampled copies are made on the second frame drawn the same way.
    renderer.render(list, frame);
    PixmanFloor pixman(list, options.width, options.height, kClear);
    CairoFloor cairo(list, options.width, options.height, kClear);
    PixmanFloor atScale(list, options.width, options.height, kClear, 1.0, true);
    pixman.composite();
    cairo.composite();
    atScale.composite();
    const Difference toPixman = compare(frame, pixman.frame());
    const Difference toCairo = compare(frame, cairo.frame());
    const Difference toAtScale = compare(frame, atScale.frame());

    constexpr int kWays = 4;
    const std::function<void()> work[kWays] = {[&] { renderer.render(list, frame); }, [&] { pixman.composite(); },
                                               [&] { cairo.composite(); }, [&] { atScale.composite(); }};
    // A batch of about 20 ms of the slowest, so the clock's grain does not matter.
    double slowest = 0;
    for (const auto& w : work) slowest = std::max(slowest, seconds(w, 3) / 3);
    const int batch = std::max(1, int(0.02 / std::max(slowest, 1e-6)));
    std::vector<double> times[kWays];
    for (int run = 0; run < options.runs; ++run) {
        for (int k = 0; k < kWays; ++k) {
            const int which = (run + k) % kWays;
            times[which].push_back(seconds(work[which], batch) / batch * 1000.0);
        }
    }
    const Spread ours = spreadOf(times[0]), floorA = spreadOf(times[1]), floorB = spreadOf(times[2]),
                 floorC = spreadOf(times[3]);
    const double faster = std::min(floorA.median, floorB.median);
    if (options.json) {
        std::printf(
            "{\"scene\": \"%s\", \"size\": \"%dx%d\", \"runs\": %d, \"commands\": %zu, "
            "\"ours\": [%.4f, %.4f, %.4f], \"pixman\": [%.4f, %.4f, %.4f], \"cairo\": [%.4f, %.4f, %.4f], "
            "\"pixman_diff\": [%ld, %d], \"cairo_diff\": [%ld, %d], \"at_scale\": [%.4f, %.4f, %.4f], "
            "\"at_scale_diff\": [%ld, %d]}\n",
            name.c_str(), options.width, options.height, options.runs, list.commands().size(), ours.median, ours.low,
            ours.high, floorA.median, floorA.low, floorA.high, floorB.median, floorB.low, floorB.high, toPixman.pixels,
            toPixman.most, toCairo.pixels, toCairo.most, floorC.median, floorC.low, floorC.high, toAtScale.pixels,
            toAtScale.most);
    } else {
        std::printf(
            "%-20s ours %.3f ms (%.3f-%.3f)  pixman %.3f (%.3f-%.3f)  cairo %.3f (%.3f-%.3f)  %.2fx  "
            "at scale %.3f (%.2fx)  pixman: %s; cairo: %s; at scale: %s\n",
            name.c_str(), ours.median, ours.low, ours.high, floorA.median, floorA.low, floorA.high, floorB.median,
            floorB.low, floorB.high, ours.median / faster, floorC.median, ours.median / floorC.median,
            describe(toPixman).c_str(), describe(toCairo).c_str(), describe(toAtScale).c_str());
    }
    std::fflush(stdout);
}

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--json") {
            options.json = true;
        } else if (arg == "--size" && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &options.width, &options.height) != 2 || options.width <= 0 ||
                options.height <= 0)
                return false;
        } else if (arg == "--runs" && i + 1 < argc) {
            options.runs = std::atoi(argv[++i]);
            if (options.runs < 1) return false;
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: render_floors [--size WxH] [--runs N] [--json]\n");
        return 2;
    }
    launch(options);
    const std::vector<std::string> scenes = {"MainMenuScene",       "MapScene",         "FoodScene", "Scene911",
                                             "GeneralCheckupScene", "PushBreatheScene", "BabyScene", "DiaperScene",
                                             "DressUpScene"};
    for (const std::string& name : scenes) {
        const auto factory = SceneCatalog::factory(name);
        if (!factory) continue;
        Director::shared().replaceScene(factory());
        for (int i = 0; i < 120; ++i) Director::shared().stepFrame(kFrame);
        measure(name, options);
    }
    Director::shared().replaceScene(busyScene(options));
    Director::shared().stepFrame(kFrame);
    measure("busy frame", options);
    return 0;
}
