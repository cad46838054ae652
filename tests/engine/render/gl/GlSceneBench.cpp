// Figures of the OpenGL ES renderer under Mesa's llvmpipe, single-threaded
// (LP_NUM_THREADS=1, set here unless the caller set it): a CPU rasteriser, so the times
// are no phone's, but their ratio to a plain GL renderer of the same draw list is, and
// the counts are the GPU's work on any device.
//
// build/default/tests/engine/render/gl/gl_scene_bench [--runs N]
//   Each scene of the story entered through the director (tests/bench/SceneLaunch.h) and
//   settled, on a 768 x 1024 frame with the placeholder pictures; its draw list drawn
//   again and again into an offscreen EGL surface by the GL renderer and by PlainQuads.h
//   (the simplest honest GL renderer of the same list, with no code of ours), timed
//   interleaved with glFinish, pictures uploaded beforehand. One JSON line per scene: the
//   medians (lowest-highest) of both and their ratio (and that of the fastest runs, which
//   the machine's load moves least); draw calls, texture binds,
//   program, uniform and blend changes, draws that read the destination and the
//   fragments the draws' geometry covers, per frame.
//
// build/default/tests/engine/render/gl/gl_scene_bench --story
//   The whole story (the story driver's, with its clinic guess) at 768 x 1024, every
//   frame handed to the GL renderer as a phone's host does (frames that would not change
//   are not drawn; after each frame the texture cache's pictures go up ahead within the
//   upload budget, the frames paced at 60 Hz while some wait, as a phone's display paces
//   them and its decoders finish meanwhile). One JSON line: frames, frames drawn, and per scene change the bytes
//   uploaded in its worst frame (the frames from the arrival of the scene before to the
//   arrival of this one), the same with uploads ahead off (--no-ahead), and draws that
//   read the destination over the whole story.
#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "EglContext.h"
#include "FrameClock.h"
#include "PlainQuads.h"
#include "SceneCatalog.h"
#include "StoryDriver.h"
#include "bench/SceneLaunch.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/common/Texture.h"
#include "engine/host/NativeHost.h"
#include "engine/render/gles/GlRenderer.h"
#include "engine/runtime/Director.h"
#include "engine/scene/TextureCache.h"
#include "launch/RendererEntry.h"

using namespace engine;
using SceneLaunch::kHeight;
using SceneLaunch::kWidth;

namespace {

struct Spread {
    double median = 0, lowest = 0, highest = 0;
};

Spread spreadOf(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.front(), ms.back()};
}

template <typename F>
double timed(F&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    glFinish();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

int scenes(int runs) {
    SceneLaunch::launch("brimble-gl-bench");
    GlRenderer renderer;
    renderer.setSkipUnchangedFrames(false);  // the same list every time: draw it anyway
    for (const std::string& name : SceneLaunch::storyScenes()) {
        if (!SceneCatalog::factory(name)) continue;
        SceneLaunch::enter(name);
        DrawList list;
        Director::shared().buildDrawList(list);
        PlainQuads plain;
        if (!plain.prepare(list, kWidth, kHeight)) {
            std::fprintf(stderr, "gl_scene_bench: the plain renderer's programs do not build\n");
            return 1;
        }
        renderer.render(list, kWidth, kHeight);  // uploads the pictures
        plain.draw();
        glFinish();
        std::vector<double> ours, theirs;
        for (int i = 0; i < runs; ++i) {
            ours.push_back(timed([&] { renderer.render(list, kWidth, kHeight); }));
            theirs.push_back(timed([&] { plain.draw(); }));
        }
        const GlRenderer::FrameStats& s = renderer.lastFrame();
        const Spread a = spreadOf(ours), b = spreadOf(theirs);
        std::printf(
            "{\"scene\": \"%s\", \"gl_ms\": [%.3f, %.3f, %.3f], \"plain_ms\": [%.3f, %.3f, %.3f], \"ratio\": %.3f, "
            "\"ratio_fastest\": %.3f, "
            "\"draw_calls\": %u, \"plain_draw_calls\": %u, \"texture_binds\": %u, \"program_changes\": %u, "
            "\"uniform_changes\": %u, \"blend_changes\": %u, \"destination_reads\": %u, \"fragments\": %.0f}\n",
            name.c_str(), a.median, a.lowest, a.highest, b.median, b.lowest, b.highest, a.median / b.median,
            a.lowest / b.lowest, s.drawCalls, plain.drawCalls(), s.textureBinds, s.programChanges, s.uniformChanges,
            s.blendChanges, s.destinationReads, s.fragments);
        std::fflush(stdout);
    }
    return 0;
}

int story(bool ahead) {
    setLogPrinting(false);
    auto host = std::make_unique<NativeHost>();
    host->setIntHandler("com/vandoapps/AdNetworks/AdsHandler", "NetworkIsPresent", "()I",
                        [](const HostArgs&) { return 0; });
    Host::install(std::move(host));
    setRandomSeed(5);
    LaunchConfig config;
    config.resourceRoot = BRIMBLE_BENCH_IMAGES;
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "brimble-gl-story-bench";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    config.writablePath = folder.string() + "/";
    RendererEntry::rendererInitialised(kWidth, kHeight, config);
    GlRenderer renderer;
    Director& director = Director::shared();
    director.addGraphicsResetHook(renderer.resetHook());

    struct Change {
        std::string scene;
        std::size_t worst = 0;
    };
    std::vector<Change> changes{{"(launch)", 0}};
    director.setSceneChangeListener([&](Scene* scene) { changes.push_back({SceneCatalog::nameOf(scene), 0}); });
    long frames = 0, drawn = 0, reads = 0;
    FrameClock clock(1e6);
    auto frameStart = std::chrono::steady_clock::now();
    clock.setAfterFrame([&] {
        DrawList list;
        director.buildDrawList(list);
        ++frames;
        if (renderer.render(list, kWidth, kHeight)) ++drawn;
        if (ahead) {
            std::vector<const Texture*> pictures;
            TextureCache& cache = TextureCache::shared();
            for (const std::string& key : cache.keys())
                if (const Texture* texture = cache.textureForKey(key)) pictures.push_back(texture);
            // The story's frames run as fast as they can; a phone's are 1/60 s apart, time in
            // which the decoders finish the pictures that wait to go up. While some wait,
            // the frames keep a phone's pace.
            if (renderer.uploadAhead(pictures))
                std::this_thread::sleep_until(frameStart + std::chrono::microseconds(16667));
        }
        frameStart = std::chrono::steady_clock::now();
        reads += renderer.lastFrame().destinationReads;
        changes.back().worst = std::max(changes.back().worst, renderer.lastFrame().uploadBytes);
    });
    StoryDriver driver(clock, 2);
    const bool finished = driver.run();
    clock.setAfterFrame(nullptr);
    director.setSceneChangeListener(nullptr);
    std::printf(
        "{\"ahead\": %s, \"finished\": %s, \"frames\": %ld, \"drawn\": %ld, \"destination_reads\": %ld, "
        "\"changes\": [",
        ahead ? "true" : "false", finished ? "true" : "false", frames, drawn, reads);
    for (std::size_t i = 0; i < changes.size(); ++i)
        std::printf("%s{\"scene\": \"%s\", \"worst_frame_bytes\": %zu}", i ? ", " : "", changes[i].scene.c_str(),
                    changes[i].worst);
    std::printf("]}\n");
    director.end();
    director.stepFrame(0);
    return finished ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("LP_NUM_THREADS", "1", 0);
    bool storyMode = false, ahead = true;
    int runs = 15;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--story")) storyMode = true;
        else if (!std::strcmp(argv[i], "--no-ahead")) ahead = false;
        else if (!std::strcmp(argv[i], "--runs") && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
    }
    std::string error;
    const std::unique_ptr<EglContext> context = EglContext::create(kWidth, kHeight, &error);
    if (!context) {
        std::fprintf(stderr, "gl_scene_bench: %s\n", error.c_str());
        return 1;
    }
    return storyMode ? story(ahead) : scenes(runs);
}
