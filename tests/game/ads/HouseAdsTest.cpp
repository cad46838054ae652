// House ads as a player meets them: the interstitial drops in over a modal background
// that keeps every tap from the scene, opens the store when tapped and goes away with
// its close button; the banner follows scene changes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "AdHostJournal.h"
#include "ads/VandoHouseAdsBGX.h"
#include "ads/VandoHouseAdsX.h"
#include "engine/runtime/Director.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Drives VandoHouseAdsX with taps and passing time on a 768 by 1024 frame. The fixture runs a
// scene with two counting buttons, so sceneTaps tells which taps got past an ad, while the journal
// tells which calls reached the host. The ads hang their nodes on the running scene, so a child
// count back at the scene's own two menus shows that nothing of an ad is left there.
constexpr const char* kStoreCall = "openURL(market://search?q=pub:Vando Apps)";

class HouseAds : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The later numbers rest on this size: the first button sits at 768/2 by 1024/2, and the
        // interstitial starts one frame height up, at 1024.
        setFrameSize(768, 1024);
        scene = engine::Scene::create();
        // Scene buttons under the ad's middle and under the bare background.
        for (engine::Vec2 at : {engine::Vec2(384, 512), engine::Vec2(40, 40)}) {
            auto* button =
                engine::MenuItemSprite::create(engine::ColorLayer::create(engine::Color4B(9, 9, 9, 255), 60, 60),
                                               nullptr, [this](engine::Object*) { ++sceneTaps; });
            button->setPosition(at);
            auto* menu = engine::Menu::create({button});
            // With the menu at the origin a button's position is also its place in the scene, so
            // tap({40, 40}) hits the button put at (40, 40).
            menu->setPosition(0, 0);
            scene->addChild(menu);
        }
        runScene(scene);
        house = VandoHouseAdsX::sharedVandoHouseAdsX();
    }

    // Finds the button by structure: the interstitial menu's first child is the picture, and the
    // button is the first item of a menu nested in it. Call it only while an interstitial is
    // shown, as the menu is used unchecked. A picture without a nested menu gives nullptr.
    engine::Node* closeButton() const {
        engine::Node* picture = house->getInterstitialMenu()->getChildren().front();
        for (engine::Node* child : picture->getChildren())
            if (auto* menu = dynamic_cast<engine::Menu*>(child)) return menu->getChildren().front();
        return nullptr;
    }

    AdHostJournal journal;
    engine::Scene* scene = nullptr;
    VandoHouseAdsX* house = nullptr;
    int sceneTaps = 0;
};

}  // namespace

TEST_F(HouseAds, InterstitialDropsInAndKeepsTapsFromTheScene) {
    // Both buttons count before the ad is up, so the unchanged 2 further down is the background's
    // doing and not a missed tap.
    tap({384, 512});
    tap({40, 40});
    ASSERT_EQ(sceneTaps, 2);

    house->VHA_showHouseInterstitialAd();
    house->VHA_showHouseInterstitialAd();  // already shown: one ad only
    ASSERT_TRUE(house->isInterstitialShown());
    EXPECT_EQ(house->getModalBackground()->getOpacity(), 140);
    EXPECT_EQ(house->getModalBackground()->getParent(), scene);
    EXPECT_FLOAT_EQ(house->getInterstitialMenu()->getPositionY(), 1024);
    seconds(1.1);
    EXPECT_FLOAT_EQ(house->getInterstitialMenu()->getPositionY(), 0);

    tap({40, 40});  // only the modal background is there
    EXPECT_EQ(sceneTaps, 2);
    EXPECT_TRUE(house->isInterstitialShown());
    EXPECT_THAT(journal.take().calls, IsEmpty());

    tap(centreOf(closeButton()));
    EXPECT_FALSE(house->isInterstitialShown());
    EXPECT_EQ(house->getModalBackground(), nullptr);
    EXPECT_THAT(journal.take().calls, IsEmpty());
    tap({40, 40});
    EXPECT_EQ(sceneTaps, 3);
}

TEST_F(HouseAds, TapOnTheAdOpensTheStoreAndCloses) {
    house->VHA_showHouseInterstitialAd();
    seconds(1.1);
    // A scene button lies under this very point, so a count of 0 shows that the ad kept the tap to
    // itself.
    tap({384, 512});
    EXPECT_THAT(journal.take().calls, ElementsAre(kStoreCall));
    EXPECT_FALSE(house->isInterstitialShown());
    EXPECT_EQ(sceneTaps, 0);
    EXPECT_EQ(scene->getChildrenCount(), 2u);  // the scene's own menus only
}

TEST_F(HouseAds, HideWithNothingShownDoesNothing) {
    house->VHA_hideHouseInterstitialAd();
    house->VHA_hideHouseBannerAd();
    EXPECT_EQ(scene->getChildrenCount(), 2u);
    EXPECT_EQ(engine::Director::shared().getNotificationNode(), nullptr);
    tap({40, 40});
    EXPECT_EQ(sceneTaps, 1);
}

TEST_F(HouseAds, BannerFollowsSceneChangesAndOpensTheStore) {
    house->VHA_showHouseBannerAd();
    ASSERT_EQ(engine::Director::shared().getNotificationNode(), house);
    engine::DrawList list;
    // The parent is checked only after a draw list is built, here and again after the scene
    // change, when the same menu must hang on the new scene.
    engine::Director::shared().buildDrawList(list);
    engine::Menu* banner = house->getBannerMenu();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->getParent(), scene);

    engine::Scene* next = engine::Scene::create();
    runScene(next);
    engine::Director::shared().buildDrawList(list);
    EXPECT_EQ(banner->getParent(), next);

    engine::Node* item = banner->getChildren().front();
    EXPECT_FLOAT_EQ(item->getPositionY(), 1024 - 60);
    tap(centreOf(item));
    EXPECT_THAT(journal.take().calls, ElementsAre(kStoreCall));
    // A tap closes the interstitial but leaves the banner up, so the hide call below still has
    // something to remove.
    EXPECT_EQ(house->getBannerMenu(), banner);

    house->VHA_hideHouseBannerAd();
    EXPECT_EQ(house->getBannerMenu(), nullptr);
    EXPECT_EQ(engine::Director::shared().getNotificationNode(), nullptr);
    EXPECT_EQ(next->getChildrenCount(), 0u);
}
