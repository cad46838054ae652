// The whole story, played by the story driver on a 768 x 1024 frame: half a second after
// each scene change, the same draw list is drawn by the GL back end and by the software
// renderer, and the frames must match (within the tolerance of GlGoldenTest.cpp), with the
// default programs and with the mediump ones forced. In the
// nursery the GL context is lost and a new one made, and the renderer-initialisation
// entry runs again as the host calls it for its new surface: the same frame is then drawn
// identically, and the rest of the story still matches. Each scene's figures are printed.
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "EglContext.h"
#include "FrameClock.h"
#include "FrameDifference.h"
#include "SceneCatalog.h"
#include "StoryDriver.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/host/NativeHost.h"
#include "engine/render/gles/GlRenderer.h"
#include "engine/render/software/Framebuffer.h"
#include "engine/render/software/SoftwareRenderer.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "launch/RendererEntry.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

constexpr int kWidth = 768, kHeight = 1024;
constexpr double kSettle = 0.5;
// Where the context is lost: the nursery has the most pictures of any scene.
const char* const kLostIn = "BabyScene";

struct Shot {
    std::string scene;
    FrameDifference difference;
    FrameDifference mediump;  // the mediump programs' frame
};

TEST(GlStory, EveryScenesFrameMatchesSoftwareAndALostContextDrawsTheSameFrame) {
    setLogPrinting(false);
    auto host = std::make_unique<NativeHost>();
    host->setIntHandler("com/vandoapps/AdNetworks/AdsHandler", "NetworkIsPresent", "()I",
                        [](const HostArgs&) { return 0; });
    Host::install(std::move(host));
    setRandomSeed(5);
    TempDir data;
    LaunchConfig config;
    config.resourceRoot = BRIMBLE_TEST_IMAGES;
    config.writablePath = data.file("");

    std::string error;
    std::unique_ptr<EglContext> context = EglContext::create(kWidth, kHeight, &error);
    ASSERT_TRUE(context) << error;
    RendererEntry::rendererInitialised(kWidth, kHeight, config);
    GlRenderer gl;
    Director::shared().addGraphicsResetHook(gl.resetHook());
    GlRenderer::Options mediumOptions;
    mediumOptions.mediumPrecision = true;
    GlRenderer medium(mediumOptions);
    Director::shared().addGraphicsResetHook(medium.resetHook());
    SoftwareRenderer software;
    Framebuffer softwareFrame(kWidth, kHeight);

    Director& director = Director::shared();
    unsigned shaderResets = 0;
    director.addGraphicsResetHook([&shaderResets](Director::GraphicsReset what) {
        if (what == Director::GraphicsReset::DefaultShaders) ++shaderResets;
    });
    std::string pending;
    double due = -1;
    director.setSceneChangeListener([&](Scene* scene) {
        pending = SceneCatalog::nameOf(scene);
        due = director.getTotalTime() + kSettle;
    });

    std::vector<Shot> shots;
    bool lost = false;
    FrameDifference acrossTheLoss;
    FrameClock clock(1e6);
    clock.setAfterFrame([&] {
        if (due < 0 || director.getTotalTime() < due - 1e-9) return;
        due = -1;
        DrawList list;
        director.buildDrawList(list);
        gl.render(list, kWidth, kHeight);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << pending;
        const Image frame = gl.readPixels(kWidth, kHeight);
        software.render(list, softwareFrame);
        const Image reference = softwareFrame.toImage();
        medium.render(list, kWidth, kHeight);
        const Image mediumFrame = medium.readPixels(kWidth, kHeight);
        shots.push_back({pending, compareFrames(frame, reference), compareFrames(mediumFrame, reference)});
        if (!shots.back().mediump.acceptable())
            keepFailure(BRIMBLE_GL_FAILURES, "story-mediump-" + pending, mediumFrame, reference);
        // BRIMBLE_GL_KEEP_FRAMES=1 keeps every scene's frames, to look at.
        if (!shots.back().difference.acceptable() || std::getenv("BRIMBLE_GL_KEEP_FRAMES"))
            keepFailure(BRIMBLE_GL_FAILURES, "story-" + pending, frame, reference);
        if (pending == kLostIn && !lost) {
            lost = true;
            context.reset();
            context = EglContext::create(kWidth, kHeight, &error);
            ASSERT_TRUE(context) << error;
            RendererEntry::rendererInitialised(kWidth, kHeight, config);
            DrawList again;
            director.buildDrawList(again);
            gl.render(again, kWidth, kHeight);
            acrossTheLoss = compareFrames(gl.readPixels(kWidth, kHeight), frame, 0);
        }
    });

    StoryDriver story(clock, 2);
    EXPECT_TRUE(story.run()) << story.failure();
    clock.setAfterFrame(nullptr);
    director.setSceneChangeListener(nullptr);

    EXPECT_GE(shots.size(), 12u);
    for (const Shot& shot : shots) {
        std::printf("GL against software, %s: %s; mediump: %s\n", shot.scene.c_str(), shot.difference.summary().c_str(),
                    shot.mediump.summary().c_str());
        EXPECT_TRUE(shot.difference.acceptable()) << shot.scene << ": " << shot.difference.summary();
        EXPECT_TRUE(shot.mediump.acceptable()) << shot.scene << " (mediump): " << shot.mediump.summary();
    }
    ASSERT_TRUE(lost) << "the story never reached " << kLostIn;
    EXPECT_TRUE(acrossTheLoss.allWithin()) << "after the context was made again: " << acrossTheLoss.summary();
    EXPECT_EQ(shaderResets, 1u);
    director.end();
    director.stepFrame(0);
}

}  // namespace
