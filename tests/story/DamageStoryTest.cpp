// The whole story, played by the story driver, rendered every frame twice: by a renderer
// that draws only what changed since its last frame and by one that draws every frame
// whole. Every frame of the two must be the same, bit for bit, at a small frame (where
// pictures are scaled down) and a large one (scaled up). A frame the first renderer calls
// unchanged must equal the one before it. The share of frames and of pixels drawn is
// printed, beside the share of pixels that differ from the frame before (what the
// tightest damage would draw).
//
// One frame size per process (the game starts once per process): ctest runs each case in
// a process of its own.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "FrameClock.h"
#include "SceneCatalog.h"
#include "StoryDriver.h"
#include "engine/common/DrawList.h"
#include "engine/render/software/Framebuffer.h"
#include "engine/render/software/SoftwareRenderer.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "support/OfflineLaunch.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

struct FrameSize {
    int width, height;
};

class DamageStory : public ::testing::TestWithParam<FrameSize> {};

bool samePixels(const Framebuffer& a, const Framebuffer& b) {
    return std::memcmp(a.data(), b.data(), std::size_t(a.width()) * std::size_t(a.height()) * 4) == 0;
}

TEST_P(DamageStory, EveryFrameDrawnByItsChangesEqualsTheFullRedraw) {
    static bool launched = false;
    if (launched) GTEST_SKIP() << "one frame size per process";
    launched = true;
    const FrameSize size = GetParam();
    TempDir data;
    OfflineLaunch::start(size.width, size.height, BRIMBLE_TEST_IMAGES, data.file(""), 3);
    Director& director = Director::shared();

    SoftwareRenderer changes, whole;
    whole.setFullRedraw(true);
    Framebuffer changed(size.width, size.height), reference(size.width, size.height), before(size.width, size.height);
    long frames = 0, drawnFrames = 0, differing = 0;
    double drawnPixels = 0, changedPixels = 0;
    std::string scene, firstDifference;
    director.setSceneChangeListener([&](Scene* s) { scene = SceneCatalog::nameOf(s); });
    FrameClock clock(1e6);
    clock.setAfterFrame([&] {
        DrawList list;
        director.buildDrawList(list);
        std::memcpy(before.data(), changed.data(), std::size_t(size.width) * std::size_t(size.height) * 4);
        const bool drew = changes.render(list, changed);
        whole.render(list, reference);
        ++frames;
        if (drew) ++drawnFrames;
        drawnPixels += double(changes.drawnPixels());
        for (std::size_t i = 0; i < std::size_t(size.width) * std::size_t(size.height); ++i)
            changedPixels += reference.data()[i] != before.data()[i];
        const bool same = samePixels(changed, reference) && (drew || samePixels(changed, before));
        if (!same && differing++ == 0) {
            firstDifference = "frame " + std::to_string(frames) + " in " + scene;
            changed.writePng(data.file("changes.png"));
        }
    });
    StoryDriver story(clock, 2);
    EXPECT_TRUE(story.run()) << story.failure();
    clock.setAfterFrame(nullptr);
    director.setSceneChangeListener(nullptr);

    EXPECT_GT(frames, 1000);
    EXPECT_EQ(differing, 0) << "first at " << firstDifference;
    const double framePixels = double(frames) * size.width * size.height;
    std::printf("%dx%d: %ld frames, %.1f %% drawn, %.2f %% of their pixels (%.2f %% differ from the frame before)\n",
                size.width, size.height, frames, 100.0 * double(drawnFrames) / double(frames),
                100.0 * drawnPixels / framePixels, 100.0 * changedPixels / framePixels);
    director.end();
    director.stepFrame(0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, DamageStory, ::testing::Values(FrameSize{480, 800}, FrameSize{1536, 2048}),
                         [](const ::testing::TestParamInfo<FrameSize>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
