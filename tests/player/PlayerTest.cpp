// The desktop player: scripts read line by line, options, and whole runs of the program
// whose journal and exit code are checked as a user would see them.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Journal.h"
#include "PlayerOptions.h"
#include "ScriptReader.h"
#include "support/TempDir.h"

namespace {

using Kind = ScriptCommand::Kind;

// The exit code stays at -1 when the program couldn't be started or didn't exit normally, so it
// matches neither the 0 nor the 2 that the tests expect.
struct PlayerResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr
};

// The arguments go to the shell as they stand, so a path with a space in it would be split in two.
// Both output streams end up in one text, which the tests print on failure.
PlayerResult runPlayer(const std::string& arguments) {
    PlayerResult run;
    const std::string command = std::string(BRIMBLE_PLAYER) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
    // The pipe has been read to its end by now, so the child can't be stuck on a full one. pclose
    // waits for it and returns a wait status, not the exit code, hence the macros.
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// A newline at the end of the text adds no empty last entry.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) out.push_back(line);
    return out;
}

// A plain substring test, so the journal checks below depend on the exact spelling, field order
// and spacing of each line.
bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A game-service answer kept from an earlier run, with no games: an offline run reads it
// instead of the shipped configuration, whose icon addresses lie outside this machine.
const char* kCachedAnswer =
    R"({"adPlacementPriorities": [{"adPlacementTag": "at_launch", "adPriorities": )"
    R"([{"adNetworkName": "ADMOB", "adTypeTag": "Interstitial", "priority": 1}]}], )"
    R"("crossPromo": {"crossPromoDetails": []}})";

}  // namespace

TEST(PlayerScript, ReadsEveryCommandAndSkipsBlanksAndComments) {
    const Script script = readScript(
        "# a comment\n"
        "\n"
        "wait 1.5\n"
        "   tap 100 200\n"
        "drag 10 20 30.5 40 0.25\n"
        "\t# indented comment\n"
        "key back\n"
        "key menu\n"
        "wait 0\n");
    // Asserted, not just expected, because the checks below index into commands.
    ASSERT_TRUE(script.ok()) << script.errorLine << ": " << script.error;
    ASSERT_EQ(script.commands.size(), 6u);
    EXPECT_EQ(script.commands[0].kind, Kind::Wait);
    EXPECT_DOUBLE_EQ(script.commands[0].seconds, 1.5);
    EXPECT_EQ(script.commands[0].line, 3);
    EXPECT_EQ(script.commands[1].kind, Kind::Tap);
    EXPECT_FLOAT_EQ(script.commands[1].x1, 100);
    EXPECT_FLOAT_EQ(script.commands[1].y1, 200);
    const ScriptCommand& drag = script.commands[2];
    EXPECT_EQ(drag.kind, Kind::Drag);
    EXPECT_FLOAT_EQ(drag.x1, 10);
    EXPECT_FLOAT_EQ(drag.y1, 20);
    EXPECT_FLOAT_EQ(drag.x2, 30.5f);
    EXPECT_FLOAT_EQ(drag.y2, 40);
    EXPECT_DOUBLE_EQ(drag.seconds, 0.25);
    EXPECT_EQ(script.commands[3].kind, Kind::KeyBack);
    EXPECT_EQ(script.commands[4].kind, Kind::KeyMenu);
    EXPECT_EQ(script.commands[5].line, 9);
    EXPECT_TRUE(readScript("").ok());
}

TEST(PlayerScript, ABadLineStopsReadingWithItsNumber) {
    // The cases cover unknown or upper-case words, too few or too many values, trailing
    // characters, negative times, nan and inf, hexadecimal, and 1e40, which is beyond the range of
    // a float.
    const struct {
        const char* line;
    } cases[] = {
        {"jump 1 2"},           {"wait"},          {"wait -1"},         {"wait 1 2"},
        {"wait 1s"},            {"wait nan"},      {"wait inf"},        {"tap 1"},
        {"tap 1 2 3"},          {"tap x 2"},       {"tap 1e40 2"},      {"drag 1 2 3 4"},
        {"drag 1 2 3 4 -0.5"},  {"key"},           {"key home"},        {"key back now"},
        {"TAP 1 2"},            {"tap 0x10 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const Script script = readScript(std::string("wait 1\n# fine\n") + c.line + "\ntap 1 2\n");
        EXPECT_FALSE(script.ok());
        EXPECT_EQ(script.errorLine, 3);
        EXPECT_FALSE(script.error.empty());
        EXPECT_TRUE(script.commands.empty());
    }
}

TEST(PlayerOptionsParsing, GoodAndBadArguments) {
    const ParsedOptions good = parsePlayerOptions({"--size", "800x1280", "--offline", "--seconds", "2.5", "--stage",
                                                   "4", "--gender", "boy", "--scene", "MapScene", "--log"});
    ASSERT_TRUE(good.error.empty()) << good.error;
    EXPECT_EQ(good.options.width, 800);
    EXPECT_EQ(good.options.height, 1280);
    EXPECT_TRUE(good.options.offline);
    EXPECT_DOUBLE_EQ(*good.options.seconds, 2.5);
    EXPECT_EQ(*good.options.stage, 4);
    EXPECT_EQ(*good.options.gender, 1);
    EXPECT_EQ(good.options.sceneName, "MapScene");
    EXPECT_TRUE(good.options.printLog);

    // Values out of range, values that aren't numbers, unknown options and options with their
    // value missing. "0x10" has the shape of a size, but its width is zero.
    const std::vector<std::vector<std::string>> bad = {
        {"--size", "800"}, {"--size", "0x10"}, {"--size", "10x99999"}, {"--seconds", "-1"}, {"--seconds"},
        {"--stage", "6"},  {"--stage", "two"}, {"--gender", "other"},  {"--what"},          {"--journal"},
    };
    for (const auto& args : bad) {
        SCOPED_TRACE(args.front() + (args.size() > 1 ? " " + args[1] : ""));
        EXPECT_FALSE(parsePlayerOptions(args).error.empty());
    }
}

TEST(PlayerJournal, LinesAreJsonWithTimeAndKind) {
    EXPECT_EQ(Journal::line(1.5, "log", "\"text\":" + Journal::quote("a \"b\"\\\n\x01")),
              "{\"t\":1.5,\"kind\":\"log\",\"text\":\"a \\\"b\\\"\\\\\\n\\u0001\"}");
    // Text is quoted while numbers and booleans stand bare, and the 64-bit value is written out in
    // full.
    EXPECT_EQ(Journal::argsArray({std::string("x"), std::int32_t{-3}, std::int64_t{1} << 40, true}),
              "[\"x\",-3,1099511627776,true]");
}

TEST(PlayerRun, JournalStartsWithTheLaunchsFirstSceneAndRecordsAnalyticsStart) {
    TempDir dir;
    const std::string journal = dir.file("j.jsonl");
    const PlayerResult run = runPlayer("--seconds 3 --journal " + journal + " --data " + dir.file("data"));
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const auto all = lines(TempDir::read(journal));
    std::string firstScene;
    bool analyticsStarted = false;
    double lastT = 0;
    for (const auto& line : all) {
        // rfind with position 0 tests whether the line starts with the prefix, which is five
        // characters long. The + 5 below skips it, and atof stops at the comma after the time.
        EXPECT_EQ(line.rfind("{\"t\":", 0), 0u) << line;
        if (firstScene.empty() && has(line, "\"kind\":\"scene\"")) firstScene = line;
        // Method, signature and argument must be on the same line, so that parts of different host
        // calls can't add up to a match.
        if (has(line, "\"kind\":\"host\"") && has(line, "\"method\":\"GAStartServices\"") &&
            has(line, "\"signature\":\"(Ljava/lang/String;)V\"") && has(line, "\"args\":[\"UA-12345678-01\"]")) {
            analyticsStarted = true;
        }
        lastT = std::atof(line.c_str() + 5);
    }
    EXPECT_TRUE(has(firstScene, "\"name\":\"LoadingScene\"")) << firstScene;
    EXPECT_TRUE(analyticsStarted);
    EXPECT_LE(lastT, 3.0);
    EXPECT_TRUE(has(TempDir::read(journal), "\"kind\":\"sound\",\"channel\":\"music\",\"action\":\"play\","
                                            "\"file\":\"Sounds/BGM/BGM_Menu.wav\""));
}

TEST(PlayerRun, ScriptTapsThroughToTheMapAndTheBackKeyEndsTheRun) {
    TempDir dir;
    // Offline the loading screen moves on at 3 s; the promotion's play button sits at
    // (467, 425) and the main menu's at (0.4 W, 0.37 H) of the 768 x 1024 background, y
    // from the top.
    dir.write("play.txt", "wait 3.8\ntap 467 425\nwait 1\ntap 307 645\nwait 1\nkey back\nwait 5\n");
    // Has to be in the data directory before the player starts, since the offline run reads it
    // from there.
    dir.write("data/ads.data", kCachedAnswer);
    const std::string journal = dir.file("j.jsonl");
    const PlayerResult run = runPlayer("--offline --data " + dir.file("data") + " --script " + dir.file("play.txt") +
                                       " --journal " + journal);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::vector<std::string> scenes;
    double endT = 0;
    for (const auto& line : lines(TempDir::read(journal))) {
        // Keeps the rest of the line from the name on, closing brace included, so name must be the
        // last field. A scene line without one would make substr throw.
        if (has(line, "\"kind\":\"scene\"")) scenes.push_back(line.substr(line.find("\"name\":")));
        endT = std::atof(line.c_str() + 5);
    }
    // Comparing the whole list checks the order too, and fails on an extra or repeated scene.
    EXPECT_EQ(scenes, (std::vector<std::string>{"\"name\":\"LoadingScene\"}", "\"name\":\"PlayGameScene\"}",
                                                "\"name\":\"MainMenuScene\"}", "\"name\":\"MapScene\"}"}));
    // The back key on the map closed the app long before the script's last wait ended.
    EXPECT_LT(endT, 7.0);
}

TEST(PlayerRun, SceneOptionRunsThatSceneFirst) {
    TempDir dir;
    const std::string journal = dir.file("j.jsonl");
    const PlayerResult run = runPlayer("--seconds 1 --scene MapScene --journal " + journal);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string text = TempDir::read(journal);
    EXPECT_TRUE(has(text, "\"kind\":\"scene\",\"name\":\"MapScene\""));
    EXPECT_FALSE(has(text, "MainMenuScene"));
    // Starting at another scene must not skip the analytics start.
    EXPECT_TRUE(has(text, "GAStartServices"));

    // A scene name that isn't known is refused with exit code 2, as are bad scripts and bad
    // options in the tests below.
    EXPECT_EQ(runPlayer("--seconds 1 --scene NoSuchScene").exitCode, 2);
}

TEST(PlayerRun, ABadScriptLineExits2WithItsLineNumber) {
    TempDir dir;
    dir.write("bad.txt", "wait 0.1\n\n# next one is wrong\ntap 10\n");
    const PlayerResult run = runPlayer("--script " + dir.file("bad.txt"));
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(has(run.output, "bad.txt:4:")) << run.output;

    EXPECT_EQ(runPlayer("--script " + dir.file("missing.txt")).exitCode, 2);
    EXPECT_EQ(runPlayer("--bogus").exitCode, 2);
}

TEST(PlayerRun, FailingAdNetworksShowTheWaterfallOnTheWayToTheMap) {
    TempDir dir;
    dir.write("play.txt", "wait 3.8\ntap 467 425\nwait 1\ntap 307 645\nwait 6\n");
    dir.write("data/ads.data",
              R"({"adPlacementPriorities": [{"adPlacementTag": "at_launch", "adPriorities": [)"
              R"({"adNetworkName": "ADMOB", "adTypeTag": "Interstitial", "priority": 1},)"
              R"({"adNetworkName": "HEYZAP", "adTypeTag": "Interstitial", "priority": 2},)"
              R"({"adNetworkName": "CHARTBOOST", "adTypeTag": "Interstitial", "priority": 3}]}],)"
              R"("crossPromo": {"crossPromoDetails": []}})");
    const std::string journal = dir.file("j.jsonl");
    const PlayerResult run = runPlayer("--offline --fail-ads AdMob,Heyzap --data " + dir.file("data") + " --script " +
                                       dir.file("play.txt") + " --journal " + journal);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The map's interstitial goes down the "game_start" order: AdMob's show fails, Heyzap
    // is asked and fails, Chartboost is asked (read from the map's show on).
    std::vector<std::string> asked;
    for (const auto& line : lines(TempDir::read(journal))) {
        // Lines before AdMob's first show are passed over, because requests made to the networks
        // earlier would otherwise mix into the order.
        if (asked.empty() && !has(line, "\"adMobPresentInterstaial\"")) continue;
        for (const char* method : {"\"adMobPresentInterstaial\"", "\"initHZInterstitial\"", "\"cacheInterstitial\""}) {
            // Repeats in a row count once: AdMob, AdMob, Heyzap gives two entries. Going back to
            // an earlier network adds a new entry and fails the comparison below.
            if (has(line, std::string("\"method\":") + method) && (asked.empty() || asked.back() != method)) {
                asked.push_back(method);
            }
        }
    }
    EXPECT_EQ(asked, (std::vector<std::string>{"\"adMobPresentInterstaial\"", "\"initHZInterstitial\"",
                                               "\"cacheInterstitial\""}));
    EXPECT_EQ(runPlayer("--fail-ads Nope --seconds 1").exitCode, 2);
}

TEST(PlayerRun, WithTheParentalGateARandomRunTakesNoWayOutOfTheApp) {
    // With AdMob's banner failing the care scenes carry the house icons banner, where
    // random touches find the most ways out of the app.
    struct Case {
        const char* option;
        long events;
        bool gated;
    };
    // The run without the gate is the control: it shows that these random touches do reach ways
    // out, without which a count of zero in the gated run would prove little. The gated run gets
    // five times the events.
    const Case cases[] = {{"", 20000, false}, {"--parental-gate", 100000, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        TempDir dir;
        const std::string journal = dir.file("j.jsonl");
        const PlayerResult run = runPlayer("--headless --offline --fail-ads AdMob --seed 11 --monkey " +
                                           std::to_string(c.events) + " " + c.option + " --journal " + journal);
        // The output is cut to 2000 characters to keep the failure message readable after so many
        // events.
        ASSERT_EQ(run.exitCode, 0) << run.output.substr(0, 2000);
        const std::string text = TempDir::read(journal);
        long waysOut = 0;
        long gatesFailed = 0;
        for (const auto& line : lines(text)) {
            // A way out is a host call to one of these three methods. The kind is tested as well,
            // so a log line that merely mentions a method isn't counted.
            if (has(line, "\"kind\":\"host\"") &&
                (has(line, "\"method\":\"openURL\"") || has(line, "\"method\":\"rateApp\"") ||
                 has(line, "\"method\":\"showMoreApps\""))) {
                ++waysOut;
            }
            if (has(line, "parental gate: no right answer")) ++gatesFailed;
        }
        // The quote before the number pins its start, so 20000 can't match inside a longer number
        // such as 120000.
        EXPECT_TRUE(has(text, "\"" + std::to_string(c.events) + " monkey events")) << "every event was played";
        // Zero ways out isn't enough for the gated run: at least one failed gate must be logged,
        // or the touches might simply have missed the buttons.
        if (c.gated) {
            EXPECT_EQ(waysOut, 0);
            EXPECT_GT(gatesFailed, 0) << "the random touches met the gate";
        } else {
            EXPECT_GT(waysOut, 100);
        }
    }
}
