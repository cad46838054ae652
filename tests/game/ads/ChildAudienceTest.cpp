// The mediation service for a children's audience: the networks outside the Families
// program are skipped in every list, down to house ads, and interstitial shows are paced
// on the game's clock. With the audience off the lists and shows are as they always were.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AdServiceFixture.h"
#include "ads/AdMark.h"
#include "ads/AdNetworkTable.h"
#include "ads/AdPlacements.h"
#include "ads/ChildAudience.h"
#include "ads/VandoAdServiceX.h"
#include "core/GameManager.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "game/service/ServiceDoubles.h"
#include "platform/GameSettings.h"
#include "service/GameImplementationParser.h"

using ::testing::ElementsAre;
using namespace AdPlacements;

namespace {

class ChildAds : public AdServiceFixture {
protected:
    // Requests `placement`, then fails each network it reaches in turn: the names of the
    // networks the waterfall asked, in order, ending with the house ads it falls to.
    std::vector<std::string> walk(const char* placement) {
        std::vector<std::string> asked;
        journal.takeLog();
        ads->VAS_InitInterstitial(placement);
        for (int step = 0; step < 20; ++step) {
            const std::string network = lastNetworkAsked();
            if (network.empty()) break;
            asked.push_back(network);
            const AdNetwork* entry = AdNetworkTable::byName(network);
            if (!entry) break;  // house ads log as "VandoHouseAd": the end
            ads->VAS_InterstitialFailedToLoad(entry->id, placement);
        }
        return asked;
    }
    std::string lastNetworkAsked() {
        std::string network;
        for (const std::string& line : journal.takeLog()) {
            const auto at = line.find("Method: Init | Network: ");
            if (at == std::string::npos) continue;
            const auto start = at + std::string("Method: Init | Network: ").size();
            network = line.substr(start, line.find(" |", start) - start);
        }
        return network;
    }
    void configure(const char* document) {
        FakeEnvironment environment;
        GameImplementationParser parser(environment);
        parser.setDelegate(GameManager::sharedGameManager());
        parser.parseResponseFromFile(document, GameImplementationParser::kAdPlacementsOnly);
    }
    // The interstitial show calls every network can make.
    std::vector<std::string> uncertifiedCalls() {
        std::vector<std::string> calls;
        for (const std::string& call : journal.take().calls) {
            for (const AdNetwork& network : AdNetworkTable::all()) {
                if (network.familiesCertified) continue;
                for (const auto& method : network.interstitialCalls)
                    if (call.rfind(std::string(method.name) + "(", 0) == 0) calls.push_back(call);
                for (const auto& method : network.bannerCalls)
                    if (call.rfind(std::string(method.name) + "(", 0) == 0) calls.push_back(call);
            }
        }
        return calls;
    }
    int interstitialShows() {
        int shows = 0;
        for (const std::string& line : journal.takeLog()) shows += line.find("Method: Show") != std::string::npos;
        return shows;
    }
};

constexpr const char* kDocument = R"({
  "adPlacementPriorities": [
    {"adPlacementTag": "at_launch", "adPriorities": [
      {"adNetworkName": "HEYZAP", "adTypeTag": "Interstitial", "priority": 1},
      {"adNetworkName": "INMOBI", "adTypeTag": "Interstitial", "priority": 2},
      {"adNetworkName": "PLAYHAVEN", "adTypeTag": "Interstitial", "priority": 3},
      {"adNetworkName": "LEADBOLT", "adTypeTag": "Banner", "priority": 1},
      {"adNetworkName": "INMOBI", "adTypeTag": "Banner", "priority": 2}]},
    {"adPlacementTag": "at_mid", "adPriorities": [
      {"adNetworkName": "AIRPUSH", "adTypeTag": "Interstitial", "priority": 1}]},
    {"adPlacementTag": "at_end", "adPriorities": [
      {"adNetworkName": "VUNGLE", "adTypeTag": "Interstitial", "priority": 1},
      {"adNetworkName": "HOUSE_AD", "adTypeTag": "Interstitial", "priority": 2},
      {"adNetworkName": "ADCOLONY", "adTypeTag": "Interstitial", "priority": 3}]}]})";

TEST_F(ChildAds, OnlyCertifiedNetworksAreAskedAndTheListsFallToHouseAds) {
    struct Case {
        bool children;
        bool configured;
        const char* placement;
        std::vector<std::string> asked;
    };
    const Case cases[] = {
        {false, false, kGameStart, {"AdMob", "Heyzap", "Chartboost", "VandoHouseAd"}},
        {true, false, kGameStart, {"AdMob", "Chartboost", "VandoHouseAd"}},
        {true, false, kGameEnd, {"Chartboost", "VandoHouseAd"}},
        {false, false, kGameIncentive, {"Heyzap", "VandoHouseAd"}},
        {true, false, kGameIncentive, {"VandoHouseAd"}},
        {false, true, kGameStart, {"Heyzap", "InMobi", "PlayHaven", "VandoHouseAd"}},
        {true, true, kGameStart, {"InMobi", "VandoHouseAd"}},
        {true, true, kGameMid, {"VandoHouseAd"}},
        // House ads stay where the document put them, before what is skipped after them.
        {true, true, kGameEnd, {"Vungle", "VandoHouseAd"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.children ? "children " : "everyone ") + (c.configured ? "configured " : "") +
                     c.placement);
        ChildAudience::setEnabled(c.children);
        if (c.configured) configure(kDocument);
        else ads->VAS_Initialize();
        journal.take();
        EXPECT_EQ(walk(c.placement), c.asked);
        if (c.children) {
            EXPECT_THAT(uncertifiedCalls(), ElementsAre());
        }
    }
}

TEST_F(ChildAds, TheBannerSkipsUncertifiedNetworks) {
    ChildAudience::setEnabled(true);
    configure(kDocument);
    // The configuration starts the banner: InMobi, not Leadbolt, which ranks higher.
    auto calls = journal.take().calls;
    EXPECT_THAT(calls, ::testing::Contains(::testing::StartsWith("IM_InitBanner(")));
    EXPECT_THAT(calls, ::testing::Not(::testing::Contains(::testing::StartsWith("startLeadBoltServices("))));
    // InMobi fails: house ads, which the document did not list, close the list.
    ads->VAS_BannerFailedToLoad(AdNetworkIds::kInMobi);
    journal.take();
    EXPECT_TRUE(GameManager::sharedGameManager()->m_isHouseBannerShown);
}

TEST_F(ChildAds, InterstitialShowsArePacedOnTheGameClock) {
    ChildAudience::setEnabled(true);
    const double first = GameSettings::kChildrenFirstInterstitialSeconds;
    const double gap = GameSettings::kChildrenInterstitialGapSeconds;
    // Seconds of game time to let pass before each ask, and whether it shows.
    struct Ask {
        double after;
        bool shown;
    };
    std::vector<Ask> asks = {
        {1, false},          // at the start of the launch
        {first - 2, false},  // a frame or so before the first minute is over
        {2, true},           // the first
        {gap - 1, false},    // just under the gap
        {1.5, true},         // past it
        {0.1, false},        // right after
    };
    // Then shows at the gap, up to the session's most.
    for (int i = 2; i < GameSettings::kChildrenInterstitialsPerSession; ++i) asks.push_back({gap, true});
    asks.push_back({gap, false});
    asks.push_back({10 * gap, false});
    journal.takeLog();
    for (std::size_t i = 0; i < asks.size(); ++i) {
        SCOPED_TRACE("ask " + std::to_string(i));
        seconds(asks[i].after);
        ads->VAS_ShowInterstitial(kGameStart);
        const std::vector<std::string> log = journal.takeLog();
        int shows = 0;
        int held = 0;
        for (const std::string& line : log) {
            shows += line.find("Method: Show") != std::string::npos;
            held += line.find("Interstitial held back") != std::string::npos;
        }
        EXPECT_EQ(shows, asks[i].shown ? 1 : 0);
        EXPECT_EQ(held, asks[i].shown ? 0 : 1);
    }
    const AdWaterfallReport& report = ads->waterfallReport();
    EXPECT_EQ(report.interstitialsShown(), GameSettings::kChildrenInterstitialsPerSession);
    EXPECT_GE(report.shortestGap(), gap);

    // For everyone nothing holds a show back.
    ChildAudience::setEnabled(false);
    ads->VAS_ShowInterstitial(kGameStart);
    EXPECT_EQ(interstitialShows(), 1);
}

// The maker's own interstitial tells a parent it is an ad, for a children's audience only.
TEST_F(ChildAds, TheHouseInterstitialCarriesTheAdMarkForChildren) {
    for (const bool children : {false, true}) {
        SCOPED_TRACE(children ? "children" : "everyone");
        ChildAudience::setEnabled(children);
        ads->VAS_HA_ShowHouseAdInterstitial();
        seconds(1.5);  // dropped in
        std::vector<engine::Node*> marks;
        std::function<void(engine::Node*)> walkNodes = [&](engine::Node* node) {
            if (node->getName() == AdMark::kNodeName) marks.push_back(node);
            for (engine::Node* child : node->getChildren()) walkNodes(child);
        };
        walkNodes(engine::Director::shared().getRunningScene());
        ASSERT_EQ(marks.size(), children ? 1u : 0u);
        if (children) {
            ASSERT_EQ(marks[0]->getChildrenCount(), 1u);
            auto* text = dynamic_cast<engine::Label*>(marks[0]->getChildren()[0]);
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->getString(), "Ad");
            // Inside the visible window, at the ad's top-left corner.
            const engine::Vec2 corner = marks[0]->convertToWorldSpace(engine::Vec2(0, 0));
            const engine::Size window = engine::Director::shared().getWinSize();
            EXPECT_GT(corner.x, 0);
            EXPECT_LT(corner.x, 0.25f * window.width);
            EXPECT_GT(corner.y, 0.5f * window.height);
            EXPECT_LT(corner.y, window.height);
        }
        ads->VAS_HA_HideHouseAdInterstitial();
        frames(1);
    }
}

// Each case a process of its own: the session's shows count across configurations.
struct PacingCase {
    const char* name;
    const char* pacing;
    // Seconds to let pass before each ask, and whether it shows.
    std::vector<std::pair<double, bool>> asks;
};

class DocumentPacing : public ChildAds, public ::testing::WithParamInterface<PacingCase> {};

TEST_P(DocumentPacing, AConfigurationMayCarryItsOwnPacing) {
    const PacingCase& c = GetParam();
    ChildAudience::setEnabled(true);
    const std::string document = std::string("{") + c.pacing + R"(
      "adPlacementPriorities": [{"adPlacementTag": "at_launch", "adPriorities": [
        {"adNetworkName": "ADMOB", "adTypeTag": "Interstitial", "priority": 1}]}]})";
    configure(document.c_str());
    journal.takeLog();
    for (const auto& [after, shown] : c.asks) {
        seconds(after);
        SCOPED_TRACE("at " + std::to_string(engine::Director::shared().getTotalTime()));
        ads->VAS_ShowInterstitial(kGameStart);
        EXPECT_EQ(interstitialShows(), shown ? 1 : 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Documents, DocumentPacing,
    ::testing::Values(PacingCase{"AllThreeGiven",
                                 R"("childrenAdPacing": {"firstInterstitialSeconds": 10, "interstitialGapSeconds": 30,
                                           "interstitialsPerSession": 2},)",
                                 {{9, false}, {2, true}, {20, false}, {11, true}, {60, false}}},
                      PacingCase{"OnlyTheGapGiven",
                                 R"("childrenAdPacing": {"interstitialGapSeconds": 5},)",
                                 {{30, false}, {31, true}, {6, true}}},
                      PacingCase{"ValuesOutOfRangeKeepTheGamesOwn",
                                 R"("childrenAdPacing": {"firstInterstitialSeconds": "ten", "interstitialGapSeconds": -5,
                                           "interstitialsPerSession": 5000},)",
                                 {{11, false}, {50, true}, {60, false}}}),
    [](const ::testing::TestParamInfo<PacingCase>& info) { return std::string(info.param.name); });

}  // namespace
