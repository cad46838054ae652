// The play-game scene and the house icons banner as the child sees them: which games
// show where, what a tap on each opens, the publisher button when no game is left, the
// strip sliding in and hiding, and the controller's choice between the service's list
// and the built-in one.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "CrossPromoFixture.h"
#include "core/GameManager.h"
#include "crosspromo/CrossPromoX.h"
#include "crosspromo/HouseIconsBannerLayer.h"
#include "crosspromo/PlayGameScene.h"
#include "engine/common/Texture.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/runtime/Transition.h"
#include "engine/scene/Label.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/TextureCache.h"
#include "engine/services/ImageCodec.h"
#include "platform/CrossPromoSettings.h"

using namespace engine;

namespace {

class CrossPromoScreens : public CrossPromoFixture {
protected:
    CrossPromoX* controller() { return CrossPromoX::sharedCrossPromoX(); }

    // Gives null when the promotion is not the running layer, so callers assert on the result
    // before using it.
    PlayGameScene* showPlayGame() {
        runScene(controller()->CPX_showPlayGameSceneFromServer(NextScreen::create()));
        return runningLayer<PlayGameScene>();
    }
    // Puts the strip above a screen that may carry it and waits until it has slid in, so positions
    // read afterwards are final. A helper that returns a value cannot use ASSERT, hence the EXPECT
    // with its own null check; the result is null for a missing strip or another type.
    HouseIconsBannerLayer* showBanner() {
        Scene* scene = Scene::create();
        scene->addChild(NextScreen::create());
        Node* banner = controller()->CPX_showHouseIconsBannerFromServer();
        EXPECT_NE(banner, nullptr);
        if (banner) scene->addChild(banner, 100);
        runScene(scene);
        seconds(0.5);  // slid in
        return dynamic_cast<HouseIconsBannerLayer*>(banner);
    }
    // The game icons of the play-game scene: every item but the play button.
    std::vector<MenuItem*> gameIcons(PlayGameScene* scene) {
        std::vector<MenuItem*> icons;
        for (MenuItem* item : menuItems(scene)) {
            if (!endsWith(pictureOf(item), "cpx_scene_play_button.png")) icons.push_back(item);
        }
        return icons;
    }
    // Keeps only the file names, so expectations do not depend on the temporary folder and work
    // for shipped and downloaded pictures alike.
    std::vector<std::string> pictures(const std::vector<MenuItem*>& items) {
        std::vector<std::string> names;
        for (MenuItem* item : items) names.push_back(std::filesystem::path(pictureOf(item)).filename().string());
        return names;
    }
};

TEST_F(CrossPromoScreens, InstalledGamesAreSkippedAndEveryIconOpensItsOwnGame) {
    struct Case {
        const char* name;
        int games;
        std::set<std::string> installed;
        std::vector<std::string> bannerShows;
        std::vector<std::string> sceneShows;
    };
    // The first row shows the different limits: with six games available the strip stops at four
    // while the scene shows all six. In the others the installed games drop out and the rest keep
    // their order.
    const Case cases[] = {
        {"none installed",
         6,
         {},
         {"G1.png", "G2.png", "G3.png", "G4.png"},
         {"G1.png", "G2.png", "G3.png", "G4.png", "G5.png", "G6.png"}},
        {"first three installed",
         6,
         {"com.test.g1", "com.test.g2", "com.test.g3"},
         {"G4.png", "G5.png", "G6.png"},
         {"G4.png", "G5.png", "G6.png"}},
        {"every other installed", 4, {"com.test.g1", "com.test.g3"}, {"G2.png", "G4.png"}, {"G2.png", "G4.png"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the screens are built, as the expected icons depend on it. The new list then
        // replaces the one from the previous case.
        installed_ = c.installed;
        controller()->CPX_setGamesItemsOnResponse(gamesWithIcons(c.games));

        HouseIconsBannerLayer* banner = showBanner();
        ASSERT_NE(banner, nullptr);
        const std::vector<MenuItem*> bannerIcons = menuItems(banner);
        EXPECT_EQ(pictures(bannerIcons), c.bannerShows);
        const Size b = banner->getContentSize();
        for (std::size_t k = 0; k < bannerIcons.size(); ++k) {
            // Shown games take the first places, left to right.
            const Vec2 corner = bannerIcons[k]->convertToWorldSpace(Vec2(0, 0));
            // The place follows from the position among the shown icons, not from the game's
            // number. On a strip 768 wide the corners lie at 76.8, 245.76, 414.72 and 583.68, even
            // when the first icon is G4.
            EXPECT_NEAR(corner.x, 0.1f * b.width + 0.22f * b.width * static_cast<float>(k), 0.01f);
        }
        // Forgets the calls of earlier cases and of building the screen, so the addresses below
        // come from these taps alone.
        host->clearCalls();
        for (MenuItem* icon : bannerIcons) tap(centreOf(icon));
        std::vector<std::string> expected;
        for (const std::string& picture : c.bannerShows) {
            // Cuts the number out of the file name: "G4.png" has its dot at index 2, so one
            // character from index 1 gives "4".
            expected.push_back("market://details?id=com.test.g" + picture.substr(1, picture.find('.') - 1));
        }
        EXPECT_EQ(openedUrls(), expected);
        ASSERT_FALSE(analyticsEvents().empty());
        // Only the first event is compared. One character is enough for the number, as these cases
        // go no higher than game 6.
        EXPECT_EQ(analyticsEvents()[0], (std::vector<std::string>{"CrossPromoX", "Banner>MarketAppURL",
                                                                  "com.test.g" + c.bannerShows[0].substr(1, 1)}));

        PlayGameScene* scene = showPlayGame();
        ASSERT_NE(scene, nullptr);
        const std::vector<MenuItem*> icons = gameIcons(scene);
        EXPECT_EQ(pictures(icons), c.sceneShows);
        host->clearCalls();
        // Six icons make a row that can be wider than the part shown, so each one is dragged into
        // view before its tap.
        for (MenuItem* icon : icons) revealAndTap(icon);
        expected.clear();
        for (const std::string& picture : c.sceneShows) {
            expected.push_back("market://details?id=com.test.g" + picture.substr(1, picture.find('.') - 1));
        }
        EXPECT_EQ(openedUrls(), expected);
        ASSERT_FALSE(analyticsEvents().empty());
        EXPECT_EQ(analyticsEvents()[0][1], "Scene>MarketAppURL");
        // A store link leaves the promotion in place.
        frames(60);
        EXPECT_EQ(runningLayer<PlayGameScene>(), scene);
    }
}

TEST_F(CrossPromoScreens, FewIconsStillScrollAsWideAsFiveAndTheTitlesHangUnderThem) {
    // Covers counts below, at and above five, the least number of places the row is sized for.
    for (int count : {1, 4, 5, 7}) {
        SCOPED_TRACE(count);
        controller()->CPX_setGamesItemsOnResponse(gamesWithIcons(count));
        PlayGameScene* scene = showPlayGame();
        ASSERT_NE(scene, nullptr);
        const std::vector<MenuItem*> icons = gameIcons(scene);
        ASSERT_EQ(icons.size(), static_cast<std::size_t>(count));
        ScrollView* scroll = nullptr;
        // Climbs from the first icon to the scroll view around it, so the test does not depend on
        // how many nodes lie between.
        for (Node* n = icons[0]; n && !scroll; n = n->getParent()) scroll = dynamic_cast<ScrollView*>(n);
        ASSERT_NE(scroll, nullptr);
        const float w = icons[0]->getContentSize().width;
        // Each place is 1.4 icon widths. One game still gives 5 places, or 7 widths, while seven
        // games give 9.8.
        EXPECT_FLOAT_EQ(scroll->getContainer()->getContentSize().width,
                        1.4f * w * static_cast<float>(std::max(count, 5)));
        EXPECT_FALSE(scroll->isBounceable());
        EXPECT_EQ(scroll->getDirection(), ScrollView::Direction::Horizontal);
        // The title has to be the icon's last child; a node added after it would make this cast
        // fail or pick another label.
        auto* title = dynamic_cast<Label*>(icons[0]->getChildren().back());
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->getString(), "Game 1");
        // The position is in the icon's own coordinates, so the negative value puts the title
        // below the icon's lower edge, by about two icon heights.
        EXPECT_FLOAT_EQ(title->getPositionY(), -2.05f * icons[0]->getContentSize().height);
    }
}

TEST_F(CrossPromoScreens, NoGameToShowLeavesTheUpperPanelAndThePublisherButton) {
    struct Case {
        const char* name;
        int games;
        bool allInstalled;
        int brand;
        int orientation;
        std::string publisherPicture;
        std::string publisherUrl;
    };
    // The middle row has games but all of them are installed, which must look just like an empty
    // list. The rows also vary brand and orientation, since both choose the button's picture.
    const Case cases[] = {
        {"empty list", 0, false, 2, 1, "CrossPromoX/cpx_banner_lirrow_portrait.png",
         "market://search?q=pub:Lirrow Games"},
        {"all installed", 3, true, 2, 2, "CrossPromoX/cpx_banner_lirrow_landscape.png",
         "market://search?q=pub:Lirrow Games"},
        {"maker's brand", 0, false, 1, 1, "CrossPromoX/cpx_banner_vandoapps_portrait.png",
         "market://search?q=pub:Vando Apps"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameManager::sharedGameManager()->m_publisherBrand = c.brand;
        GameManager::sharedGameManager()->m_orientation = c.orientation;
        // Cleared first because an earlier case may have filled it. The loop adds nothing unless
        // the case wants every game installed.
        installed_.clear();
        for (int n = 1; c.allInstalled && n <= c.games; ++n) installed_.insert("com.test.g" + std::to_string(n));
        controller()->CPX_setGamesItemsOnResponse(gamesWithIcons(c.games));

        PlayGameScene* scene = showPlayGame();
        ASSERT_NE(scene, nullptr);
        EXPECT_TRUE(gameIcons(scene).empty());
        EXPECT_EQ(menuItems(scene).size(), 1u);  // the play button

        HouseIconsBannerLayer* banner = showBanner();
        ASSERT_NE(banner, nullptr);
        const std::vector<MenuItem*> items = menuItems(banner);
        ASSERT_EQ(items.size(), 1u);
        EXPECT_TRUE(endsWith(pictureOf(items[0]), c.publisherPicture)) << pictureOf(items[0]);
        const Vec2 corner = items[0]->convertToWorldSpace(Vec2(0, 0));
        const Vec2 stripCorner = banner->convertToWorldSpace(Vec2(0, 0));
        // The button starts at the strip's own corner, unlike game icons, which begin a tenth of
        // the width further in.
        EXPECT_FLOAT_EQ(corner.x, stripCorner.x);
        EXPECT_FLOAT_EQ(corner.y, stripCorner.y);
        host->clearCalls();
        tap(centreOf(items[0]));
        EXPECT_EQ(openedUrls(), std::vector<std::string>{c.publisherUrl});
        ASSERT_EQ(analyticsEvents().size(), 1u);
        EXPECT_EQ(analyticsEvents()[0][1], "Banner>MarketPubURL");
        // The search starts at index 7 to pass the colon of "market:", which is at index 6. It
        // finds the one after "pub", and what follows is the publisher's name.
        EXPECT_EQ(analyticsEvents()[0][2], c.publisherUrl.substr(c.publisherUrl.find(':', 7) + 1));
    }
}

TEST_F(CrossPromoScreens, AServerListWithAMissingIconOrNoListGivesTheBuiltInGames) {
    struct Case {
        const char* name;
        bool answer;
        bool removeSecondIcon;
        std::vector<std::string> bannerShows;
    };
    // Four names, because the strip shows no more than four games even though the built-in list is
    // longer.
    const std::vector<std::string> builtIn = {"game_01.png", "game_02.png", "game_03.png", "game_04.png"};
    // The order of the rows matters: the first sets no list at all, so it has to run before any
    // other row hands one to the controller.
    const Case cases[] = {
        {"no answer", false, false, builtIn},
        {"icon not downloaded", true, true, builtIn},
        {"every icon there", true, false, {"G1.png", "G2.png", "G3.png"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.answer) {
            // Writes all three icon files again, which also restores the one removed in the
            // previous case.
            controller()->CPX_setGamesItemsOnResponse(gamesWithIcons(3));
            // The icon goes after the list was accepted, so the result shows that the files are
            // checked when a screen is made.
            if (c.removeSecondIcon) std::filesystem::remove(iconPath(2));
        }
        HouseIconsBannerLayer* banner = showBanner();
        ASSERT_NE(banner, nullptr);
        EXPECT_EQ(pictures(menuItems(banner)), c.bannerShows);

        PlayGameScene* scene = showPlayGame();
        ASSERT_NE(scene, nullptr);
        const std::size_t shown = gameIcons(scene).size();
        // The strip's expected pictures also tell which list is in use: the whole built-in list,
        // or the three served games.
        EXPECT_EQ(shown, c.bannerShows == builtIn ? CrossPromoSettings::kBuiltInGames.size() : 3u);
        host->clearCalls();
        tap(centreOf(gameIcons(scene)[0]));
        const std::string firstPackage =
            c.bannerShows == builtIn ? CrossPromoSettings::kBuiltInGames[0].packageName : "com.test.g1";
        EXPECT_EQ(openedUrls(), std::vector<std::string>{"market://details?id=" + firstPackage});
    }
}

TEST_F(CrossPromoScreens, ALongServedListShowsTenGamesInThePromotionAndFourInTheBanner) {
    struct Case {
        const char* name;
        std::set<std::string> installed;
        int first;  // the first game shown
    };
    const Case cases[] = {
        {"none installed", {}, 1},
        {"first three installed", {"com.test.g1", "com.test.g2", "com.test.g3"}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        installed_ = c.installed;
        controller()->CPX_setGamesItemsOnResponse(gamesWithIcons(30));
        // Names a run of consecutive games from the first one not installed. With c.first at 4, a
        // count of 10 gives G4 to G13 and a count of 4 gives G4 to G7.
        auto expected = [&c](int count) {
            std::vector<std::string> names;
            for (int n = c.first; n < c.first + count; ++n) names.push_back("G" + std::to_string(n) + ".png");
            return names;
        };
        PlayGameScene* scene = showPlayGame();
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(pictures(gameIcons(scene)), expected(10));
        HouseIconsBannerLayer* banner = showBanner();
        ASSERT_NE(banner, nullptr);
        EXPECT_EQ(pictures(menuItems(banner)), expected(4));
    }
}

TEST_F(CrossPromoScreens, OnlyTheIconsOfGamesThatCanShowDecideWhetherTheServerListIsUsed) {
    struct Case {
        const char* name;
        std::set<std::string> installed;
        int brokenIcon;  // its file is removed, or saved whole by an older game
        bool savedWhole;
        bool serverListUsed;
    };
    // Only the first ten games not installed matter. With none installed those are G1 to G10, so
    // G25 may lack its icon but G10 may not. With G2 installed they are G1 and G3 to G11, so G2 no
    // longer matters and G11 does.
    const Case cases[] = {
        {"a game past the tenth lacks its icon", {}, 25, false, true},
        {"the tenth game lacks its icon", {}, 10, false, false},
        {"an installed game lacks its icon", {"com.test.g2"}, 2, false, true},
        {"the tenth game not installed lacks its icon", {"com.test.g2"}, 11, false, false},
        {"an icon saved whole before icons were fitted", {}, 5, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        installed_ = c.installed;
        controller()->CPX_setGamesItemsOnResponse(gamesWithIcons(30));
        if (c.savedWhole) {
            // Here the file exists, but at 600 by 600 instead of the 60 by 60 the fixture writes.
            // Presence alone must not be enough for the list to be used.
            dir.write("writable/G" + std::to_string(c.brokenIcon) + ".png",
                      encodePng(Image::filled(600, 600, 0, 0, 0, 255), false).value());
        } else {
            std::filesystem::remove(iconPath(c.brokenIcon));
        }
        // Taken before the check, so any picture the check loaded would change the count.
        const std::size_t cached = TextureCache::shared().size();
        EXPECT_EQ(controller()->getGameItemsFromServer() != nullptr, c.serverListUsed);
        EXPECT_EQ(TextureCache::shared().size(), cached) << "the check loads no picture";
        HouseIconsBannerLayer* banner = showBanner();
        ASSERT_NE(banner, nullptr);
        // The first icon is enough to tell the lists apart, because game_01.png leads the built-in
        // one.
        EXPECT_EQ(endsWith(pictureOf(menuItems(banner).at(0)), "game_01.png"), !c.serverListUsed);
    }
}

TEST_F(CrossPromoScreens, DownloadedIconPicturesGoWithTheirScreenAndShippedOnesStay) {
    // Returns a holding reference, so the texture outlives its screen and its reference count can
    // still be read. The result is empty for an item without a sprite picture.
    auto textureOf = [](MenuItem* item) {
        auto* sprite = dynamic_cast<MenuItemSprite*>(item);
        auto* picture = sprite ? dynamic_cast<Sprite*>(sprite->getNormalImage()) : nullptr;
        return Retained<Texture>(picture ? picture->getTexture() : nullptr);
    };
    // Downloaded pictures are cached under their full file path, so the three paths of this test's
    // list are looked up one by one.
    auto noDownloadedIconCached = [this] {
        for (int n = 1; n <= 3; ++n) {
            if (TextureCache::shared().textureForKey(iconPath(n))) return false;
        }
        return true;
    };
    controller()->CPX_setGamesItemsOnResponse(gamesWithIcons(3));
    PlayGameScene* scene = showPlayGame();
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(gameIcons(scene).size(), 3u);
    Retained<Texture> promoted = textureOf(gameIcons(scene)[0]);
    ASSERT_TRUE(promoted);
    EXPECT_EQ(TextureCache::shared().textureForKey(iconPath(1)), promoted.get());
    // Replaces the promotion with a scene that uses none of its icons; the two frames give the old
    // scene time to be released.
    Scene* plain = Scene::create();
    plain->addChild(NextScreen::create());
    runScene(plain);
    frames(2);
    EXPECT_TRUE(noDownloadedIconCached());
    // One reference means that neither the cache nor a leftover node keeps the picture alive. A
    // higher count would point to a holder that outlived the screen.
    EXPECT_EQ(promoted->referenceCount(), 1u) << "only this test still holds the promotion's icon";

    HouseIconsBannerLayer* banner = showBanner();
    ASSERT_NE(banner, nullptr);
    Retained<Texture> strip = textureOf(menuItems(banner).at(0));
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->getKey(), iconPath(1));
    // The next strip, of the built-in games, replaces the one the controller kept.
    controller()->CPX_setGamesItemsOnResponse(nullptr);
    showBanner();
    frames(2);
    EXPECT_TRUE(noDownloadedIconCached());
    EXPECT_EQ(strip->referenceCount(), 1u) << "only this test still holds the strip's icon";
    // The shipped pictures must still be cached, which shows that the clean-up picks out the
    // downloaded icons and does not empty the whole cache.
    EXPECT_NE(TextureCache::shared().textureForKey("CrossPromoX/cpx_scene_play_button.png"), nullptr);
    EXPECT_NE(TextureCache::shared().textureForKey("CrossPromoX/game_01.png"), nullptr);
}

TEST_F(CrossPromoScreens, TheStripSlidesInAtTheTopOrTheBottomAndHides) {
    struct Case {
        int placement;
        float startY;
        float endY;
    };
    // The strip is a tenth of the 1024 high screen. Placement 1 starts at 1024, just above the top
    // edge, and ends at 921.6; placement 2 starts at -102.4, just below the bottom edge, and ends
    // at 0.
    const float H = 1024, h = 102.4f;
    for (const Case& c : {Case{1, H, H - h}, Case{2, -h, 0}}) {
        SCOPED_TRACE(c.placement);
        GameManager::sharedGameManager()->m_houseBannerPlacement = c.placement;
        Node* banner = controller()->CPX_showHouseIconsBanner();
        ASSERT_NE(banner, nullptr);
        EXPECT_FLOAT_EQ(banner->getContentSize().width, 768);
        EXPECT_FLOAT_EQ(banner->getContentSize().height, h);
        // Read before the scene runs, while the strip still stands outside the screen.
        EXPECT_FLOAT_EQ(banner->getPositionY(), c.startY);
        Scene* scene = Scene::create();
        scene->addChild(NextScreen::create());  // a screen that may carry the strip
        scene->addChild(banner, 100);
        runScene(scene);
        seconds(0.15);
        // At 0.15 s the strip must still be on its way, and at 0.35 s it must have arrived.
        // Together they rule out both a jump and a slide that takes too long.
        EXPECT_GT(std::abs(banner->getPositionY() - c.endY), 1.0f);
        seconds(0.2);
        EXPECT_FLOAT_EQ(banner->getPositionY(), c.endY);

        controller()->CPX_hideHouseIconsBanner();
        EXPECT_FALSE(banner->isVisible());
        // Taps where its icons were reach nothing.
        host->clearCalls();
        // Aims 10 units inside the place of the first icon: x is 76.8 + 10 = 86.8, and y is 20.24
        // above the strip's lower edge.
        tap(Vec2(0.1f * 768 + 10, banner->getPositionY() + 0.1f * h + 10));
        EXPECT_TRUE(openedUrls().empty());
    }
}

TEST_F(CrossPromoScreens, HidingOnAScreenThatMayNotCarryTheStripLeavesIt) {
    Node* banner = controller()->CPX_showHouseIconsBanner();
    // The strip is never added to a scene here, so this reference keeps it valid through the
    // change of screen.
    Retained<Node> keep(banner);
    // The promotion scene clears the flag when it is made.
    runScene(controller()->CPX_showPlayGameScene(NextScreen::create()));
    controller()->CPX_hideHouseIconsBanner();
    // With the flag cleared the hide call changes nothing, so the strip keeps its visibility.
    EXPECT_TRUE(banner->isVisible());
}

TEST_F(CrossPromoScreens, PlayLeadsToTheNextScreenThroughAWhiteFadeAndTheBackKeyStays) {
    PlayGameScene* scene = showPlayGame();
    ASSERT_NE(scene, nullptr);
    KeypadDispatcher::shared().dispatch(KeypadDispatcher::Key::Back);
    // Gives half a second or so of frames for any reaction to the back key to show before the
    // checks.
    frames(30);
    EXPECT_FALSE(Director::shared().isEnded());
    EXPECT_EQ(runningLayer<PlayGameScene>(), scene);

    MenuItem* play = menuItems(scene).at(0);
    ASSERT_TRUE(endsWith(pictureOf(play), "CrossPromoX/cpx_scene_play_button.png"));
    tap(centreOf(play));
    tap(centreOf(play));  // a second tap before the fade starts changes nothing
    // The change of scene takes effect with the next frame; before it the running scene is still
    // the promotion and the cast would give null.
    frames(1);
    auto* fade = dynamic_cast<TransitionFade*>(Director::shared().getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->getFadeColor().r, 255);
    EXPECT_FLOAT_EQ(fade->getDuration(), 0.5f);
    // The same length as the fade, so the next screen has to be running by the end of it.
    seconds(0.5);
    EXPECT_NE(runningLayer<NextScreen>(), nullptr);
    const auto events = analyticsEvents();
    // Exactly one event for two taps shows that the second was ignored altogether and did not
    // merely fail to start another fade.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], (std::vector<std::string>{"CrossPromoX", "Scene>PlayNow", "Clicked"}));
}

}  // namespace
