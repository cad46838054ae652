// The ad mediation service as the game and the host use it: requests and shows reach
// the host's ad methods by placement and priority, the host's failure reports walk the
// waterfall forward, and every step is logged and counted in analytics.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "AdServiceFixture.h"
#include "ads/AdNetworkTable.h"
#include "ads/VandoAdServiceX.h"
#include "ads/VandoHouseAdsX.h"
#include "core/GameManager.h"
#include "crosspromo/CrossPromoX.h"
#include "engine/common/MainThreadQueue.h"
#include "engine/runtime/Director.h"
#include "engine/services/MessageBox.h"
#include "game/service/ServiceDoubles.h"
#include "service/GameImplementationParser.h"
#include "service/VandoGRPServer.h"
#include "service/VandoHTTPServiceX.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using namespace AdNetworkIds;

namespace {

// SetUp() in the base has already initialised the service and emptied the journal, so the first
// take() in a test holds only what that test caused.
class AdMediation : public AdServiceFixture {};

}  // namespace

TEST_F(AdMediation, RequestsBeforeInitializeAreIgnored) {
    // A fresh process: only a service that was never initialised can show this.
    ads->setShowAds(false);
    // Four entry points are tried before one take(), so a single leak from any of them fails the
    // test. The AdMob failure is the telling one: with ads on, it moves game_start to Heyzap and
    // requests it.
    ads->VAS_InitInterstitial("game_start");
    ads->VAS_ShowInterstitial("game_end");
    ads->VAS_InitBanner();
    ads->VAS_InterstitialFailedToLoad(kAdMob, "game_start");
    const auto taken = journal.take();
    EXPECT_THAT(taken.calls, IsEmpty());
    EXPECT_THAT(taken.events, IsEmpty());
}

// Walks the built-in game_start list (AdMob, Heyzap, Chartboost) one failure at a time. Each step
// empties the journal, so every expectation covers exactly one move.
TEST_F(AdMediation, DefaultsFallThroughAdMobAndHeyzapToChartboostThenPastTheEnd) {
    ads->VAS_ShowInterstitial("game_start");
    auto taken = journal.take();
    // Host method names are matched letter for letter, so their odd spelling has to stay as it is
    // here.
    EXPECT_THAT(taken.calls, ElementsAre("adMobPresentInterstaial()"));
    EXPECT_THAT(taken.events, ElementsAre("Monetization/Ad_Served/Interstitial_Served_AdMob"));
    EXPECT_THAT(journal.takeLog(),
                ElementsAre("Vando Ad Services | Ad Type: Interstistial | Method: Show | Network: AdMob | Placement: "
                            "game_start"));

    ads->VAS_InterstitialFailedToLoad(kAdMob, "game_start");
    taken = journal.take();
    // A failure report both moves the position and requests the next network at once; nobody calls
    // VAS_InitInterstitial again. The Failed event must precede the Requested one, as ElementsAre
    // checks order.
    EXPECT_THAT(taken.calls, ElementsAre("initHZInterstitial(main_menu,987654321)"));
    EXPECT_THAT(taken.events, ElementsAre("Monetization/Ad_Failed/Interstitial_Failed_AdMob",
                                          "Monetization/Ad_Requested/Interstitial_Requested_Heyzap"));
    EXPECT_THAT(journal.takeLog(),
                ElementsAre("Vando Ad Services | Ad Type: Interstistial | Method: Failed to Load | Network: AdMob | "
                            "Placement: game_start",
                            "Vando Ad Services | Ad Type: Interstistial | Method: Init | Network: Heyzap | Placement: "
                            "game_start"));

    ads->VAS_InterstitialFailedToLoad(kHeyzap, "game_start");
    // Chartboost's first request also starts its library, so four calls are expected: setAppId,
    // setAppSignature, install, then cacheInterstitial(cb_rev_loop).
    EXPECT_EQ(journal.take().calls, chartboostCache("cb_rev_loop"));
    // Showing does not use up the network: only a failure moves the position, so two shows reach
    // Chartboost twice.
    ads->VAS_ShowInterstitial("game_start");
    ads->VAS_ShowInterstitial("game_start");
    EXPECT_THAT(journal.take().calls, ElementsAre("showInterstitial(cb_rev_loop)", "showInterstitial(cb_rev_loop)"));

    // Chartboost fails too: the position passes the end, where house ads (not in the
    // list) are requested in name only and nothing is shown.
    ads->VAS_InterstitialFailedToLoad(kChartboost, "game_start");
    taken = journal.take();
    EXPECT_THAT(taken.calls, IsEmpty());
    // Analytics calls the fallback "House Ads" while the log line below calls it "VandoHouseAd";
    // both texts are checked as they stand.
    EXPECT_THAT(taken.events, ElementsAre("Monetization/Ad_Failed/Interstitial_Failed_Chartboost",
                                          "Monetization/Ad_Requested/Interstitial_Requested_House Ads"));
    // Only the last line is compared, because the log was last emptied before Heyzap failed and
    // still holds the lines of the steps in between.
    EXPECT_THAT(journal.takeLog().back(),
                "Vando Ad Services | Ad Type: Interstistial | Method: Init | Network: VandoHouseAd | Placement: "
                "game_start");
    ads->VAS_ShowInterstitial("game_start");
    taken = journal.take();
    EXPECT_THAT(taken.calls, IsEmpty());
    EXPECT_THAT(taken.events, IsEmpty());
}

// A failure report counts only if it names the network at the placement's current position.
// Otherwise a late or repeated report would skip a network that has not failed.
TEST_F(AdMediation, FailureOfANetworkThatIsNotCurrentChangesNothing) {
    ads->VAS_InterstitialFailedToLoad(kAdMob, "game_start");  // AdMob fails: Heyzap is current
    journal.take();
    // Late AdMob report, a network not in the list, a placement without a list.
    ads->VAS_InterstitialFailedToLoad(kAdMob, "game_start");
    // Chartboost is in the game_start list, but behind Heyzap, so its report must not move the
    // position either.
    ads->VAS_InterstitialFailedToLoad(kChartboost, "game_start");
    ads->VAS_InterstitialFailedToLoad(kPlayHaven, "game_start");
    ads->VAS_InterstitialFailedToLoad(kHeyzap, "game_mid");
    // A null placement has to be tolerated and treated like one that has no list.
    ads->VAS_InterstitialFailedToLoad(kHeyzap, nullptr);
    const auto taken = journal.take();
    EXPECT_THAT(taken.calls, IsEmpty());
    EXPECT_THAT(taken.events, IsEmpty());
    // An empty journal alone would not prove that the position stayed put; this show does, since
    // it still goes to Heyzap, where the first failure left it.
    ads->VAS_ShowInterstitial("game_start");
    EXPECT_THAT(journal.take().calls, ElementsAre("showHZInterstitial(main_menu)"));
}

// Failing the sole network of game_end puts that placement past its end, while game_start still
// stands at AdMob. If they shared a position, the show for game_start would not reach AdMob.
TEST_F(AdMediation, PlacementsKeepTheirOwnPositions) {
    ads->VAS_InterstitialFailedToLoad(kChartboost, "game_end");  // game_end's only network
    journal.take();
    ads->VAS_ShowInterstitial("game_end");
    ads->VAS_ShowInterstitial("game_start");
    ads->VAS_InitInterstitial("game_incentive");
    ads->VAS_ShowInterstitial("game_incentive");
    // Four calls were made but three entries are expected: the game_end show adds none. Heyzap
    // also picks its host method by placement, so game_incentive gives initHZIncentivizedAd()
    // where game_start gives initHZInterstitial(...).
    EXPECT_THAT(journal.take().calls,
                ElementsAre("adMobPresentInterstaial()", "initHZIncentivizedAd()", "showHZIncentivizedAd()"));
}

// In this mode the placement passed in is replaced by game_end before the network is chosen, so
// the Chartboost location, the log line and the analytics all follow game_end.
TEST_F(AdMediation, SuperCrossPromotionUsesGameEndEverywhere) {
    GameManager::sharedGameManager()->m_server = VandoGRPServer::instance();
    VandoGRPServer::instance()->getHttpService()->setSuperCrossPromoMode(true);
    ads->VAS_InitInterstitial("game_start");
    auto taken = journal.take();
    EXPECT_EQ(taken.calls, chartboostCache("cb_end_loop"));
    // In the cases of these tests the category goes with the placement: CrossPromotion for
    // game_end, Monetization for game_start and for banners.
    EXPECT_THAT(taken.events, ElementsAre("CrossPromotion/Ad_Requested/Interstitial_Requested_Chartboost"));
    EXPECT_THAT(journal.takeLog(), ElementsAre("Vando Ad Services | Ad Type: Interstistial | Method: Init | Network: "
                                               "Chartboost | Placement: game_end"));
    // game_mid has no built-in list, so a show that reaches Chartboost here can only come from the
    // switch to game_end.
    ads->VAS_ShowInterstitial("game_mid");
    taken = journal.take();
    EXPECT_THAT(taken.calls, ElementsAre("showInterstitial(cb_end_loop)"));
    EXPECT_THAT(taken.events, ElementsAre("CrossPromotion/Ad_Served/Interstitial_Served_Chartboost"));
}

// The adapters are called directly, past the waterfall. game_start maps to cb_rev_loop, game_end
// and game_mid to cb_end_loop. No setAppId or install appears, because VAS_CB_InitInterstitial
// only caches; starting Chartboost is a separate step.
TEST_F(AdMediation, ChartboostLocationsByPlacement) {
    ads->VAS_CB_InitInterstitial("game_start");
    ads->VAS_CB_InitInterstitial("game_end");
    ads->VAS_CB_ShowInterstitial("game_mid");
    ads->VAS_CB_InitMoreApps();
    ads->VAS_CB_ShowMoreApps();
    EXPECT_THAT(journal.take().calls, ElementsAre("cacheInterstitial(cb_rev_loop)", "cacheInterstitial(cb_end_loop)",
                                                  "showInterstitial(cb_end_loop)", "cacheMoreApps()", "showMoreApps()"));
}

TEST_F(AdMediation, ConfigurationFromAParsedDocumentReplacesTheLists) {
    // A lower priority number is asked earlier, and entries are split by adTypeTag. For at_launch
    // the interstitials become Heyzap (1), PlayHaven (1), Chartboost (3) and the banners AdMob
    // (1), InMobi (2). Vungle has priority 0 but the type "Video"; were it counted as an
    // interstitial, it would be requested before Heyzap.
    const char* document = R"({
      "crossPromoMode": false,
      "adPlacementPriorities": [
        {"adPlacementTag": "at_launch", "adPriorities": [
          {"adNetworkName": "CHARTBOOST", "adTypeTag": "Interstitial", "priority": 3},
          {"adNetworkName": "INMOBI", "adTypeTag": "Banner", "priority": 2},
          {"adNetworkName": "HEYZAP", "adTypeTag": "Interstitial", "priority": 1},
          {"adNetworkName": "VUNGLE", "adTypeTag": "Video", "priority": 0},
          {"adNetworkName": "PLAYHAVEN", "adTypeTag": "Interstitial", "priority": 1},
          {"adNetworkName": "ADMOB", "adTypeTag": "Banner", "priority": 1}]},
        {"adPlacementTag": "at_mid", "adPriorities": [
          {"adNetworkName": "ADCOLONY", "adTypeTag": "Interstitial", "priority": 9},
          {"adNetworkName": "Flurry", "adTypeTag": "Interstitial", "priority": 1},
          {"adNetworkName": "LEADBOLT", "adTypeTag": "Banner", "priority": 0}]},
        {"adPlacementTag": "at_end", "adPriorities": [
          {"adNetworkName": "AIRPUSH", "adTypeTag": "Interstitial", "priority": 5},
          {"adNetworkName": "HOUSE_AD", "adTypeTag": "Interstitial", "priority": 4}]}
      ]})";
    FakeEnvironment environment;
    GameImplementationParser parser(environment);
    // The delegate has to be set before parsing, since the parsed lists reach the ad service
    // through the game manager.
    parser.setDelegate(GameManager::sharedGameManager());
    // The first argument is the text of the document itself, not a path, whatever the method's
    // name suggests.
    parser.parseResponseFromFile(document, GameImplementationParser::kAdPlacementsOnly);

    std::vector<std::string> grouping;
    // rfind(prefix, 0) == 0 is a starts-with test. It keeps the grouping lines and drops the
    // service's own; both spellings are needed because the end placement is logged as "AT_End".
    for (const std::string& line : journal.takeLog())
        if (line.rfind("At_", 0) == 0 || line.rfind("AT_", 0) == 0) grouping.push_back(line);
    // The groups come out as launch, end, mid, although the document lists mid before end. Within
    // a group the entries keep document order and are not yet sorted by priority.
    EXPECT_THAT(grouping, ElementsAre("At_Launch CHARTBOOST", "At_Launch INMOBI", "At_Launch HEYZAP",
                                      "At_Launch VUNGLE", "At_Launch PLAYHAVEN", "At_Launch ADMOB", "AT_End AIRPUSH",
                                      "AT_End HOUSE_AD", "At_Mid ADCOLONY", "At_Mid Flurry", "At_Mid LEADBOLT"));
    // The configuration's arrival starts the banner (AdMob sorts before InMobi) and
    // requests both placements: Heyzap and PlayHaven tie, document order wins.
    const auto taken = journal.take();
    // Two host calls stand against three events below: house ads come first for game_end, and
    // requesting them does not involve the host.
    EXPECT_THAT(taken.calls,
                ElementsAre("adMobInitializeBanner(0f1e2d3c4b5a697)", "initHZInterstitial(main_menu,987654321)"));
    EXPECT_THAT(taken.events, ElementsAre("Monetization/Ad_Requested/Banner_Requested_AdMob",
                                          "Monetization/Ad_Requested/Interstitial_Requested_Heyzap",
                                          "CrossPromotion/Ad_Requested/Interstitial_Requested_House Ads"));

    // Reports `network` as failed and returns the host calls of whichever network takes over. The
    // caller must name the network now at the position, or nothing moves and the result is empty.
    auto next = [&](const char* placement, int network) {
        ads->VAS_InterstitialFailedToLoad(network, placement);
        return journal.take().calls;
    };
    EXPECT_THAT(next("game_start", kHeyzap), ElementsAre("initializePHInterstial(main_menu)"));
    EXPECT_EQ(next("game_start", kPlayHaven), chartboostCache("cb_rev_loop"));
    // game_mid keeps document order; "Flurry" has no configuration name: house ads.
    ads->VAS_InitInterstitial("game_mid");
    // AdColony is asked first although its priority is 9 and Flurry's is 1: sorting is not applied
    // to this placement.
    EXPECT_THAT(journal.take().calls, ElementsAre("adcolonyInitialize(a1b2c3d4e5f6a7b)"));
    // The next entry is Flurry, which became house ads, so the move leaves no host call. The house
    // interstitial is drawn by the game itself, which is why its own flag is checked after the
    // show.
    EXPECT_THAT(next("game_mid", kAdColony), IsEmpty());
    ads->VAS_ShowInterstitial("game_mid");
    EXPECT_TRUE(VandoHouseAdsX::sharedVandoHouseAdsX()->isInterstitialShown());
    // game_end: house ads (priority 4) before Airpush.
    EXPECT_THAT(next("game_end", kHouseAds), ElementsAre("startAirPushSmartAds()"));
    // No incentive list any more.
    ads->VAS_InitInterstitial("game_incentive");
    // The built-in list sent game_incentive to Heyzap. The document does not mention that
    // placement, so silence here shows that old lists are dropped, not merged.
    ads->VAS_ShowInterstitial("game_incentive");
    EXPECT_THAT(journal.take().calls, IsEmpty());
    // Banners come from at_launch only: after AdMob and InMobi the list ends.
    ads->VAS_BannerFailedToLoad(kAdMob);
    ads->VAS_BannerFailedToLoad(kInMobi);
    // InMobi is reported twice on purpose: the second report arrives when the list has already
    // ended and must do nothing.
    ads->VAS_BannerFailedToLoad(kInMobi);
    EXPECT_THAT(journal.take().calls, IsEmpty());
}

// Follows the banner down to house ads and back up. Unlike interstitials, a banner can return to
// an earlier network, when that network reports that it has loaded.
TEST_F(AdMediation, BannerFailsToHouseAdsAndReturnsToAHigherPriorityNetwork) {
    GameManager* game = GameManager::sharedGameManager();
    ads->VAS_InitBanner();
    auto taken = journal.take();
    EXPECT_THAT(taken.calls, ElementsAre("adMobInitializeBanner(0f1e2d3c4b5a697)"));
    EXPECT_THAT(taken.events, ElementsAre("Monetization/Ad_Requested/Banner_Requested_AdMob"));
    EXPECT_THAT(journal.takeLog(), ElementsAre("Vando Ad Services | Ad Type: Banner | Method: Init | Network: AdMob"));

    ads->VAS_BannerFailedToLoad(kAdMob);
    // The house banner belongs to the game, not to the host, so this flag is what shows that it is
    // up.
    EXPECT_TRUE(game->m_isHouseBannerShown);
    EXPECT_THAT(journal.takeLog(),
                ElementsAre("Vando Ad Services | Ad Type: Banner | Method: Show | Network: House Ads"));

    // Loaded reports of the network at the position or of one not in the list change nothing.
    ads->VAS_BannerLoaded(kHouseAds);
    ads->VAS_BannerLoaded(kInMobi);
    // The last take() was before AdMob failed, so this also proves that bringing up the house
    // banner made no host call.
    EXPECT_THAT(journal.take().calls, IsEmpty());
    EXPECT_THAT(journal.takeLog(), IsEmpty());
    EXPECT_TRUE(game->m_isHouseBannerShown);

    // AdMob has a banner again: house ads step down, AdMob shows.
    ads->VAS_BannerLoaded(kAdMob);
    EXPECT_FALSE(game->m_isHouseBannerShown);
    // Showing AdMob again means initialising its banner again, so the host sees the same call as
    // for the first request even though the log says "Show".
    EXPECT_THAT(journal.take().calls, ElementsAre("adMobInitializeBanner(0f1e2d3c4b5a697)"));
    // Hide must come before Show, or two banners would be up at once.
    EXPECT_THAT(journal.takeLog(),
                ElementsAre("Vando Ad Services | Ad Type: Banner | Method: Hide | Network: House Ads",
                            "Vando Ad Services | Ad Type: Banner | Method: Show | Network: AdMob"));
    // AdMob is at the position again, so a repeated report must not initialise its banner a second
    // time.
    ads->VAS_BannerLoaded(kAdMob);
    EXPECT_THAT(journal.take().calls, IsEmpty());

    ads->VAS_HideBanner();
    EXPECT_THAT(journal.take().calls, ElementsAre("adMobHideBanner()"));
}

// The slot is chosen by frame height alone, with steps at 320, 468 and 720. Each step is tested on
// both sides: 467 still gives the slot ending in 703, 468 the one ending in 702. Below 320 no
// banner is requested.
TEST_F(AdMediation, InMobiBannerSlotByFrameHeight) {
    struct Case {
        float height;
        const char* call;  // null: nothing requested
    };
    const Case cases[] = {
        {319, nullptr},
        {320, "IM_InitBanner(4f9a1c2e7b3d4a5f8e6c0b1d2a3f4e5c,123456703L)"},
        {467, "IM_InitBanner(4f9a1c2e7b3d4a5f8e6c0b1d2a3f4e5c,123456703L)"},
        {468, "IM_InitBanner(4f9a1c2e7b3d4a5f8e6c0b1d2a3f4e5c,123456702L)"},
        {719, "IM_InitBanner(4f9a1c2e7b3d4a5f8e6c0b1d2a3f4e5c,123456702L)"},
        {720, "IM_InitBanner(4f9a1c2e7b3d4a5f8e6c0b1d2a3f4e5c,123456701L)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        // The width is always three quarters of the height, so the shape of the frame stays the
        // same and only its size varies between cases.
        setFrameSize(c.height * 0.75f, c.height);
        ads->VAS_IM_InitBanner();
        const auto calls = journal.take().calls;
        if (c.call) EXPECT_THAT(calls, ElementsAre(c.call));
        else EXPECT_THAT(calls, IsEmpty());
    }
}

// Each adapter is called directly, so neither the lists nor the current position matter. An empty
// string means that the adapter must make no host call.
TEST_F(AdMediation, AdaptersCallTheirBridgesWithTheGameSettings) {
    struct Case {
        // The lambdas capture nothing, so they convert to plain function pointers and the table
        // can stay constant.
        void (*adapter)(VandoAdServiceX*);
        const char* calls;  // joined by "; "
    };
    const Case cases[] = {
        {[](VandoAdServiceX* s) { s->VAS_FR_InitInterstitial(); },
         "flurryAdsInitializeAds(); flurryAdsFetchAdsForSpace(VIDEO_AD_SPACE)"},
        {[](VandoAdServiceX* s) { s->VAS_FR_ShowInterstitial(); }, "flurryAdsDisplayAdsForSpace(VIDEO_AD_SPACE)"},
        {[](VandoAdServiceX* s) { s->VAS_LB_InitBanner(); }, "startLeadBoltServices(104738291)"},
        {[](VandoAdServiceX* s) { s->VAS_LB_HideBanner(); }, "hideLeadBoltBannerAd()"},
        {[](VandoAdServiceX* s) { s->VAS_LB_StartNotificationAds(); }, "startLeadBoltPushServices(104738292)"},
        {[](VandoAdServiceX* s) { s->VAS_LB_StartAppWallAds(); }, "startLeadBoltAppWallServices(104738293)"},
        {[](VandoAdServiceX* s) { s->VAS_IM_InitInterstitial(); },
         "IM_InitInterstitial(4f9a1c2e7b3d4a5f8e6c0b1d2a3f4e5c,123456704L)"},
        {[](VandoAdServiceX* s) { s->VAS_PH_InitInterstitial(); }, "initializePHInterstial(main_menu)"},
        {[](VandoAdServiceX* s) { s->VAS_HZ_ShowInterstitial(); }, "showHZInterstitial(main_menu)"},
        {[](VandoAdServiceX* s) { s->VAS_AC_Init(); }, "adcolonyInitialize(a1b2c3d4e5f6a7b)"},
        {[](VandoAdServiceX* s) { s->VAS_AN_InitInterstitial(); }, "initAppNextInterstitial()"},
        {[](VandoAdServiceX* s) { s->VAS_AN_ShowInterstitial(); }, "showAppNextInterstitial()"},
        {[](VandoAdServiceX* s) { s->VAS_MC_showStickeez(); }, "showMobileCoreStickeez()"},
        {[](VandoAdServiceX* s) { s->VAS_MC_ShowInterstitial(); }, "showMobileCoreInterstitial()"},
        {[](VandoAdServiceX* s) { s->VAS_SA_InitInterstitial(); }, "initStartAppInterstitial()"},
        {[](VandoAdServiceX* s) { s->VAS_SA_ShowInterstitial(); }, "showStartAppInterstitial()"},
        {[](VandoAdServiceX* s) { s->VAS_VG_Init(); }, "initializeVungle(1a2b3c4d5e6f7a8b)"},
        {[](VandoAdServiceX* s) { s->VAS_VG_PlayVideoAd(); }, "playVungleAd()"},
        {[](VandoAdServiceX* s) { s->VAS_VG_PlayIncentiveVideoAd(); }, "playIncentivizedVungleAd()"},
        {[](VandoAdServiceX* s) { s->VAS_AP_StartAllAds(); }, "startAirPushAllAds()"},
        {[](VandoAdServiceX* s) { s->VAS_AM_InitInterstitial(); }, ""},
        {[](VandoAdServiceX* s) { s->VAS_IM_ShowInterstitial(); }, ""},
        {[](VandoAdServiceX* s) { s->VAS_AC_PlayVideoAd(); }, ""},
        {[](VandoAdServiceX* s) { s->VAS_VG_Stop(); }, ""},
    };
    for (const Case& c : cases) {
        c.adapter(ads);
        std::string joined;
        // The separator is added only from the second call on, so one call compares as plain text
        // and Flurry's request as "flurryAdsInitializeAds();
        // flurryAdsFetchAdsForSpace(VIDEO_AD_SPACE)".
        for (const std::string& call : journal.take().calls) joined += (joined.empty() ? "" : "; ") + call;
        EXPECT_EQ(joined, c.calls);
    }
}

// Journal entries leave out the class path and the signature, so the raw calls are read from the
// host here. A mismatch in either would keep a Java method from being found.
TEST_F(AdMediation, BridgeCallsCarryTheHostSignatures) {
    ads->VAS_IM_InitInterstitial();
    ads->VAS_HZ_InitInterstitial();
    ads->VAS_CB_Init();
    ads->VAS_CB_InitMoreApps();
    const auto calls = journal.host->calls();
    // One call each for InMobi and Heyzap, three for starting Chartboost (indices 2 to 4) and one
    // for its more-apps cache (5). ASSERT stops the test here, before the indexing below could run
    // past the end.
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[0].classPath, "com/vandoapps/AdNetworks/AdsHandler");
    EXPECT_EQ(calls[0].signature, "(Ljava/lang/String;J)V");
    EXPECT_EQ(std::get<std::int64_t>(calls[0].args[1]), 123456704);
    EXPECT_EQ(calls[1].signature, "(Ljava/lang/String;I)V");
    EXPECT_EQ(std::get<std::int32_t>(calls[1].args[1]), 987654321);
    for (std::size_t i = 2; i < 6; ++i) EXPECT_EQ(calls[i].classPath, "com/vandoapps/AdNetworks/ChartboostBridge");
    EXPECT_EQ(calls[4].signature, "()V");
}

TEST_F(AdMediation, InstalledAppCheckAsksTheHostAndIsFalseWithoutIt) {
    // No handler is set yet, so this pins the default answer when the host has none to give.
    EXPECT_FALSE(ads->VAS_isApplicationInstalled("com.vandoapps.other"));
    journal.host->setBoolHandler("com/vandoapps/AdNetworks/AdsHandler", "isApplicationInstalled",
                                 "(Ljava/lang/String;)Z", [](const engine::HostArgs& args) {
                                     return std::get<std::string>(args[0]) == "com.vandoapps.other";
                                 });
    EXPECT_TRUE(ads->VAS_isApplicationInstalled("com.vandoapps.other"));
    // A second package name shows that the handler's answer is passed on, rather than true being
    // returned whenever a handler exists.
    EXPECT_FALSE(ads->VAS_isApplicationInstalled("com.example"));
}

TEST_F(AdMediation, NetworkNamesAndConfigurationNames) {
    EXPECT_STREQ(ads->getNetworkName(kHouseAds), "House Ads");
    EXPECT_STREQ(ads->getNetworkName(kMobileCore), "MobileCore");
    // Neither 0 nor the number after kMobileCore is a network id; both must give the fallback text
    // instead of reading outside the names.
    EXPECT_STREQ(ads->getNetworkName(0), "No Ad Network found");
    EXPECT_STREQ(ads->getNetworkName(kMobileCore + 1), "No Ad Network found");
    struct Case {
        const char* name;
        int id;
    };
    // Names the configuration does not know (case counts) fall to house ads.
    const Case cases[] = {{"iADS", kIAds},         {"LEADBOLT", kLeadbolt}, {"PLAYHAVEN", kPlayHaven},
                          {"INMOBI", kInMobi},     {"HEYZAP", kHeyzap},     {"CHARTBOOST", kChartboost},
                          {"ADCOLONY", kAdColony}, {"ADMOB", kAdMob},       {"VUNGLE", kVungle},
                          {"MOBIGIRL", kMobiGirl}, {"AIRPUSH", kAirpush},   {"HOUSE_AD", kHouseAds},
                          {"admob", kHouseAds},    {"FLURRY", kHouseAds},   {"", kHouseAds},
                          {nullptr, kHouseAds}};
    // The null name is itself a case, so the failure message replaces it with "null" before
    // streaming it.
    for (const Case& c : cases) EXPECT_EQ(ads->IntegerValueforString(c.name), c.id) << (c.name ? c.name : "null");
}

TEST_F(AdMediation, HostReportsOfRewardMessageSignInAndInstalledApp) {
    ads->VAS_RewardUser();
    ads->VAS_showNativeMessageBox("Title", "Text");
    // A null title shows no box. Had it added one, the reward box would no longer be second from
    // last, and a further MessageBox line would be in the log.
    ads->VAS_showNativeMessageBox(nullptr, "Text");
    const auto& boxes = engine::MessageBox::shown();
    // Positions are counted from the end, so boxes shown earlier do not matter. The size is
    // unsigned and would wrap at size() - 2 with fewer than two boxes, hence the ASSERT.
    ASSERT_GE(boxes.size(), 2u);
    EXPECT_EQ(boxes[boxes.size() - 2].title, "Character Unlocked");
    EXPECT_EQ(boxes[boxes.size() - 2].text, "Success !!");
    EXPECT_EQ(boxes.back().title, "Title");

    ads->VAS_signInStatus(0);
    ads->VAS_signInStatus(1);
    ads->VAS_signInStatus(2);
    ads->VAS_signInStatus(7);
    ads->VAS_checkApplicationInstalled(1);
    ads->VAS_checkApplicationInstalled(0);
    // Four sign-in statuses give three lines, since 7 is not logged. Each installed-app report
    // gives two lines, the answer and then "called!".
    EXPECT_THAT(journal.takeLog(),
                ElementsAre("Reward Called!", "MessageBox: Character Unlocked: Success !!", "MessageBox: Title: Text",
                            "GPS>> status connected", "GPS>> status failed", "GPS>> status suspended",
                            "isAppInstalled TRUE!", "isAppInstalled called!", "isAppInstalled FALSE!",
                            "isAppInstalled called!"));
}

// Connected (0) and failed (1) answer the loading scene's wait for the sign-in;
// suspended (2) and statuses the host never sends do not.
class SignInStatus : public AdMediation, public ::testing::WithParamInterface<std::pair<int, bool>> {};

// The false cases rely on the answer being unset at the start, which holds because each case runs
// in its own process.
TEST_P(SignInStatus, AnswersTheSignInWaitOnlyWhenConnectedOrFailed) {
    ads->VAS_signInStatus(GetParam().first);
    EXPECT_EQ(CrossPromoX::sharedCrossPromoX()->CPX_isSignedInAnswered(), GetParam().second);
}

// The -1 case catches a check written as "below 2", which would pass for 0, 1, 2 and 7 alike.
INSTANTIATE_TEST_SUITE_P(Statuses, SignInStatus,
                         ::testing::Values(std::pair{0, true}, std::pair{1, true}, std::pair{2, false},
                                           std::pair{7, false}, std::pair{-1, false}));

TEST_F(AdMediation, SelfTestRunsEightScenariosFromTheFirstNetworks) {
    // Moves game_start on to Heyzap first; otherwise a self-test that forgot to reset the
    // positions would look the same as one that did.
    ads->VAS_InterstitialFailedToLoad(kAdMob, "game_start");
    journal.take();
    // take() leaves the log lines alone, so both need emptying before the self-test runs.
    journal.takeLog();
    ads->VAS_Tester();
    std::vector<std::string> titles;
    int ends = 0;
    for (const std::string& line : journal.takeLog()) {
        if (line.rfind("- - Test # ", 0) == 0) titles.push_back(line);
        if (line == "- - Test End - - \n") ++ends;
    }
    EXPECT_EQ(ends, 8);
    ASSERT_EQ(titles.size(), 8u);
    EXPECT_EQ(titles[0], "- - Test # 1 | Interstitial | Happy Scenario (one placement, no failures) - - ");
    EXPECT_EQ(titles[7], "- - Test # 8 | Banner | Happy Scenario (three placement, two placement failures) - - ");
    // The first scenario starts again from AdMob although AdMob had failed before.
    const auto calls = journal.take().calls;
    ASSERT_FALSE(calls.empty());
    // Without the reset, the first call would be showHZInterstitial(main_menu).
    EXPECT_EQ(calls.front(), "adMobPresentInterstaial()");
}

// Compares the calls listed in the network table with those the adapters really make, in both
// directions, so that a change to one without the other fails.
TEST_F(AdMediation, EachNetworksHostCallsAreTheOnesItsAdaptersMake) {
    // What a host answering a network's listed calls sees: every listed call is one that
    // the network's request, show or banner makes, and each of those asks at least one.
    auto made = [&](const AdAction& action, const char* placement) {
        // An action may have no adapter; the result is then an empty list.
        if (action.adapter) action.adapter(*ads, placement);
        std::vector<std::string> methods;
        for (const auto& call : journal.host->calls())
            methods.push_back(call.classPath + "." + call.name + call.signature);
        journal.host->clearCalls();
        return methods;
    };
    // Builds the same text as `made` does, class path, method name and signature, for example
    // "com/vandoapps/AdNetworks/AdsHandler.IM_InitInterstitial(Ljava/lang/String;J)V".
    auto named = [](const AdHostMethod& method) {
        return std::string(method.classPath) + "." + method.name + method.signature;
    };
    for (const AdNetwork& network : AdNetworkTable::all()) {
        SCOPED_TRACE(network.name);
        std::vector<std::string> interstitial;
        // Several placements are needed because an adapter may choose its method by placement, as
        // Heyzap does for game_incentive.
        for (const char* placement : {"game_start", "game_end", "game_incentive"}) {
            for (const AdAction* action : {&network.request, &network.show}) {
                const auto calls = made(*action, placement);
                interstitial.insert(interstitial.end(), calls.begin(), calls.end());
                // An action that makes no host call, such as InMobi's show, has nothing to match
                // and is passed over.
                if (network.interstitialCalls.empty() || calls.empty()) continue;
                bool asks = false;
                for (const AdHostMethod& listed : network.interstitialCalls)
                    asks = asks || std::find(calls.begin(), calls.end(), named(listed)) != calls.end();
                EXPECT_TRUE(asks) << placement;
            }
        }
        // Checked against the calls of all placements together, since a listed method may be used
        // for just one of them.
        for (const AdHostMethod& listed : network.interstitialCalls)
            EXPECT_THAT(interstitial, ::testing::Contains(named(listed)));
        const auto banner = made(network.bannerInit, nullptr);
        for (const AdHostMethod& listed : network.bannerCalls) EXPECT_THAT(banner, ::testing::Contains(named(listed)));
        // Catches the case the loop above cannot see: a banner adapter that calls the host while
        // the table lists nothing for it.
        EXPECT_EQ(network.bannerCalls.empty(), banner.empty());
        EXPECT_EQ(ads->getNetworkName(network.id), std::string(network.name));
        // The name is null for a network that a configuration cannot ask for; those names resolve
        // to house ads instead.
        if (network.configurationName) {
            EXPECT_EQ(ads->IntegerValueforString(network.configurationName), network.id);
        }
    }
}
