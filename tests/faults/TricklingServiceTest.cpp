// A signed-in child at the splash while the game service trickles its answer at 2 KiB/s,
// fast enough never to trip the low-speed limit: the loading screen moves on by its own
// 8 s timer with the built-in games, and the answer, when it has trickled in, is still
// used and cached, without moving the screens again.
//
// The reference service's "slow" mode sends its document in 20 pieces over 3 s; the
// document here is about 6 KiB, so it arrives at about 2 KiB/s. The virtual clock passes
// the 8 s long before that.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ads/VandoAdServiceX.h"
#include "core/GameManager.h"
#include "crosspromo/CrossPromoX.h"
#include "crosspromo/PlayGameScene.h"
#include "game/crosspromo/CrossPromoFixture.h"
#include "menus/LoadingScene.h"
#include "platform/GameSettings.h"
#include "service/VandoHTTPServiceX.h"
#include "support/ReferenceService.h"
#include "support/TempDir.h"

namespace {

std::string tricklingDocument() {
    std::string games;
    for (int n = 1; n <= 30; ++n) {
        games += std::string(games.empty() ? "" : ", ") + R"({"priority": )" + std::to_string(n) +
                 R"(, "gameImpl": {"gameImplementationName": "Trickled)" + std::to_string(n) +
                 R"(", "icon": "http://127.0.0.1:1/icon.png", "link": "market://details?id=com.net.trickled)" +
                 std::to_string(n) + R"(", "packageName": "com.net.trickled)" + std::to_string(n) + R"("}})";
    }
    return R"({"adPlacementPriorities": [{"adPlacementTag": "at_launch", "adPriorities": )"
           R"([{"adNetworkName": "ADMOB", "adTypeTag": "Interstitial", "priority": 1}]}], )"
           R"("crossPromo": {"crossPromoDetails": [)" +
           games + "]}}";
}

class TricklingService : public CrossPromoFixture {
protected:
    void TearDown() override {
        CrossPromoFixture::TearDown();
        service_.reset();
        VandoHTTPServiceX::setBaseUrlOverride("");
    }
    template <class T>
    static bool showing() {
        return runningLayer<T>() != nullptr;
    }

    std::unique_ptr<ReferenceService> service_;
};

TEST_F(TricklingService, TheSplashMovesOnBy8sAndTheLateAnswerIsStillCached) {
    const std::string document = tricklingDocument();
    ASSERT_GT(document.size(), 5u * 1024);
    ASSERT_LT(document.size(), 7u * 1024);
    dir.write("service/config.json", document);
    std::filesystem::create_directories(dir.path() + "service/icons");
    service_ = std::make_unique<ReferenceService>(dir.path() + "service", GameSettings::kGameImplementationKey, "slow");
    ASSERT_TRUE(service_->running());
    VandoHTTPServiceX::setBaseUrlOverride(service_->baseUrl());
    network_ = 2;

    runScene(CrossPromoX::sharedCrossPromoX()->CPX_showLoadingScene(NextScreen::create()));
    seconds(1);
    VandoAdServiceX::sharedVandoAdServiceX()->VAS_signInStatus(1);
    seconds(1.2);
    ASSERT_FALSE(GameManager::sharedGameManager()->m_isServicePending) << "the service started at 2 s";
    seconds(5.7);
    EXPECT_TRUE(showing<LoadingScene>()) << "before 8 s the splash waits for the answer";
    seconds(0.2 + 0.6);
    ASSERT_TRUE(showing<PlayGameScene>()) << "at 8 s the splash moves on by its own timer";
    EXPECT_FALSE(std::filesystem::exists(writable_ + "ads.data")) << "the answer cannot have come yet";
    PlayGameScene* promotion = runningLayer<PlayGameScene>();

    framesUntil([this] { return std::filesystem::exists(writable_ + "ads.data"); });
    EXPECT_TRUE(TempDir::read(writable_ + "ads.data") == document) << "the late answer is cached whole";
    frames(60);
    EXPECT_EQ(runningLayer<PlayGameScene>(), promotion) << "the late answer moves nothing";
    EXPECT_EQ(engine::Director::shared().getNextScene(), nullptr);
    ASSERT_EQ(service_->requests().size(), 1u);
}

}  // namespace
