// The game's host calls: each operation reaches exactly one static method with the
// class, name, signature and arguments the host declares, and a host that lacks the
// method gives the documented default.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/host/NativeHost.h"
#include "platform/GameCenter.h"
#include "platform/GoogleAnalyticsX.h"
#include "platform/HostBridge.h"
#include "platform/PlatformServices.h"

using engine::HostArgs;
using engine::NativeHost;

namespace {
// The calls are split between two Java classes, and each row below says which one it expects. A
// method sent to the wrong class fails the test even if its name is right.
constexpr const char* kAds = "com/vandoapps/AdNetworks/AdsHandler";
constexpr const char* kGC = "com/android/googleplayservices/GameCenter";

// Installs a recording host without any handlers. Calls are recorded all the same, so their form
// can be checked with no method behind them, and the same bare host serves the test of the
// defaults.
class HostServices : public ::testing::Test {
protected:
    void SetUp() override {
        auto owned = std::make_unique<NativeHost>();
        // Taken before the move, which empties the unique_ptr; the installed host owns the object
        // from then on.
        host = owned.get();
        engine::Host::install(std::move(owned));
    }
    // Removes the host together with the handlers a test gave it, so the next test starts without
    // them.
    void TearDown() override { engine::Host::install(nullptr); }

    // The one call recorded since the last check.
    NativeHost::Call onlyCall() {
        // A copy, so clearing the host's record below does not empty it before the call is
        // returned.
        const auto calls = host->calls();
        // EXPECT is used because an ASSERT cannot stand in a function that returns a value. The
        // test therefore goes on after a failure, and the empty Call returned below keeps front()
        // from being used on an empty list.
        EXPECT_EQ(calls.size(), 1u);
        // Clearing here lets each row of a table start from an empty record, so the rows do not
        // depend on one another.
        host->clearCalls();
        return calls.empty() ? NativeHost::Call{} : calls.front();
    }
    NativeHost* host = nullptr;
};
}  // namespace

TEST_F(HostServices, EachOperationIsOneCallWithItsSignature) {
    // The expected arguments are fixed values, so they can be stored in the row itself; no row
    // needs a result from an earlier one.
    struct Case {
        std::function<void()> run;
        const char* classPath;
        const char* method;
        const char* signature;
        // In the order of the signature, and empty for a method whose brackets are empty.
        HostArgs args;
    };
    const Case cases[] = {
        {[] { GoogleAnalyticsX::GA_initServices("UA-12345678-01"); },
         kAds,
         "GAStartServices",
         "(Ljava/lang/String;)V",
         {std::string("UA-12345678-01")}},
        {[] { GoogleAnalyticsX::GA_sendScreenMeasurement("Map"); },
         kAds,
         "GASendScreenMeasure",
         "(Ljava/lang/String;)V",
         {std::string("Map")}},
        {[] { GoogleAnalyticsX::GA_sendEvent("Engagement", "Button", "Sound"); },
         kAds,
         "GASendEvent",
         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
         {std::string("Engagement"), std::string("Button"), std::string("Sound")}},
        {[] { RateX::rateApp(""); }, kAds, "rateApp", "(Ljava/lang/String;)V", {std::string("")}},
        {[] { RateX::autoRateApp("x"); }, kAds, "autoRateApp", "(Ljava/lang/String;)V", {std::string("x")}},
        {[] { VandoReachabilityX::ReturnNetworkStatus(); }, kAds, "NetworkIsPresent", "()I", {}},
        {[] { ScreenshotX::saveScreenshotToGallery("brimble", 768, 1024); },
         kAds,
         "saveScreenshotToGallery",
         "(Ljava/lang/String;)V",
         {std::string("brimble")}},
        {[] { ViralX::viralShare("a", "b", "c"); },
         kAds,
         "viralShare",
         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
         {std::string("a"), std::string("b"), std::string("c")}},
        {[] { ViralX::viralNewsletter(); }, kAds, "viralNewsletter", "()V", {}},
        {[] { VandoNotificationsX::VN_setupLocalNotifications("t", "m", 3); },
         kAds,
         "VN_setupLocalNotifications",
         "(Ljava/lang/String;Ljava/lang/String;I)V",
         {std::string("t"), std::string("m"), std::int32_t{3}}},
        {[] { FacebookX::FB_postWithLatestImage("hi"); }, kAds, "postFBStory", "(Ljava/lang/String;)V", {std::string("hi")}},
        {[] { GameCenter::isSignedIn(); }, kGC, "isSignedIn", "()Z", {}},
        {[] { GameCenter::getUserEmailAddress(); }, kGC, "getUserEmailAddress", "()Ljava/lang/String;", {}},
        {[] { GameCenter::getUserGPAuthToken(); }, kGC, "getUserGPAuthToken", "()Ljava/lang/String;", {}},
        {[] { GameCenter::login(); }, kGC, "login", "()V", {}},
        {[] { GameCenter::signIn(); }, kGC, "signIn", "()V", {}},
        {[] { GameCenter::signOut(); }, kGC, "signOut", "()V", {}},
        {[] { GameCenter::showAchievements(); }, kGC, "showAchievements", "()Z", {}},
        {[] { GameCenter::showScores(); }, kGC, "showScores", "()Z", {}},
        {[] { GameCenter::postAchievement("ach", 5); },
         kGC,
         "postAchievement",
         "(Ljava/lang/String;I)V",
         {std::string("ach"), std::int32_t{5}}},
        {[] { GameCenter::postScore("board", 9); },
         kGC,
         "postScore",
         "(Ljava/lang/String;I)V",
         {std::string("board"), std::int32_t{9}}},
        {[] { GameCenter::clearAllAchievements(); }, kGC, "clearAllAchievements", "()V", {}},
        {[] { GameCenter::clearAllScores(); }, kGC, "clearAllScores", "()V", {}},
        {[] { GameCenter::isGameInstalled("com.x"); },
         kGC,
         "isApplicationInstalled",
         "(Ljava/lang/String;)Z",
         {std::string("com.x")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        // Results are ignored here. With no handlers installed, the operations that return
        // something give their defaults, which the next test checks.
        c.run();
        const NativeHost::Call call = onlyCall();
        EXPECT_EQ(call.classPath, c.classPath);
        EXPECT_EQ(call.name, c.method);
        // JNI looks up a static method by name and signature together, result type included, so
        // one wrong letter means the method is not found at run time.
        EXPECT_EQ(call.signature, c.signature);
        EXPECT_EQ(call.args, c.args);
    }
}

TEST_F(HostServices, MissingMethodsGiveTheDefaults) {
    // No handler is registered in this test, so each operation takes its fallback: false for a yes
    // or no, 0 for a number and a single space for text.
    EXPECT_FALSE(GameCenter::isSignedIn());
    // The fallback text is one space, neither empty nor null, so code that checks for missing text
    // by its length would take it for an answer.
    EXPECT_STREQ(GameCenter::getUserEmailAddress(), " ");
    EXPECT_STREQ(GameCenter::getUserGPAuthToken(), " ");
    EXPECT_EQ(VandoReachabilityX::ReturnNetworkStatus(), 0);
    EXPECT_FALSE(GameCenter::isGameInstalled("com.x"));
}

TEST_F(HostServices, AnswersArePassedOnAndNullTextBecomesASpace) {
    // A handler is found by class, name and signature together, so these must be the same three
    // strings that the game sends.
    host->setBoolHandler(kGC, "isSignedIn", "()Z", [](const HostArgs&) { return true; });
    // The empty optional plays the part of a Java null. It gives the same single space as a
    // missing method, so a caller cannot tell the two apart.
    host->setStringHandler(kGC, "getUserGPAuthToken", "()Ljava/lang/String;",
                           [](const HostArgs&) { return std::optional<std::string>(); });
    host->setStringHandler(kGC, "getUserEmailAddress", "()Ljava/lang/String;",
                           [](const HostArgs&) { return std::optional<std::string>("kid@example.org"); });
    // Answers 2 and not 1, to show that the number is passed on as it is and not cut down to a yes
    // or no.
    host->setIntHandler(kAds, "NetworkIsPresent", "()I", [](const HostArgs&) { return 2; });
    EXPECT_TRUE(GameCenter::isSignedIn());
    EXPECT_STREQ(GameCenter::getUserGPAuthToken(), " ");
    const char* email = GameCenter::getUserEmailAddress();
    EXPECT_STREQ(email, "kid@example.org");
    EXPECT_EQ(VandoReachabilityX::ReturnNetworkStatus(), 2);
}
