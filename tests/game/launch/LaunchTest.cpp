// The launch as the host drives it: the renderer initialisation with the surface size,
// a second one after the GL context was lost, and the trips to the background.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "engine/host/NativeHost.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TextureCache.h"
#include "engine/services/Audio.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/SettingsStore.h"
#include "launch/RendererEntry.h"
#include "menus/LoadingScene.h"
#include "menus/MainMenuScene.h"
#include "platform/GameSettings.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

using namespace engine;

namespace {
// The Java class in the slash form that JNI uses; calls are recorded under exactly this name.
constexpr const char* kAds = "com/vandoapps/AdNetworks/AdsHandler";

// Puts the engine in the state before any surface exists, so that a test's first call to
// rendererInitialised is a real first launch.
class Launch : public EngineFixture {
protected:
    void SetUp() override {
        // The base fixture goes first, because the view is taken away and the host replaced on top
        // of what it set up.
        EngineFixture::SetUp();
        // The host has not shown a surface yet.
        Director::shared().setGLView(nullptr);
        auto owned = std::make_unique<NativeHost>();
        // The raw pointer is taken before the move, since Host owns the object afterwards. It
        // stays valid until TearDown installs null and must not be used after that.
        host = owned.get();
        Host::install(std::move(owned));
        config.resourceRoot = BRIMBLE_TEST_IMAGES;
        // Settings land in the test's own temporary folder, which the first test checks through
        // the store's path.
        config.writablePath = dir.path();
    }
    void TearDown() override {
        Host::install(nullptr);
        EngineFixture::TearDown();
    }
    // Looks at direct children only and returns null for a missing scene or one without a loading
    // layer, so tests can assert on the result instead of crashing.
    static LoadingScene* loadingOf(Scene* scene) {
        if (!scene) return nullptr;
        for (Node* child : scene->getChildren()) {
            if (auto* loading = dynamic_cast<LoadingScene*>(child)) return loading;
        }
        return nullptr;
    }
    // The main menu that the first screen, the loading scene, leads to.
    static MainMenuScene* mainMenuOf(Scene* scene) {
        // The menu is not running yet at this point; it is held by the loading scene as the one to
        // follow.
        LoadingScene* loading = loadingOf(scene);
        return loading ? dynamic_cast<MainMenuScene*>(loading->m_nextScene.get()) : nullptr;
    }
    // Counts calls since the host was installed; nothing in this fixture clears them.
    std::size_t callsTo(const char* method) const { return host->callsTo(kAds, method).size(); }

    TempDir dir;
    LaunchConfig config;
    NativeHost* host = nullptr;
};
}  // namespace

// The surface size is the only thing passed besides the paths, so the window, the scale, the frame
// rate and the first scene must all follow from this one call.
TEST_F(Launch, FirstInitialisationConfiguresTheEngineAndRunsTheMainMenuFirst) {
    RendererEntry::rendererInitialised(768, 1024, config);
    frames(1);

    Director& director = Director::shared();
    EXPECT_EQ(director.getWinSize().width, 768);
    EXPECT_EQ(director.getWinSize().height, 1024);
    EXPECT_FLOAT_EQ(director.getContentScaleFactor(), 1.0f);
    EXPECT_DOUBLE_EQ(director.getAnimationInterval(), 1.0 / 60.0);
    EXPECT_FALSE(director.isDisplayStats());
    EXPECT_FALSE(director.isDepthTest());
    // rfind with position 0 can only match at the start, so a result of 0 means that the path
    // begins with the temporary folder.
    EXPECT_EQ(SettingsStore::shared().path().rfind(dir.path(), 0), 0u) << SettingsStore::shared().path();

    const auto starts = host->callsTo(kAds, "GAStartServices");
    ASSERT_EQ(starts.size(), 1u);
    // The signature says one Java string in and nothing back, so exactly one argument must be
    // there and it must hold a string.
    EXPECT_EQ(starts[0].signature, "(Ljava/lang/String;)V");
    ASSERT_EQ(starts[0].args.size(), 1u);
    EXPECT_EQ(std::get<std::string>(starts[0].args[0]), GameSettings::kTrackingId);
    EXPECT_NE(mainMenuOf(director.getRunningScene()), nullptr);
    EXPECT_EQ(Audio::shared().currentMusic(), "Sounds/BGM/BGM_Menu.wav");
}

TEST_F(Launch, ContentScaleFactorMakesA1024HighPictureFillTheWindow) {
    struct Case {
        int width, height;
        float factor;
    };
    for (const Case& c : {Case{768, 1024, 1.0f}, Case{800, 1280, 0.8f}, Case{1536, 2048, 0.5f}}) {
        SCOPED_TRACE(c.height);
        // Without the reset, the second and third sizes would meet an engine that is already
        // running, which is the case of the next test and not a first launch.
        Director::shared().reset();
        RendererEntry::rendererInitialised(c.width, c.height, config);
        frames(1);
        EXPECT_FLOAT_EQ(Director::shared().getContentScaleFactor(), c.factor);
        LoadingScene* loading = loadingOf(Director::shared().getRunningScene());
        ASSERT_NE(loading, nullptr);
        // The 1024-pixel splash is as high as the window.
        EXPECT_FLOAT_EQ(loading->getChildren().front()->getContentSize().height, static_cast<float>(c.height));
    }
}

// The same entry point serves both cases, so a repeated call must restore the graphics and leave
// scene, services and host alone.
TEST_F(Launch, SecondInitialisationRebuildsGraphicsWithoutLaunchingAgain) {
    RendererEntry::rendererInitialised(768, 1024, config);
    frames(2);
    Scene* running = Director::shared().getRunningScene();
    ASSERT_NE(running, nullptr);
    // With an empty cache the later comparison of reloads with cache size would hold as 0 == 0 and
    // prove nothing.
    ASSERT_GT(TextureCache::shared().size(), 0u);
    const unsigned reloadsBefore = TextureCache::shared().reloadCount();
    const std::size_t callsBefore = host->calls().size();

    std::vector<std::string> order;
    Director::shared().addGraphicsResetHook([&](Director::GraphicsReset what) {
        // Indexed by the enum's value, so the names must stay in the order of GraphicsReset.
        const char* names[] = {"primitives", "state", "shaders", "defaults"};
        order.push_back(names[static_cast<int>(what)]);
    });
    Object observer;
    // The notification goes into the same list as the reset stages, which fixes its place among
    // them.
    NotificationCenter::shared().addObserver(&observer, "event_come_to_foreground", [&](Object* object) {
        EXPECT_EQ(object, nullptr);
        // Textures are back before anyone hears about the return.
        EXPECT_GT(TextureCache::shared().reloadCount(), reloadsBefore);
        order.push_back("notified");
    });

    RendererEntry::rendererInitialised(768, 1024, config);
    frames(2);
    // The observer and everything the callback captures are locals of this test, so it has to be
    // removed before they go out of scope.
    NotificationCenter::shared().removeObserver(&observer);

    // The return is announced after the shaders and before the defaults; moving the notification
    // to either end changes this list.
    EXPECT_EQ(order, (std::vector<std::string>{"primitives", "state", "shaders", "notified", "defaults"}));
    // Each cached texture is loaded again exactly once: fewer would leave pictures without a
    // texture, more would be wasted work.
    EXPECT_EQ(TextureCache::shared().reloadCount() - reloadsBefore, TextureCache::shared().size());
    EXPECT_EQ(Director::shared().getRunningScene(), running);
    EXPECT_EQ(Director::shared().getNextScene(), nullptr);
    EXPECT_EQ(callsTo("GAStartServices"), 1u);
    // Nothing else reached the host: no second main menu, no service started again.
    EXPECT_EQ(host->calls().size(), callsBefore);
}

// Follows one launch through two trips to the background, the first with sound on and the second
// with sound off.
TEST_F(Launch, BackgroundPausesMusicAndGameAndForegroundResumesThemWhileSoundIsOn) {
    RendererEntry::rendererInitialised(768, 1024, config);
    frames(1);
    Application* app = Application::shared();
    ASSERT_NE(app, nullptr);
    // The main menu started its music; the loading screen in front of it holds it paused.
    ASSERT_EQ(Audio::shared().currentMusic(), "Sounds/BGM/BGM_Menu.wav");

    app->applicationDidEnterBackground();
    EXPECT_TRUE(Audio::shared().isBackgroundMusicPaused());
    EXPECT_TRUE(Director::shared().isPaused());
    const double pausedAt = Director::shared().getTotalTime();
    // Frames still arrive while the game is paused, and thirty of them must not move the game's
    // clock.
    frames(30);
    EXPECT_DOUBLE_EQ(Director::shared().getTotalTime(), pausedAt);

    app->applicationWillEnterForeground();
    EXPECT_FALSE(Director::shared().isPaused());
    EXPECT_TRUE(Audio::shared().isBackgroundMusicPlaying());

    // With sound off the music stays paused on the way back.
    app->applicationDidEnterBackground();
    // Switched off while the app is in the background, so the flag has to be read on the way back
    // and not remembered from when the app left. The game itself resumes either way.
    GameManager::sharedGameManager()->m_isSoundOn = false;
    app->applicationWillEnterForeground();
    EXPECT_FALSE(Director::shared().isPaused());
    EXPECT_TRUE(Audio::shared().isBackgroundMusicPaused());
}
