// What the player's drivers and the tests read off a scene without help from the game:
// every screen's background found as the picture its layer is laid out on, and buttons
// found by their captions.
#include <gtest/gtest.h>

#include <string>

#include "SceneCatalog.h"
#include "SceneProbe.h"
#include "privacy/VandoParentalGateX.h"
#include "support/SceneFixture.h"

using namespace engine;

namespace {
class Probe : public SceneFixture {};
}  // namespace

TEST_F(Probe, EverySceneIsLaidOutOnItsBackgroundPicture) {
    struct Case {
        const char* scene;
        const char* background;
        bool houseBanner;
    };
    const Case cases[] = {
        {"MainMenuScene", "0_MainMenu/BG.png", false},
        {"MapScene", "1_MapScene/bg.png", false},
        {"PlayGameScene", "CrossPromoX/cpx_scene_lirrow_portrait.png", false},
        {"FoodScene", "1_FoodScene/bg.png", false},
        {"Scene911", "1_Scene911/BG.png", false},
        {"GeneralCheckupScene", "2_GeneralCheckupScene/blackLayer.png", false},
        {"PushBreatheScene", "3_PushBreathScene/BG.png", false},
        {"BabyScene", "4_BabyScene/BG.jpg", false},
        {"BabyScene", "4_BabyScene/BG.jpg", true},
        {"DiaperScene", "4_DressupScene/bg.png", true},
        {"DressUpScene", "4_DressupScene/bg.png", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        game()->m_isHouseBannerShown = c.houseBanner;
        runScene(SceneCatalog::factory(c.scene)());
        frames(2);
        Sprite* background = SceneProbe::backgroundOf(SceneProbe::gameLayer(runningScene()));
        ASSERT_NE(background, nullptr);
        EXPECT_EQ(pictureOf(background), c.background);
        // Laid out on it: the window's centre is the picture's.
        EXPECT_EQ(SceneProbe::screenAtBackground(0.5f, 0.5f), Vec2(384, 512));
        Director::shared().reset();
        setFrameSize(768, 1024);
    }
}

TEST_F(Probe, ButtonsAreFoundByTheirCaptions) {
    Scene* scene = Scene::create();
    VandoParentalGateX* gate = VandoParentalGateX::create(nullptr, nullptr, nullptr);
    ASSERT_NE(gate, nullptr);
    scene->addChild(gate);
    runScene(scene);
    for (const char* caption : {"0", "7", "9", "Done", "Cancel"}) {
        SCOPED_TRACE(caption);
        MenuItem* item = SceneProbe::itemLabelled(gate, caption);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(findAll<Label>(item).front()->getString(), caption);
    }
    EXPECT_EQ(SceneProbe::itemLabelled(gate, "10"), nullptr);
    EXPECT_EQ(SceneProbe::itemLabelled(nullptr, "0"), nullptr);
}
