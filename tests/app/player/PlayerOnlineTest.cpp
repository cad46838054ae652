// The player online, against the reference game service on loopback: headless virtual
// time is held to the wall's while a transfer is in flight, so a service that answers at
// once is answered as on a phone (within a few frames of the request), every run alike,
// and a service that stalls cannot keep a run past its --seconds. All of it is read off
// the journal's virtual timestamps. Also the pacing policy itself, on an injected clock.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "PlayerRunner.h"
#include "TransferPacer.h"
#include "platform/GameSettings.h"
#include "support/ServerProcess.h"
#include "support/TempDir.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A wall clock that only moves when the pacer sleeps (or the test moves it).
struct FakeWall {
    double now = 100;
    double slept = 0;
    int sleeps = 0;
    TransferPacer pacer() {
        return TransferPacer([this] { return now; },
                             [this](double s) {
                                 now += s;
                                 slept += s;
                                 ++sleeps;
                             });
    }
};

}  // namespace

TEST(PlayerPacing, WithNothingInFlightFramesNeverWait) {
    FakeWall wall;
    TransferPacer pacer = wall.pacer();
    for (int frame = 1; frame <= 600; ++frame) pacer.afterFrame(frame * kFrame, 0, 120);
    EXPECT_EQ(wall.sleeps, 0);
    EXPECT_FALSE(pacer.pacing());
}

TEST(PlayerPacing, WhileATransferIsInFlightVirtualTimeNeverRunsAheadOfTheWall) {
    FakeWall wall;
    TransferPacer pacer = wall.pacer();
    // The frame that sent the request ends at 8 s.
    const double wallAtSend = wall.now;
    double t = 8.0;
    pacer.afterFrame(t, 1, 120);
    for (int frame = 0; frame < 120; ++frame) {
        pacer.afterFrame(t += kFrame, 1, 120);
        EXPECT_TRUE(pacer.pacing());
        EXPECT_LE(t - 8.0, wall.now - wallAtSend + 1e-9) << "frame " << frame;
    }
    // Two virtual seconds took two of the wall's.
    EXPECT_NEAR(wall.now - wallAtSend, 2.0, 1e-6);

    // Answered: the clock runs free again at once.
    const int sleepsBefore = wall.sleeps;
    for (int frame = 0; frame < 600; ++frame) pacer.afterFrame(t += kFrame, 0, 120);
    EXPECT_EQ(wall.sleeps, sleepsBefore);
}

TEST(PlayerPacing, ATransferPastItsOwnTimeOutNoLongerHoldsTheClockAndTheNextOneStartsFresh) {
    FakeWall wall;
    TransferPacer pacer = wall.pacer();
    double t = 8;
    pacer.afterFrame(t, 1, 5);
    // Five seconds of wall time pass in one long frame: the transfer has overstayed.
    wall.now += 6;
    pacer.afterFrame(t += kFrame, 1, 5);
    EXPECT_FALSE(pacer.pacing());
    const double sleptBefore = wall.slept;
    for (int frame = 0; frame < 6000; ++frame) pacer.afterFrame(t += kFrame, 1, 5);
    EXPECT_DOUBLE_EQ(wall.slept, sleptBefore);

    // A second transfer joins: paced again from here, without paying back the free run.
    pacer.afterFrame(t += kFrame, 2, 5);
    EXPECT_TRUE(pacer.pacing());
    pacer.afterFrame(t += kFrame, 2, 5);
    EXPECT_NEAR(wall.slept - sleptBefore, kFrame, 1e-9);
}

// The launch online, no sign-in reported: nothing at 2 s, at 8 s the loading screen moves
// on and the service is asked without an account; its answer arrives during the fade and
// configures the ads; the promotion follows at 8.5 s. Paced, the answer takes no more
// game time than the wall time it took, however loaded the machine.
TEST(PlayerOnline, AFastServiceIsAnsweredNoLaterInGameTimeThanInWallTimeInEveryRun) {
    TempDir dir;
    GameService service(dir.path() + "service", 3);
    ASSERT_TRUE(service.running());
    for (int run = 0; run < 10; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const std::string journalPath = dir.file("j" + std::to_string(run) + ".jsonl");
        const auto started = std::chrono::steady_clock::now();
        const PlayerResult result = runPlayer("--headless --seconds 12 --service-url " + service.url() + " --data " +
                                              dir.file("data" + std::to_string(run)) + " --journal " + journalPath);
        const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        ASSERT_EQ(result.exitCode, 0) << result.output;
        const auto journal = readJournal(journalPath);

        const JournalEvent request = firstOf(journal, "log", "\"SDK::User not signed in\"");
        const JournalEvent answer = firstOf(journal, "log", "\"SDK::Http Response Game Implementation\"");
        ASSERT_GE(request.t, 0);
        ASSERT_GE(answer.t, 0) << "the answer was never handled";
        EXPECT_NEAR(request.t, 8.0, 2 * kFrame);
        EXPECT_GE(answer.t, request.t);
        EXPECT_LE(answer.t - request.t, wallSeconds + kFrame);

        EXPECT_EQ(sceneNames(journal), (std::vector<std::string>{"LoadingScene", "PlayGameScene"}));
        EXPECT_NEAR(firstOf(journal, "scene", "PlayGameScene").t, 8.5, 2 * kFrame);
        // The configuration reached the ads: the banner is asked for after the answer,
        // and every promoted game's icon was saved.
        const JournalEvent banner = firstOf(journal, "host", "\"adMobInitializeBanner\"");
        EXPECT_GE(banner.t, answer.t);
        EXPECT_EQ(eventsOf(journal, "log", "\"Image saved successfully\"").size(), 3u);
        EXPECT_LE(journal.back().t, 12.0);
    }
    const auto requests = service.requests();
    ASSERT_EQ(requests.size(), 10u);
    for (const auto& request : requests) {
        EXPECT_TRUE(has(request.path, "/rest/game/impl/")) << request.path;
        EXPECT_TRUE(request.authorization.empty());
    }
}

TEST(PlayerOnline, AStallingServiceStillEndsTheRunAtItsSeconds) {
    TempDir dir;
    GameService service(dir.path() + "service", 1, "stall");
    ASSERT_TRUE(service.running());
    const std::string journalPath = dir.file("j.jsonl");
    const PlayerResult result =
        runPlayer("--headless --seconds 9 --service-url " + service.url() + " --journal " + journalPath);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const auto journal = readJournal(journalPath);
    EXPECT_GE(firstOf(journal, "log", "\"SDK::User not signed in\"").t, 0);
    EXPECT_LT(firstOf(journal, "log", "\"SDK::Http Response Game Implementation\"").t, 0);
    // The loading screen's own timer still moved on.
    EXPECT_EQ(sceneNames(journal), (std::vector<std::string>{"LoadingScene", "PlayGameScene"}));
    EXPECT_LE(journal.back().t, 9.0);
    EXPECT_EQ(service.requests().size(), 1u);
}

// An answer of the service that is no JSON object: the error names it as the service's
// answer (with its status and length), not only by the parser's words.
TEST(PlayerOnline, AnAnswerThatIsNoJsonIsNamedAsTheServicesAnswer) {
    const struct {
        const char* mode;
        const char* named;
    } cases[] = {
        {"empty", "error: the game service's answer (HTTP 200, 0 bytes) is not a JSON object"},
        {"error-page", "error: the game service's answer (HTTP 500, "},
        {"bad-json", "error: the game service's answer (HTTP 200, "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        TempDir dir;
        GameService service(dir.path() + "service", 1, c.mode);
        ASSERT_TRUE(service.running());
        const PlayerResult result = runPlayer("--headless --seconds 9 --service-url " + service.url());
        ASSERT_EQ(result.exitCode, 0) << result.output;
        EXPECT_TRUE(has(result.output, c.named)) << result.output;
        EXPECT_TRUE(has(result.output, "is not a JSON object; the game falls back to its cache")) << result.output;
    }
}

// The reference service's sample configuration, as the walkthrough in docs/game-service.md
// plays it: its icons come from the service itself; the first run (signed in, so the
// service is asked at once) saves them, and the second, with the same writable folder,
// promotes the served games and no built-in one.
TEST(PlayerOnline, TheSampleConfigurationsGamesArePromotedFromTheSecondRunOn) {
    const std::filesystem::path sample = std::filesystem::path(BRIMBLE_GAME_SERVICE).parent_path() / "sample";
    ServerProcess service({"python3", BRIMBLE_GAME_SERVICE, "--config", (sample / "config.json").string(), "--icons",
                           (sample / "icons").string(), "--key", GameSettings::kGameImplementationKey},
                          "%d");
    ASSERT_GT(service.port(), 0);
    TempDir dir;
    const auto packagesAsked = [](const std::vector<JournalEvent>& journal, const std::string& prefix) {
        return eventsOf(journal, "host",
                        "\"isApplicationInstalled\",\"signature\":\"(Ljava/lang/String;)Z\","
                        "\"args\":[\"" +
                            prefix)
            .size();
    };
    std::vector<JournalEvent> runs[2];
    for (int run = 0; run < 2; ++run) {
        const std::string journal = dir.file("j" + std::to_string(run) + ".jsonl");
        const PlayerResult result =
            runPlayer("--headless --seconds 4 --signed-in player@example.com:token --service-url http://127.0.0.1:" +
                      std::to_string(service.port()) + " --data " + dir.file("data") + " --journal " + journal);
        ASSERT_EQ(result.exitCode, 0) << result.output;
        runs[run] = readJournal(journal);
        EXPECT_GE(firstOf(runs[run], "scene", "PlayGameScene").t, 0);
    }
    EXPECT_EQ(eventsOf(runs[0], "log", "\"Image saved successfully\"").size(), 3u);
    EXPECT_GT(packagesAsked(runs[0], "com.vandoapps."), 0u);
    EXPECT_EQ(packagesAsked(runs[1], "com.vandoapps."), 0u);
    for (const char* package : {"com.example.samplerocket", "com.example.samplegarden", "com.example.sampleocean"}) {
        EXPECT_GT(packagesAsked(runs[1], package), 0u) << package;
    }
}
