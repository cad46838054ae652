// Frame time of the OpenGL ES renderer under Mesa's llvmpipe (a CPU rasteriser: no phone
// figure), per scene on a 768 x 1024 frame with the generated placeholder pictures:
//   GL/<Scene>: the scene walked into a draw list and drawn by the GL renderer into an
//               offscreen EGL surface, glFinish included; pictures uploaded beforehand.
// Each scene is entered through the director and left to settle for two seconds first.
// Run: build/default/tests/engine/render/gl/gl_scene_bench (scripts/bench prints the medians).
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "EglContext.h"
#include "PlayerApplication.h"
#include "SceneCatalog.h"
#include "core/RendererEntry.h"
#include "engine/base/Log.h"
#include "engine/host/NativeHost.h"
#include "engine/render/GlRenderer.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

constexpr int kWidth = 768, kHeight = 1024;
constexpr float kFrame = 1.0f / 60.0f;

void launchOnce() {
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
    config.writablePath = (std::filesystem::temp_directory_path() / "brimble-gl-bench").string() + "/";
    std::filesystem::create_directories(config.writablePath);
    RendererEntry::rendererInitialised(kWidth, kHeight,
                                       std::make_unique<PlayerApplication>(config, PlayerStart{"MapScene", {}, {}}));
}

void render(benchmark::State& state, const std::string& name, GlRenderer* renderer) {
    launchOnce();
    Director::shared().replaceScene(SceneCatalog::factory(name)());
    for (int i = 0; i < 120; ++i) Director::shared().stepFrame(kFrame);
    DrawList list;
    Director::shared().buildDrawList(list);
    renderer->render(list, kWidth, kHeight);  // uploads the pictures
    glFinish();
    for (auto _ : state) {
        DrawList each;
        Director::shared().buildDrawList(each);
        renderer->render(each, kWidth, kHeight);
        glFinish();
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const std::unique_ptr<EglContext> context = EglContext::create(kWidth, kHeight, &error);
    if (!context) {
        std::fprintf(stderr, "gl_scene_bench: %s\n", error.c_str());
        return 1;
    }
    launchOnce();
    GlRenderer renderer;
    const std::vector<std::string> scenes = {"MainMenuScene",       "MapScene",         "FoodScene", "Scene911",
                                             "GeneralCheckupScene", "PushBreatheScene", "BabyScene", "DiaperScene",
                                             "DressUpScene"};
    for (const std::string& name : scenes) {
        if (!SceneCatalog::factory(name)) continue;
        benchmark::RegisterBenchmark(("GL/" + name).c_str(), render, name, &renderer)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
