// Per scene, on a 768 x 1024 frame with the generated placeholder pictures:
//   Logic/<Scene>: one frame of game logic (Director::stepFrame: callbacks, actions, the
//                  scene switch) with no renderer attached;
//   List/<Scene>:  the scene walked into a draw list (what a frame adds before drawing).
// Each scene is entered through the director and left to settle for two seconds first.
// The drawing itself is timed against its floors by render_floors.
// Run: build/default/tests/bench/scene_bench (scripts/bench prints the medians).
#include <benchmark/benchmark.h>

#include <string>

#include "SceneCatalog.h"
#include "bench/SceneLaunch.h"
#include "engine/common/DrawList.h"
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

void drawList(benchmark::State& state, const std::string& name) {
    enter(name);
    for (auto _ : state) {
        DrawList list;
        Director::shared().buildDrawList(list);
        benchmark::DoNotOptimize(list.commands().data());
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
        benchmark::RegisterBenchmark(("List/" + name).c_str(), drawList, name)
            ->Unit(benchmark::kMicrosecond)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
