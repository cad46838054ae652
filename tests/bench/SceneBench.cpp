// Per scene, on a 768 x 1024 frame with the generated placeholder pictures:
//   Logic/<Scene>:  one frame of game logic (Director::stepFrame: callbacks, actions,
//                   the scene switch) with no renderer attached;
//   Render/<Scene>: the scene walked into a draw list and drawn by the software renderer;
//   Bare/<Scene>:   the same draw list composited by bare pixman calls (the floor).
// Each scene is entered through the director and left to settle for two seconds first.
// Run: build/default/tests/bench/scene_bench (scripts/bench prints the medians).
#include <benchmark/benchmark.h>

#include <string>

#include "SceneCatalog.h"
#include "bench/BarePixman.h"
#include "bench/SceneLaunch.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/runtime/Director.h"

using namespace engine;
using SceneLaunch::enter;
using SceneLaunch::kFrame;
using SceneLaunch::kHeight;
using SceneLaunch::kWidth;

namespace {

void logic(benchmark::State& state, const std::string& name) {
    enter(name);
    for (auto _ : state) Director::shared().stepFrame(kFrame);
}

void render(benchmark::State& state, const std::string& name) {
    enter(name);
    SoftwareRenderer renderer;
    Framebuffer frame(kWidth, kHeight);
    DrawList list;
    Director::shared().buildDrawList(list);
    renderer.render(list, frame);  // fills the picture cache
    for (auto _ : state) {
        DrawList each;
        Director::shared().buildDrawList(each);
        renderer.render(each, frame);
        benchmark::DoNotOptimize(frame.data());
    }
}

void bare(benchmark::State& state, const std::string& name) {
    enter(name);
    DrawList list;
    Director::shared().buildDrawList(list);
    BarePixman floor(list, kWidth, kHeight);
    for (auto _ : state) {
        floor.composite();
        benchmark::DoNotOptimize(floor.frame().data());
    }
}

}  // namespace

int main(int argc, char** argv) {
    SceneLaunch::launch("brimble-bench");
    for (const std::string& name : SceneLaunch::storyScenes()) {
        if (!SceneCatalog::factory(name)) continue;
        benchmark::RegisterBenchmark(("Logic/" + name).c_str(), logic, name)
            ->Unit(benchmark::kMicrosecond)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark(("Render/" + name).c_str(), render, name)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark(("Bare/" + name).c_str(), bare, name)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
