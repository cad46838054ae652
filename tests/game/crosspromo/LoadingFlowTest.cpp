// The launch's loading screen from its first frame to the screen after the promotion:
// the splash, the timers online and offline, the Google Play sign-in, the game service
// on loopback whose answer moves the screen on, and answers that come too late.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "CrossPromoFixture.h"
#include "ads/VandoAdServiceX.h"
#include "core/GameManager.h"
#include "crosspromo/CrossPromoX.h"
#include "crosspromo/PlayGameScene.h"
#include "engine/common/Texture.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/services/ImageCodec.h"
#include "menus/LoadingScene.h"
#include "platform/GameSettings.h"
#include "service/VandoHTTPServiceX.h"
#include "support/ReferenceService.h"

using namespace engine;

namespace {

// The name serves as title, as the end of the link and as the end of the package. Both texts go in
// unescaped, so they must hold no quotes or backslashes.
std::string promotedGame(int priority, const std::string& name, const std::string& icon) {
    return R"({"priority": )" + std::to_string(priority) + R"(, "gameImpl": {"gameImplementationName": ")" + name +
           R"(", "icon": ")" + icon + R"(", "link": "market://details?id=com.net.)" + name +
           R"(", "packageName": "com.net.)" + name + R"("}})";
}
// `details` must be a complete JSON array, brackets included, since it is spliced in as it stands;
// "[]" gives a valid document that promotes nothing.
std::string document(const std::string& details) {
    return R"({"adPlacementPriorities": [{"adPlacementTag": "at_launch", "adPriorities": )"
           R"([{"adNetworkName": "ADMOB", "adTypeTag": "Interstitial", "priority": 1}]}], )"
           R"("crossPromo": {"crossPromoDetails": )" +
           details + "}}";
}

class LoadingFlow : public CrossPromoFixture {
protected:
    // The base teardown comes first because it waits for pending requests, which the service must
    // still be there to answer. Clearing the override last keeps the next test from calling this
    // test's service.
    void TearDown() override {
        CrossPromoFixture::TearDown();
        service_.reset();
        VandoHTTPServiceX::setBaseUrlOverride("");
    }
    void launch() { runScene(CrossPromoX::sharedCrossPromoX()->CPX_showLoadingScene(NextScreen::create())); }
    // Call this before launch(): it also switches the host's answer to online. The files are
    // written before the service is constructed. A failed ASSERT leaves only this helper, with
    // network_ still unchanged.
    void serve(const std::string& config) {
        dir.write("service/config.json", config);
        std::filesystem::create_directories(dir.path() + "service/icons");
        dir.write("service/icons/a.png", engine::encodePng(engine::Image::filled(50, 50, 200, 0, 0, 255), false).value());
        service_ = std::make_unique<ReferenceService>(dir.path() + "service", GameSettings::kGameImplementationKey);
        ASSERT_TRUE(service_->running());
        VandoHTTPServiceX::setBaseUrlOverride(service_->baseUrl());
        network_ = 2;
    }
    // Icons saved by an earlier run, under the names the service gives its games.
    void iconsFromEarlierRun(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            dir.write(std::string("writable/") + name + ".png",
                      engine::encodePng(engine::Image::filled(50, 50, 0, 0, 200, 255), false).value());
        }
    }
    // The list is empty both when the promotion is not running and when it shows no game, so tests
    // check the running layer first.
    std::vector<std::string> shownIcons() {
        std::vector<std::string> names;
        PlayGameScene* scene = runningLayer<PlayGameScene>();
        if (!scene) return names;
        for (MenuItem* item : menuItems(scene)) {
            const std::string picture = std::filesystem::path(pictureOf(item)).filename().string();
            if (picture != "cpx_scene_play_button.png") names.push_back(picture);
        }
        return names;
    }
    bool serviceStarted() const { return !GameManager::sharedGameManager()->m_isServicePending; }

    std::unique_ptr<ReferenceService> service_;
};

TEST_F(LoadingFlow, TheSplashFollowsBrandAndOrientationAndTheCircleTurns) {
    struct Case {
        int brand, orientation;
        const char* splash;
    };
    // The last row has a brand and an orientation other than 1 and 2, and expects the same picture
    // as brand 2 in orientation 1.
    const Case cases[] = {
        {2, 1, "CrossPromoX/splash-lirrow-portrait.png"},    {2, 2, "CrossPromoX/splash-lirrow-landscape.png"},
        {1, 1, "CrossPromoX/splash-vandoapps-portrait.png"}, {1, 2, "CrossPromoX/splash-vandoapps-landscape.png"},
        {3, 0, "CrossPromoX/splash-lirrow-portrait.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.splash);
        GameManager::sharedGameManager()->m_publisherBrand = c.brand;
        GameManager::sharedGameManager()->m_orientation = c.orientation;
        launch();
        LoadingScene* loading = runningLayer<LoadingScene>();
        ASSERT_NE(loading, nullptr);
        // The order of children matters here: the splash has to be the first child of the screen,
        // and the circle the first child of the splash.
        auto* splash = dynamic_cast<Sprite*>(loading->getChildren().front());
        ASSERT_NE(splash, nullptr);
        EXPECT_TRUE(endsWith(splash->getTexture()->getKey(), c.splash)) << splash->getTexture()->getKey();
        ASSERT_FALSE(splash->getChildren().empty());
        auto* circle = dynamic_cast<Sprite*>(splash->getChildren().front());
        ASSERT_NE(circle, nullptr);
        EXPECT_TRUE(endsWith(circle->getTexture()->getKey(), "CrossPromoX/loading_circle.png"));
        const Size s = splash->getContentSize();
        EXPECT_FLOAT_EQ(circle->getPositionX(), 0.5f * s.width);
        EXPECT_FLOAT_EQ(circle->getPositionY(), 0.225f * s.height);
        EXPECT_FLOAT_EQ(circle->getScale(), 0.65f);
        const float before = circle->getRotation();
        seconds(0.25);
        // 90 degrees in a quarter of a second is one full turn per second; the tolerance of 1
        // degree absorbs frame rounding.
        EXPECT_NEAR(circle->getRotation() - before, 90, 1);
    }
}

TEST_F(LoadingFlow, OfflineTheScreenMovesOnAt3sWithTheCachedListAndTheBackKeyDoesNothing) {
    // The cached list and its icon have to be on disk before the launch, since no service answers
    // in this test.
    dir.write("writable/ads.data", document("[" + promotedGame(1, "Cached", "http://127.0.0.1:1/c.png") + "]"));
    iconsFromEarlierRun({"Cached"});
    launch();
    KeypadDispatcher::shared().dispatch(KeypadDispatcher::Key::Back);
    // Stops just short of the 3 s timer. The next step passes it at 3.1 s and adds 0.5 s for the
    // fade, so the new screen is complete at 3.6 s.
    seconds(2.9);
    EXPECT_FALSE(Director::shared().isEnded());
    ASSERT_NE(runningLayer<LoadingScene>(), nullptr);
    EXPECT_FALSE(serviceStarted());
    seconds(0.2 + 0.5);
    ASSERT_NE(runningLayer<PlayGameScene>(), nullptr);
    EXPECT_TRUE(serviceStarted());
    EXPECT_EQ(shownIcons(), std::vector<std::string>{"Cached.png"});
    // The loading screen has gone and told the controller so: a new list moves nothing.
    PlayGameScene* shown = runningLayer<PlayGameScene>();
    GameManager::sharedGameManager()->onCrossPromoResponse(gamesWithIcons(2), false);
    frames(60);
    EXPECT_EQ(runningLayer<PlayGameScene>(), shown);
    EXPECT_EQ(Director::shared().getNextScene(), nullptr);
    // ... and the next icon strip shows it.
    Node* banner = CrossPromoX::sharedCrossPromoX()->CPX_showHouseIconsBannerFromServer();
    // This strip is added to no scene, so the test holds its own reference while it reads the
    // icons.
    Retained<Node> keep(banner);
    ASSERT_NE(banner, nullptr);
    std::vector<std::string> pictures;
    for (MenuItem* item : menuItems(banner))
        pictures.push_back(std::filesystem::path(pictureOf(item)).filename().string());
    EXPECT_EQ(pictures, (std::vector<std::string>{"G1.png", "G2.png"}));

    // The play button comes first in drawing order, and the 0.6 s outlast the fade to the next
    // screen.
    tap(centreOf(menuItems(shown).at(0)));  // play
    seconds(0.6);
    EXPECT_NE(runningLayer<NextScreen>(), nullptr);
}

TEST_F(LoadingFlow, OfflineAndSignedInTheServiceIsNotStartedAndTheBuiltInGamesShow) {
    signedIn_ = true;
    launch();
    // The 3 s offline timer plus 0.6 s for the fade.
    seconds(3.6);
    ASSERT_NE(runningLayer<PlayGameScene>(), nullptr);
    EXPECT_FALSE(serviceStarted());
    EXPECT_TRUE(CrossPromoX::sharedCrossPromoX()->CPX_isSignedInAnswered());
    // No list was cached or served, which leaves the ten built-in games.
    EXPECT_EQ(shownIcons().size(), 10u);
}

TEST_F(LoadingFlow, OnlineWithTheSignInOverTheServiceStartsAt2sAndItsAnswerMovesOn) {
    serve(document("[" + promotedGame(2, "NetA", "{service}/icons/a.png") + "," +
                   promotedGame(1, "NetB", "{service}/icons/a.png") + "]"));
    // The icons are in place before the answer comes, so the served list can be shown at once.
    iconsFromEarlierRun({"NetA", "NetB"});
    launch();
    seconds(1);
    // The failure is reported at 1 s, yet the service still waits for the 2 s mark: no request at
    // 1.9 s, started at 2.1 s.
    VandoAdServiceX::sharedVandoAdServiceX()->VAS_signInStatus(1);  // the sign-in failed
    seconds(0.9);
    EXPECT_TRUE(service_->requests().empty());
    ASSERT_NE(runningLayer<LoadingScene>(), nullptr);
    seconds(0.2);
    EXPECT_TRUE(serviceStarted());
    // The answer crosses a real socket, so the test waits for the screen instead of counting
    // simulated seconds.
    framesUntil([] { return runningLayer<PlayGameScene>() != nullptr; });
    ASSERT_NE(runningLayer<PlayGameScene>(), nullptr);
    // Well under 8 s, which shows that the answer moved the screen and not the later timer.
    EXPECT_LT(Director::shared().getTotalTime(), 4.0);
    ASSERT_EQ(service_->requests().size(), 1u);
    EXPECT_EQ(service_->requests()[0].path, std::string("/rest/game/impl/") + GameSettings::kGameImplementationKey);
    // NetA is listed first but has priority 2; NetB has priority 1 and so leads. The lower number
    // is shown first.
    EXPECT_EQ(shownIcons(), (std::vector<std::string>{"NetB.png", "NetA.png"}));

    host->clearCalls();
    // Item 0 is the play button, so item 1 is the first game, NetB.
    tap(centreOf(menuItems(runningLayer<PlayGameScene>()).at(1)));
    EXPECT_EQ(openedUrls(), std::vector<std::string>{"market://details?id=com.net.NetB"});
    tap(centreOf(menuItems(runningLayer<PlayGameScene>()).at(0)));
    seconds(0.6);
    EXPECT_NE(runningLayer<NextScreen>(), nullptr);
    // The 8 s timer died with the loading screen.
    seconds(8);
    EXPECT_NE(runningLayer<NextScreen>(), nullptr);
    EXPECT_EQ(service_->requests().size(), 1u);
}

TEST_F(LoadingFlow, OnlineSignedInOnlyBy8sTheScreenMovesThenWithoutStartingTheService) {
    serve(document("[]"));
    launch();
    seconds(2.1);
    // Nothing has reported the end of the sign-in, so the 2 s mark passes without starting the
    // service.
    EXPECT_FALSE(serviceStarted());
    signedIn_ = true;
    // Reaches 7.9 s with the loading screen still up. The next 0.2 s cross the 8 s timer, and 0.5
    // s more cover the fade.
    seconds(5.8);
    ASSERT_NE(runningLayer<LoadingScene>(), nullptr);
    seconds(0.2 + 0.5);
    ASSERT_NE(runningLayer<PlayGameScene>(), nullptr);
    EXPECT_FALSE(serviceStarted());
    EXPECT_TRUE(CrossPromoX::sharedCrossPromoX()->CPX_isSignedInAnswered());
    frames(30);
    EXPECT_TRUE(service_->requests().empty());
    EXPECT_EQ(shownIcons().size(), 10u);  // no answer: the built-in games
}

TEST_F(LoadingFlow, OnlineStillSignedOutAt8sStartsTheServiceWithoutAnAccount) {
    serve(document("[]"));
    launch();
    seconds(8.1);
    // Waits for both the request and the new screen, as either may come last.
    framesUntil([this] { return !service_->requests().empty() && runningLayer<PlayGameScene>() != nullptr; });
    ASSERT_EQ(service_->requests().size(), 1u);
    EXPECT_FALSE(service_->requests()[0].authorization.has_value());
    EXPECT_FALSE(CrossPromoX::sharedCrossPromoX()->CPX_isSignedInAnswered());
}

TEST_F(LoadingFlow, AnAnswerArrivingDuringTheFadeAwayStartsNoSecondMove) {
    network_ = 0;
    launch();
    std::vector<std::string> shown;
    // Records each promotion or next screen that arrives as a direct child of a scene, so a second
    // move would add a second entry. The listener refers to the local vector and is removed at the
    // end of the test.
    Director::shared().setSceneChangeListener([&](Scene* scene) {
        for (Node* child : scene->getChildren()) {
            if (dynamic_cast<PlayGameScene*>(child)) shown.push_back("PlayGameScene");
            if (dynamic_cast<NextScreen*>(child)) shown.push_back("NextScreen");
        }
    });
    seconds(3.1);  // offline: the move has begun, the fade is running
    ASSERT_TRUE(Director::shared().getRunningScene()->isTransition());
    // The list comes in (as the service's delegate answer does) while the fade runs.
    GameManager::sharedGameManager()->onCrossPromoResponse(gamesWithIcons(2), false);
    // Long enough for the running fade to finish and for a wrongly started second move to show
    // itself.
    seconds(1);
    EXPECT_EQ(shown, std::vector<std::string>{"PlayGameScene"});
    Director::shared().setSceneChangeListener(nullptr);
}

}  // namespace
