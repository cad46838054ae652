// The story played by the story driver at 768 x 1024, every frame rendered twice,
// interleaved (which goes first alternates): by the renderer as the player runs it,
// drawing only what changed since its frame before, and by one drawing every frame whole
// (--full-redraw). Per scene: frames, median and mean render time of both and their
// ratios; over the story: the same, the time of a frame where nothing changed (median and
// worst), and the share of frames and of pixels drawn. Pictures still decoding at a scene
// change are waited for before the frame is timed.
//
// Run: build/default/tests/bench/damage_bench [--json]   (scripts/bench prints the table)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "FrameClock.h"
#include "SceneCatalog.h"
#include "StoryDriver.h"
#include "engine/common/DrawList.h"
#include "engine/common/Texture.h"
#include "engine/render/software/Framebuffer.h"
#include "engine/render/software/SoftwareRenderer.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "support/OfflineLaunch.h"

using namespace engine;

namespace {

constexpr int kWidth = 768, kHeight = 1024;

struct Times {
    std::vector<double> changes, whole;  // milliseconds per frame
    double pixels = 0;                   // drawn by the changes
};

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double mean(const std::vector<double>& v) {
    return v.empty() ? 0 : std::accumulate(v.begin(), v.end(), 0.0) / double(v.size());
}

void settle(const DrawList& list, int depth) {
    for (const DrawCommand& c : list.commands()) {
        if (!c.texture) continue;
        if (c.texture->isRenderTarget()) {
            if (depth < 4) settle(*c.texture->getRecordedCommands(), depth + 1);
        } else {
            c.texture->getPixels();
        }
    }
}

void print(const std::string& scene, const Times& t, bool json) {
    const double mc = median(t.changes), mw = median(t.whole), ac = mean(t.changes), aw = mean(t.whole);
    const double share = 100.0 * t.pixels / (double(std::max<std::size_t>(1, t.changes.size())) * kWidth * kHeight);
    if (json) {
        std::printf(
            "{\"scene\": \"%s\", \"frames\": %zu, \"median\": [%.4f, %.4f], \"mean\": [%.4f, %.4f], "
            "\"median_ratio\": %.4f, \"mean_ratio\": %.4f, \"pixel_share\": %.3f}\n",
            scene.c_str(), t.changes.size(), mc, mw, ac, aw, mw > 0 ? mc / mw : 0, aw > 0 ? ac / aw : 0, share);
    } else {
        std::printf("%-20s %5zu frames  median %.3f ms vs whole %.3f (%.3fx)  mean %.3f vs %.3f (%.3fx)  %.2f %% px\n",
                    scene.c_str(), t.changes.size(), mc, mw, mw > 0 ? mc / mw : 0, ac, aw, aw > 0 ? ac / aw : 0, share);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const bool json = argc > 1 && std::strcmp(argv[1], "--json") == 0;
    const std::string writable = (std::filesystem::temp_directory_path() / "brimble-damage-bench").string() + "/";
    std::filesystem::create_directories(writable);
    OfflineLaunch::start(kWidth, kHeight, BRIMBLE_BENCH_IMAGES, writable, 3);
    Director& director = Director::shared();

    SoftwareRenderer changes, whole;
    whole.setFullRedraw(true);
    Framebuffer kept(kWidth, kHeight), fresh(kWidth, kHeight);
    std::map<std::string, Times> scenes;
    std::vector<std::string> order;
    Times all;
    std::vector<double> unchanged;
    long frames = 0, drawn = 0;
    double pixels = 0;
    std::string scene = "launch";
    director.setSceneChangeListener([&](Scene* s) { scene = SceneCatalog::nameOf(s); });
    FrameClock clock(1e6);
    clock.setAfterFrame([&] {
        DrawList list;
        director.buildDrawList(list);
        // Pictures still decoding are waited for here, untimed: the wait is the decoder's,
        // and would fall on whichever renderer draws first.
        settle(list, 0);
        double c = 0, w = 0;
        bool drew = false;
        auto timeChanges = [&] {
            const auto start = std::chrono::steady_clock::now();
            drew = changes.render(list, kept);
            c = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        };
        auto timeWhole = [&] {
            const auto start = std::chrono::steady_clock::now();
            whole.render(list, fresh);
            w = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        };
        if (frames % 2) {
            timeChanges();
            timeWhole();
        } else {
            timeWhole();
            timeChanges();
        }
        ++frames;
        if (drew) ++drawn;
        else unchanged.push_back(c);
        pixels += double(changes.drawnPixels());
        if (!scenes.count(scene)) order.push_back(scene);
        scenes[scene].changes.push_back(c);
        scenes[scene].whole.push_back(w);
        scenes[scene].pixels += double(changes.drawnPixels());
        all.changes.push_back(c);
        all.whole.push_back(w);
        all.pixels += double(changes.drawnPixels());
    });
    StoryDriver story(clock, 2);
    if (!story.run()) {
        std::fprintf(stderr, "damage_bench: %s\n", story.failure().c_str());
        return 1;
    }
    for (const std::string& name : order) print(name, scenes[name], json);
    print("story", all, json);
    const double share = 100.0 * double(drawn) / double(std::max(1L, frames));
    const double pixelShare = 100.0 * pixels / (double(std::max(1L, frames)) * kWidth * kHeight);
    const double still = median(unchanged) * 1000.0;
    const double stillWorst = unchanged.empty() ? 0 : *std::max_element(unchanged.begin(), unchanged.end()) * 1000.0;
    if (json) {
        std::printf(
            "{\"frames\": %ld, \"drawn_frames\": %ld, \"frame_share\": %.2f, \"pixel_share\": %.3f, "
            "\"unchanged_us\": [%.2f, %.2f]}\n",
            frames, drawn, share, pixelShare, still, stillWorst);
    } else {
        std::printf("%ld frames, %ld drawn (%.1f %%), %.2f %% of their pixels; unchanged frame %.2f us (worst %.2f)\n",
                    frames, drawn, share, pixelShare, still, stillWorst);
    }
    director.end();
    director.stepFrame(0);
    return 0;
}
