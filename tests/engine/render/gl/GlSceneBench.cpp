// Frame time of the OpenGL ES renderer under Mesa's llvmpipe (a CPU rasteriser: no phone
// figure), per scene on a 768 x 1024 frame with the generated placeholder pictures:
//   GL/<Scene>: the scene walked into a draw list and drawn by the GL renderer into an
//               offscreen EGL surface, glFinish included; pictures uploaded beforehand.
// Each scene is entered through the director and left to settle for two seconds first.
// Run: build/default/tests/engine/render/gl/gl_scene_bench (scripts/bench prints the medians).
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <cstdio>
#include <memory>
#include <string>

#include "EglContext.h"
#include "SceneCatalog.h"
#include "bench/SceneLaunch.h"
#include "engine/render/gles/GlRenderer.h"
#include "engine/runtime/Director.h"

using namespace engine;
using SceneLaunch::kHeight;
using SceneLaunch::kWidth;

namespace {

void render(benchmark::State& state, const std::string& name, GlRenderer* renderer) {
    SceneLaunch::enter(name);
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
    SceneLaunch::launch("brimble-gl-bench");
    GlRenderer renderer;
    renderer.setSkipUnchangedFrames(false);  // the same list every time: draw it anyway
    for (const std::string& name : SceneLaunch::storyScenes()) {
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
