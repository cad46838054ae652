// The player as the Java host: every report it can make into the library and every answer
// it can give, played from script lines and options, each branch of the game it opens run
// end to end and read off the journal: the Google Play sign-in around the loading
// screen's 2 s mark, installed games left out of the promotion and the banner, the banner
// waterfall, the interstitial waterfall, rewards and message boxes from Java, cloud data,
// the installed-app report, the Chartboost bridge, and the network going away.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "PlayerRunner.h"
#include "support/TempDir.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
const char* const kEmail = "player.one@example.com";
const char* const kToken = "tok-5551234";

// Window pixels (768 x 1024, from the top) of what the offline launch shows: the first
// icon of the promotion's strip, its play button, the main menu's play button, and the
// first icon of the house banner at the top of the map.
const char* const kFirstPromotionIcon = "232 689";
const char* const kPromotionPlay = "467 425";
const char* const kMenuPlay = "307 645";
const char* const kFirstBannerIcon = "117 52";

// The built-in promoted games, in order (the offline launch has no icons of the shipped
// configuration's games, so the built-in list is shown).
const char* const kBuiltInPackages[] = {"com.vandoapps.ponysalon", "com.vandoapps.kittydoctor",
                                        "com.vandoapps.icecreammaker", "com.vandoapps.princesswedding"};

std::string storeLink(const char* package) { return std::string("openURL: market://details?id=") + package; }

std::vector<std::string> openedLinks(const PlayerResult& run) {
    std::vector<std::string> links;
    for (const std::string& line : lines(run.output)) {
        if (line.rfind("openURL: ", 0) == 0) links.push_back(line);
    }
    return links;
}

class PlayerHost : public ::testing::Test {
protected:
    // Runs the player with `options` and, when given, a script of `script` lines; the
    // journal is read into journal_.
    PlayerResult play(const std::string& options, const std::string& script = "") {
        std::string arguments = options + " --journal " + dir_.file("j.jsonl");
        if (!script.empty()) {
            dir_.write("script.txt", script);
            arguments += " --script " + dir_.file("script.txt");
        }
        const auto started = std::chrono::steady_clock::now();
        const PlayerResult run = runPlayer(arguments);
        wallSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        journal_ = readJournal(dir_.file("j.jsonl"));
        return run;
    }
    // Offline, up to the map through the promotion and the main menu; `before` runs during
    // the promotion, `onMap` once the map has settled.
    PlayerResult playToMap(const std::string& options, const std::string& before, const std::string& onMap) {
        return play("--offline " + options, "wait 3.8\n" + before + "tap " + kPromotionPlay + "\nwait 1\ntap " +
                                                kMenuPlay + "\nwait 1.5\n" + onMap);
    }
    double timeOf(const std::string& kind, const std::string& part) const { return firstOf(journal_, kind, part).t; }

    TempDir dir_;
    std::vector<JournalEvent> journal_;
    double wallSeconds_ = 0;  // of the last run, start to exit
};

}  // namespace

// Part of the loading screen's job: at 2 s, if the sign-in attempt has ended, the service
// starts (with the account when signed in); otherwise the 8 s timer moves on and the
// service starts only when the player is still not signed in by then. How long the
// answer takes is the machine's business: it is bounded by order and by the pacing's
// rule (game time never runs ahead of wall time while a transfer is in flight).
TEST_F(PlayerHost, TheSignInAroundTheLoadingScreensTwoSecondsDecidesWhenAndHowTheServiceIsAsked) {
    const std::string signIn = std::string("host signin ") + kEmail + " " + kToken + "\n";
    const struct Case {
        const char* name;
        std::string options;
        std::string script;
        const char* status;  // the log line of the reported status, or null
        double requestAt;    // -1: the service is not asked in this run
        bool withAccount;
    } cases[] = {
        {"signed in from the start", std::string("--signed-in ") + kEmail + ":" + kToken, "", "GPS>> status connected",
         2.0, true},
        {"signs in at 1 s", "", "wait 1\n" + signIn, "GPS>> status connected", 2.0, true},
        {"sign-in fails at 1 s", "", "wait 1\nhost signin-failed\n", "GPS>> status failed", 2.0, false},
        {"sign-in suspended at 1 s", "", "wait 1\nhost signin-suspended\n", "GPS>> status suspended", 8.0, false},
        {"no sign-in report", "", "wait 1\n", nullptr, 8.0, false},
        {"signs in at 3 s, too late", "", "wait 3\n" + signIn, "GPS>> status connected", -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir serviceDir;
        GameService service(serviceDir.path(), 2);
        ASSERT_TRUE(service.running());
        const PlayerResult run =
            play("--headless --log --seconds 10 --service-url " + service.url() + " " + c.options, c.script);
        ASSERT_EQ(run.exitCode, 0) << run.output;

        if (c.status) {
            EXPECT_GE(timeOf("log", c.status), 0);
        }
        const auto requests = service.requests();
        double answeredAt = -1;
        if (c.requestAt < 0) {
            EXPECT_TRUE(requests.empty());
            EXPECT_LT(timeOf("log", "SDK::Http Response Game Implementation"), 0);
        } else {
            ASSERT_EQ(requests.size(), 1u);
            const double requestAt =
                timeOf("log", c.withAccount ? "SDK::Game Center Singned In" : "SDK::User not signed in");
            EXPECT_NEAR(requestAt, c.requestAt, 2 * kFrame);
            const double answerAt = timeOf("log", "SDK::Http Response Game Implementation");
            EXPECT_GE(answerAt, requestAt);
            EXPECT_LE(answerAt - requestAt, wallSeconds_ + kFrame) << "paced, the answer takes no more game time "
                                                                      "than the wall time it took";
            answeredAt = answerAt;
            if (c.withAccount) {
                EXPECT_EQ(requests[0].path, "/rest/game/impl");
                EXPECT_EQ(requests[0].authorization, kToken);
            } else {
                EXPECT_TRUE(has(requests[0].path, "/rest/game/impl/")) << requests[0].path;
                EXPECT_TRUE(requests[0].authorization.empty());
            }
        }
        // The promotion follows, half a second's fade later, whichever comes first: an
        // answer asked for at 2 s, or the loading screen's own 8 s timer.
        const double promotionAt = timeOf("scene", "PlayGameScene");
        const bool answerMovesOn = c.requestAt == 2.0 && answeredAt >= 0 && answeredAt < 8.0;
        EXPECT_GT(promotionAt, answerMovesOn ? answeredAt : 2.0);
        EXPECT_LE(promotionAt, (answerMovesOn ? answeredAt : 8.0) + 0.6);
        // The account stays between the host and the game service.
        const std::string journalText = TempDir::read(dir_.file("j.jsonl"));
        EXPECT_FALSE(has(journalText, kEmail) || has(journalText, kToken));
        EXPECT_FALSE(has(run.output, kEmail) || has(run.output, kToken));
    }
}

TEST_F(PlayerHost, TheNetworkGoneBeforeTheEightSecondMarkSendsTheServiceToItsCache) {
    GameService service(dir_.path() + "service", 2);
    ASSERT_TRUE(service.running());
    const PlayerResult run =
        play("--headless --log --seconds 10 --service-url " + service.url(), "wait 1\nhost network 0\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(has(firstOf(journal_, "answer").line, "\"method\":\"NetworkIsPresent\",\"args\":[],\"value\":0"));
    EXPECT_TRUE(service.requests().empty());
    EXPECT_LT(timeOf("log", "SDK::Http Response Game Implementation"), 0);
    // The configuration came from the shipped copy instead, at the 8 s mark.
    EXPECT_NEAR(timeOf("log", "SDK::Ad Mediation Dictionary Received"), 8.0, 2 * kFrame);
    EXPECT_NEAR(timeOf("scene", "PlayGameScene"), 8.5, 2 * kFrame);
}

TEST_F(PlayerHost, InstalledGamesAreLeftOutOfThePromotionAndTheBanner) {
    // Two games installed from the start, a third once the promotion is up: the banner,
    // built on the map later, leaves out all three. AdMob's banner failing brings the
    // house banner.
    const PlayerResult run = playToMap(std::string("--installed ") + kBuiltInPackages[0] + "," + kBuiltInPackages[1],
                                       std::string("host banner-failed AdMob\ntap ") + kFirstPromotionIcon +
                                           "\nhost installed " + kBuiltInPackages[2] + "\n",
                                       std::string("tap ") + kFirstBannerIcon + "\nwait 0.5\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(sceneNames(journal_),
              (std::vector<std::string>{"LoadingScene", "PlayGameScene", "MainMenuScene", "MapScene"}));
    EXPECT_EQ(openedLinks(run),
              (std::vector<std::string>{storeLink(kBuiltInPackages[2]), storeLink(kBuiltInPackages[3])}));
    EXPECT_TRUE(
        has(firstOf(journal_, "answer").line, std::string("\"method\":\"isApplicationInstalled\",\"args\":[\"") +
                                                  kBuiltInPackages[2] + "\"],\"value\":true"));
}

TEST_F(PlayerHost, TheBannerFallsToHouseAdsOnAFailureAndIsHiddenWhenAHigherNetworkLoadsAgain) {
    const PlayerResult run =
        playToMap("", "host banner-failed AdMob\n",
                  std::string("tap ") + kFirstBannerIcon + "\nwait 0.5\nhost banner-loaded AdMob\nwait 0.5\ntap " +
                      kFirstBannerIcon + "\nwait 0.5\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // AdMob is asked at the configuration (3 s), and again when it loads a banner once more.
    const auto admob = eventsOf(journal_, "host", "\"adMobInitializeBanner\"");
    ASSERT_EQ(admob.size(), 2u);
    EXPECT_NEAR(admob[0].t, 3.0, 2 * kFrame);
    const double loadedAt = timeOf("report", "\"entry\":\"bannerLoaded\",\"args\":[8]");
    EXPECT_GT(loadedAt, 0);
    EXPECT_NEAR(admob[1].t, loadedAt, kFrame);
    EXPECT_GE(timeOf("log", "Vando Ad Services | Ad Type: Banner | Method: Hide | Network: House Ads"), loadedAt);
    // The house banner took the first tap; hidden, it does not take the second.
    EXPECT_EQ(openedLinks(run), (std::vector<std::string>{storeLink(kBuiltInPackages[0])}));
}

TEST_F(PlayerHost, InterstitialFailuresMoveTheWaterfallOnlyForThePlacementsCurrentNetwork) {
    // The shipped configuration's "game_start": AdMob, Heyzap, Chartboost.
    const PlayerResult run = play("--offline --log",
                                  "wait 3.5\n"
                                  "host interstitial-failed AdMob game_start\nwait 0.5\n"
                                  "host interstitial-failed AdMob game_start\nwait 0.5\n"
                                  "host interstitial-failed 5 game_start\nwait 0.5\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto failures = eventsOf(journal_, "log", "Method: Failed to Load");
    ASSERT_EQ(failures.size(), 3u);
    EXPECT_TRUE(has(failures[0].line, "Network: AdMob | Placement: game_start"));
    EXPECT_TRUE(has(failures[2].line, "Network: Heyzap | Placement: game_start"));
    // Heyzap is asked after AdMob's failure; the stale second one asks nobody; Heyzap's
    // failure brings Chartboost.
    const auto heyzap = eventsOf(journal_, "host", "\"initHZInterstitial\"");
    ASSERT_EQ(heyzap.size(), 1u);
    EXPECT_NEAR(heyzap[0].t, failures[0].t, kFrame);
    const auto chartboost = eventsOf(journal_, "host", "\"cacheInterstitial\"");
    ASSERT_FALSE(chartboost.empty());
    EXPECT_NEAR(chartboost.back().t, failures[2].t, kFrame);
    for (const JournalEvent& event : eventsOf(journal_, "log", "Method: Init | Network:")) {
        EXPECT_FALSE(event.t > failures[1].t - 1e-9 && event.t < failures[2].t - 1e-9) << event.line;
    }
}

TEST_F(PlayerHost, RewardsAndMessageBoxesFromJavaAreShownInTheNextFrame) {
    const PlayerResult run = play("--offline",
                                  "wait 1\nhost reward\nwait 0.5\n"
                                  "host messagebox \"Daily gift\" \"A new \\\"toy\\\" waits\"\nwait 0.5\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(has(run.output, "MessageBox: Character Unlocked: Success !!\n"));
    EXPECT_TRUE(has(run.output, "MessageBox: Daily gift: A new \"toy\" waits\n"));
    const double rewardAt = timeOf("report", "\"entry\":\"rewardUser\"");
    EXPECT_NEAR(rewardAt, 1.0, kFrame);
    EXPECT_NEAR(timeOf("log", "\"Reward Called!\""), rewardAt, kFrame);
    EXPECT_NEAR(timeOf("log", "MessageBox: Character Unlocked"), rewardAt, kFrame);
    const double boxAt = timeOf("report", "\"entry\":\"showNativeMessageBox\",\"args\":[\"Daily gift\"");
    EXPECT_NEAR(boxAt, 1.5, kFrame);
    EXPECT_NEAR(timeOf("log", "MessageBox: Daily gift"), boxAt, kFrame);
}

TEST_F(PlayerHost, CloudDataIsReceivedAndChangesNothing) {
    const PlayerResult run = play("--offline --seconds 4", "wait 1\nhost cloud \"{\\\"level\\\": 3}\"\nwait 0.2\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const JournalEvent cloud = firstOf(journal_, "report", "\"entry\":\"cloudDataReceived\"");
    ASSERT_GE(cloud.t, 0);
    EXPECT_TRUE(has(cloud.line, "\"args\":[0,\"{\\\"level\\\": 3}\"]")) << cloud.line;
    for (const JournalEvent& event : journal_) {
        if (event.t > cloud.t - 1e-9 && event.t < cloud.t + 0.2) {
            EXPECT_EQ(event.kind, "report") << event.line;
        }
    }
    EXPECT_TRUE(eventsOf(journal_, "error").empty());
    EXPECT_EQ(sceneNames(journal_), (std::vector<std::string>{"LoadingScene", "PlayGameScene"}));
}

TEST_F(PlayerHost, TheInstalledAppReportIsLoggedOnly) {
    const PlayerResult run = play("--offline", "wait 1\nhost installed-check 1\nwait 0.5\nhost installed-check 0\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto logs = eventsOf(journal_, "log", "isAppInstalled");
    ASSERT_EQ(logs.size(), 4u);
    EXPECT_TRUE(has(logs[0].line, "\"isAppInstalled TRUE!\""));
    EXPECT_TRUE(has(logs[1].line, "\"isAppInstalled called!\""));
    EXPECT_TRUE(has(logs[2].line, "\"isAppInstalled FALSE!\""));
    EXPECT_TRUE(has(logs[3].line, "\"isAppInstalled called!\""));
}

TEST_F(PlayerHost, TheChartboostBridgesQuestionsAreAnsweredYesAndItsReportsDropped) {
    const PlayerResult run =
        play("--offline",
             "wait 1\nhost chartboost should-display game_end\nhost chartboost did-cache game_end\n"
             "host chartboost should-request\nhost chartboost-more-apps should-display\n"
             "host chartboost-more-apps did-close\nwait 0.5\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(has(firstOf(journal_, "report", "\"chartboost should-display\"").line,
                    "\"args\":[\"game_end\"],\"answer\":true"));
    EXPECT_TRUE(
        has(firstOf(journal_, "report", "\"chartboost should-request\"").line, "\"args\":[\"\"],\"answer\":true"));
    EXPECT_TRUE(has(firstOf(journal_, "report", "\"chartboost-more-apps should-display\"").line, "\"answer\":true"));
    EXPECT_EQ(eventsOf(journal_, "report").size(), 5u);
    EXPECT_TRUE(eventsOf(journal_, "error").empty());
}

TEST_F(PlayerHost, ABadHostLineExits2NamingTheFileAndLineAndNeverTheAccount) {
    const char* const bad[] = {
        "host",
        "host dance",
        "host reward 5",
        "host banner-loaded Nobody",
        "host banner-failed",
        "host interstitial-failed AdMob",
        "host installed-check yes",
        "host network",
        "host installed",
        "host messagebox OnlyTitle",
        "host chartboost did-explode game_end",
        "host chartboost-more-apps did-cache",
        "host signin player.one@example.com",
        "host signin player.one@example.com tok-5551234 extra",
        "host signin \"\" tok-5551234",
        "host cloud \"open quote",
    };
    for (const char* line : bad) {
        SCOPED_TRACE(line);
        dir_.write("bad.txt", std::string("wait 0.1\n# the host speaks\n") + line + "\nwait 1\n");
        const PlayerResult run = runPlayer("--offline --script " + dir_.file("bad.txt"));
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(has(run.output, "bad.txt:3: ")) << run.output;
        EXPECT_FALSE(has(run.output, kEmail) || has(run.output, kToken)) << run.output;
    }
    for (const char* option : {"--signed-in :tok-5551234", "--signed-in", "--installed a,,b", "--installed ,"}) {
        SCOPED_TRACE(option);
        const PlayerResult run = runPlayer(std::string("--offline --seconds 1 ") + option);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_FALSE(has(run.output, kToken)) << run.output;
    }
}
