// The cross-promotion for a children's audience: the house icons banner offers one game
// at a time, in turn, under an "Ad" mark, and the more-games buttons open the kit's own
// promotion behind the parental gate instead of a network's page of offers.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CrossPromoFixture.h"
#include "ads/AdMark.h"
#include "ads/ChildAudience.h"
#include "ads/VandoAdServiceX.h"
#include "crosspromo/CrossPromoX.h"
#include "crosspromo/HouseIconsBannerLayer.h"
#include "crosspromo/PlayGameScene.h"
#include "engine/scene/Label.h"
#include "menus/MainMenuScene.h"
#include "menus/MapScene.h"
#include "privacy/WayOutGate.h"

using namespace engine;

namespace {

// Compares what the promotion shows and opens for a children's audience with what everyone else
// gets. The banner test feeds a list of games to CrossPromoX, steps through the offers by time and
// then taps the one on show; the more-games test starts from two scenes and follows the way back.
// The outcome is read from the nodes on screen, the running scene and the calls made to the host.
// The audience setting is shared state, so the order of the cases matters.
class ChildrenPromotion : public CrossPromoFixture {
protected:
    // Items that wait their turn can stay in the tree, so only those on screen count. Folders are
    // cut off, which leaves names such as G1.png to compare.
    static std::vector<std::string> shownPictures(Node* root) {
        std::vector<std::string> names;
        for (MenuItem* item : menuItems(root))
            if (onScreen(item)) names.push_back(std::filesystem::path(pictureOf(item)).filename().string());
        return names;
    }
    // Looks the mark up by node name and gives nullptr when there is none, which is the expected
    // answer for the general audience.
    static Node* adMark(Node* root) {
        for (Node* node : findAll<Node>(root))
            if (node->getName() == AdMark::kNodeName) return node;
        return nullptr;
    }
    // Counts by call name alone, whatever the arguments were.
    int hostCallsNamed(const std::string& name) const {
        int count = 0;
        for (const auto& call : host->calls()) count += call.name == name;
        return count;
    }
};

TEST_F(ChildrenPromotion, TheBannerOffersOneGameAtATimeInTurnUnderAnAdMark) {
    struct Case {
        bool children;
        // What the strip shows at 0, 1, 2 and 3 turns of kSecondsPerOffer.
        std::vector<std::vector<std::string>> turns;
    };
    const Case cases[] = {
        // Everyone first: the children's audience leaves the gate on for good.
        {false, {{"G1.png", "G3.png", "G4.png"}, {"G1.png", "G3.png", "G4.png"}}},
        {true, {{"G1.png"}, {"G3.png"}, {"G4.png"}, {"G1.png"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.children ? "children" : "everyone");
        ChildAudience::setEnabled(c.children);
        // An installed game is not offered: of the four games G2 drops out, which leaves G1, G3
        // and G4.
        installed_ = {"com.test.g2"};
        CrossPromoX::sharedCrossPromoX()->CPX_setGamesItemsOnResponse(gamesWithIcons(4));

        Scene* scene = Scene::create();
        scene->addChild(NextScreen::create());
        auto* banner =
            dynamic_cast<HouseIconsBannerLayer*>(CrossPromoX::sharedCrossPromoX()->CPX_showHouseIconsBannerFromServer());
        ASSERT_NE(banner, nullptr);
        scene->addChild(banner, 100);
        runScene(scene);
        // This half second carries over to each later sample, so the strip is read shortly after a
        // change of offer and not right on it.
        seconds(0.5);
        // A single offer always takes the first place, a tenth of the banner's width from the
        // left, whichever game it is.
        const float firstPlace = 0.1f * banner->getContentSize().width;
        for (std::size_t turn = 0; turn < c.turns.size(); ++turn) {
            SCOPED_TRACE("turn " + std::to_string(turn));
            EXPECT_EQ(shownPictures(banner), c.turns[turn]);
            if (c.children) {
                for (MenuItem* item : menuItems(banner)) {
                    if (onScreen(item)) {
                        EXPECT_NEAR(item->convertToWorldSpace(Vec2(0, 0)).x, firstPlace, 0.01f);
                    }
                }
            }
            seconds(HouseIconsBannerLayer::kSecondsPerOffer);
        }
        Node* mark = adMark(banner);
        EXPECT_EQ(mark != nullptr, c.children);
        if (mark) {
            // Stops the test before the next line indexes an empty list.
            ASSERT_FALSE(findAll<Label>(mark).empty());
            EXPECT_EQ(findAll<Label>(mark)[0]->getString(), AdMark::kText);
            EXPECT_TRUE(onScreen(mark));
        }
        // The offer on show opens only behind the gate.
        host->clearCalls();
        // Time has moved on since the last sample, so the item is found by being on screen and not
        // by its picture. One tap is enough, hence the break.
        for (MenuItem* item : menuItems(banner))
            if (onScreen(item)) {
                tap(centreOf(item));
                break;
            }
        // For children the tap opens no address and brings up the gate; for everyone else it opens
        // the address with no gate.
        EXPECT_EQ(openedUrls().empty(), c.children);
        EXPECT_EQ(WayOutGate::shown() != nullptr, c.children);
        if (WayOutGate::shown()) {
            WayOutGate::shown()->removeFromParentAndCleanup(true);
            frames(1);
        }
    }
}

TEST_F(ChildrenPromotion, MoreGamesOpenTheKitsOwnPromotionWhichLeadsBack) {
    ChildAudience::setEnabled(true);
    VandoAdServiceX* ads = VandoAdServiceX::sharedVandoAdServiceX();
    // Each case keeps the function that makes its scene, so the scene is built only when its turn
    // comes. The last field names the scene to which the play button must lead back.
    struct Case {
        const char* from;
        Scene* (*scene)();
        bool backToMainMenu;
    };
    const Case cases[] = {
        {"map", &MapScene::scene, false},
        {"main menu", &MainMenuScene::scene, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        runScene(c.scene());
        // Cleared after the scene has started, so the count below covers only what the more-games
        // call sets off.
        host->clearCalls();
        ads->VAS_CB_ShowMoreApps();
        seconds(1);
        PlayGameScene* promotion = runningLayer<PlayGameScene>();
        ASSERT_NE(promotion, nullptr);
        EXPECT_EQ(hostCallsNamed("showMoreApps"), 0);
        MenuItemSprite* play = button("CrossPromoX/cpx_scene_play_button.png");
        ASSERT_NE(play, nullptr);
        tap(centreOf(play));
        seconds(1);
        // The two checks are opposites: from the map only MapScene may be running now, from the
        // main menu only MainMenuScene.
        EXPECT_EQ(isRunning<MainMenuScene>(), c.backToMainMenu);
        EXPECT_EQ(isRunning<MapScene>(), !c.backToMainMenu);
    }
    // Nor is the network's page of offers cached at the launch.
    host->clearCalls();
    ads->VAS_CB_InitMoreApps();
    EXPECT_EQ(hostCallsNamed("cacheMoreApps"), 0);
}

}  // namespace
