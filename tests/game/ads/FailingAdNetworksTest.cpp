// The desktop player's failing ad networks (--fail-ads) as the waterfall meets them: a
// failing network answers each request or show the game makes of it, and only those,
// with a failure for that placement at the next frame.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdServiceFixture.h"
#include "FailingAdNetworks.h"
#include "ads/AdNetworkTable.h"
#include "ads/VandoAdServiceX.h"
#include "core/GameManager.h"
#include "service/VandoGRPServer.h"
#include "service/VandoHTTPServiceX.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The log lines that name `placement`.
std::vector<std::string> linesAbout(const std::vector<std::string>& lines, const std::string& placement) {
    std::vector<std::string> found;
    for (const std::string& line : lines)
        if (line.find("Placement: " + placement) != std::string::npos) found.push_back(line);
    return found;
}

class FailingAdNetworks : public AdServiceFixture {};

}  // namespace

TEST_F(FailingAdNetworks, NamesAreTheServicesAndOnlyNetworksWithHostCallsCanFail) {
    EXPECT_THAT(splitAdNetworkNames(" AdMob, Heyzap ,,\tChartboost\t"), ElementsAre("AdMob", "Heyzap", "Chartboost"));
    EXPECT_THAT(installFailingAdNetworks(*journal.host, {"AdMob", "Nope", "admob", "House Ads", "iAds", "Leadbolt"}),
                ElementsAre("Nope", "admob", "House Ads", "iAds"));
}

TEST_F(FailingAdNetworks, TheWaterfallWalksOneNetworkAFrame) {
    installFailingAdNetworks(*journal.host, {"AdMob", "Heyzap"});
    ads->VAS_InitInterstitial("game_start");  // AdMob prepares nothing on request
    ads->VAS_ShowInterstitial("game_start");
    EXPECT_THAT(journal.take().calls, ElementsAre("adMobPresentInterstaial()"));
    frames(1);  // the host's failure report runs on the main thread
    EXPECT_THAT(journal.take().calls, ElementsAre("initHZInterstitial(main_menu,987654321)"));
    frames(1);
    EXPECT_EQ(journal.take().calls, chartboostCache("cb_rev_loop"));
    frames(2);
    EXPECT_THAT(journal.take().calls, IsEmpty());

    ads->VAS_InitBanner();
    EXPECT_FALSE(GameManager::sharedGameManager()->m_isHouseBannerShown);
    frames(1);
    EXPECT_TRUE(GameManager::sharedGameManager()->m_isHouseBannerShown);
}

TEST_F(FailingAdNetworks, OnlyThePlacementTheGameAskedForFails) {
    // With the defaults Heyzap is second for "game_start" and alone for "game_incentive";
    // the game asks for "game_start" only.
    installFailingAdNetworks(*journal.host, {"AdMob", "Heyzap"});
    ads->VAS_ShowInterstitial("game_start");
    frames(3);
    EXPECT_THAT(journal.take().calls,
                ElementsAre("adMobPresentInterstaial()", "initHZInterstitial(main_menu,987654321)", kChartboostStart[0],
                            kChartboostStart[1], kChartboostStart[2], "cacheInterstitial(cb_rev_loop)"));
    EXPECT_THAT(linesAbout(journal.takeLog(), "game_incentive"), IsEmpty());

    // Heyzap still serves the incentive placement, which fails once it is asked for.
    ads->VAS_InitInterstitial("game_incentive");
    EXPECT_THAT(journal.take().calls, ElementsAre("initHZIncentivizedAd()"));
    frames(1);
    const auto taken = journal.take();
    EXPECT_THAT(taken.calls, IsEmpty());
    EXPECT_THAT(taken.events, ElementsAre("Monetization/Ad_Failed/Interstitial_Failed_Heyzap",
                                          "Monetization/Ad_Requested/Interstitial_Requested_House Ads"));
}

TEST_F(FailingAdNetworks, TwoPlacementsOnTheSameNetworkFailApart) {
    // "game_start" reaches Chartboost, which "game_end" starts with.
    ads->VAS_InterstitialFailedToLoad(AdNetworkIds::kAdMob, "game_start");
    ads->VAS_InterstitialFailedToLoad(AdNetworkIds::kHeyzap, "game_start");
    installFailingAdNetworks(*journal.host, {"Chartboost"});
    journal.take();
    journal.takeLog();

    ads->VAS_ShowInterstitial("game_end");
    frames(2);
    auto log = journal.takeLog();
    EXPECT_THAT(linesAbout(log, "game_start"), IsEmpty());
    EXPECT_THAT(linesAbout(log, "game_end"),
                ElementsAre("Vando Ad Services | Ad Type: Interstistial | Method: Show | Network: Chartboost | "
                            "Placement: game_end",
                            "Vando Ad Services | Ad Type: Interstistial | Method: Failed to Load | Network: "
                            "Chartboost | Placement: game_end",
                            "Vando Ad Services | Ad Type: Interstistial | Method: Init | Network: VandoHouseAd | "
                            "Placement: game_end"));
    journal.take();
    ads->VAS_ShowInterstitial("game_start");
    EXPECT_THAT(journal.take().calls, ElementsAre("showInterstitial(cb_rev_loop)"));
}

TEST_F(FailingAdNetworks, InSuperCrossPromotionTheFailureIsGameEnds) {
    GameManager::sharedGameManager()->m_server = VandoGRPServer::instance();
    VandoGRPServer::instance()->getHttpService()->setSuperCrossPromoMode(true);
    installFailingAdNetworks(*journal.host, {"Chartboost"});
    ads->VAS_InitInterstitial("game_start");
    EXPECT_EQ(journal.take().calls, chartboostCache("cb_end_loop"));
    journal.takeLog();
    frames(2);
    EXPECT_THAT(journal.take().events, ElementsAre("CrossPromotion/Ad_Failed/Interstitial_Failed_Chartboost",
                                                   "CrossPromotion/Ad_Requested/Interstitial_Requested_House Ads"));
    EXPECT_THAT(linesAbout(journal.takeLog(), "game_start"), IsEmpty());

    // Out of the mode "game_start" still begins with AdMob.
    VandoGRPServer::instance()->getHttpService()->setSuperCrossPromoMode(false);
    ads->VAS_ShowInterstitial("game_start");
    EXPECT_THAT(journal.take().calls, ElementsAre("adMobPresentInterstaial()"));
}
