// brimble-config check as a user runs it: its exit code and what it prints.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

// What one run gave. exitCode stays -1 when the pipe could not be opened, and is -1 too when the
// command did not end by a normal exit.
struct ToolRun {
    int exitCode = -1;
    std::string output;
};

// Runs the tool through the shell, so `arguments` is split at spaces. The pipe is read to its end
// before pclose, which closes it and waits for the exit status.
ToolRun runChecker(const std::string& arguments) {
    ToolRun run;
    // Error output is merged into the pipe, so one search covers everything the tool printed.
    const std::string command = std::string(BRIMBLE_CONFIG_TOOL) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), n);
    const int status = pclose(pipe);
    // pclose returns a wait status, not the exit code: on Linux an exit with 2 arrives as 512 and
    // has to be unpacked.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The folder is shared by the tests here, so a name used twice overwrites the earlier file. The
// stream is a temporary that closes at the end of its statement; the text is written out before
// the tool is started on the path.
std::string writeTemporary(const std::string& name, const std::string& text) {
    const std::string path = ::testing::TempDir() + name;
    std::ofstream(path) << text;
    return path;
}

}  // namespace

TEST(ConfigCheck, ShippedSampleIsAcceptedAndItsPlacementsAndGamesPrinted) {
    const ToolRun run = runChecker(std::string(BRIMBLE_SOURCE_DIR) + "/Images/SampleJson.txt");
    // The same path that passes below is given without a command, so the 2 can only come from the
    // missing word.
    EXPECT_EQ(run.exitCode, 2) << "without the check command the tool must refuse";
    const ToolRun check = runChecker("check " + std::string(BRIMBLE_SOURCE_DIR) + "/Images/SampleJson.txt");
    EXPECT_EQ(check.exitCode, 0) << check.output;
    for (const char* expected :
         {"placement \"at_launch\" -> game_start", "placement \"at_mid\" -> game_mid",
          "placement \"at_end\" -> game_end", "banners:", "1. AdMob (8) priority 1", "super cross-promotion mode: off",
          "promoted games: 10", "link: market://details?id=com.vandoapps.babybathtime"}) {
        EXPECT_NE(check.output.find(expected), std::string::npos) << expected << "\n" << check.output;
    }
    // Acceptance means no error line as well as exit code 0. The texts above are searched one by
    // one, so their order in the output is not checked.
    EXPECT_EQ(check.output.find("error: "), std::string::npos);
}

TEST(ConfigCheck, BrokenDocumentsExitOneAndShowTheGamesErrors) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Entries are counted from 1: in the second case the object is entry 1 and the 5 is entry 2.
    // In the fourth, adPriorities holds three objects, then 7 and 8; 7 is entry 4, and the
    // expected text runs straight on to the crossPromo error, so an error for the 8 in between
    // would fail the case. The third repeats the second's document to pin the line that follows
    // the error.
    const Case cases[] = {
        {"{\n  \"adPlacementPriorities\": [\n    ,\n  ]\n}\n", "  3 |     ,"},
        {R"({"adPlacementPriorities": [], "crossPromo": {"crossPromoDetails": [{"priority": 1, "gameImpl": {}}, 5]}})",
         "error: commit data 2 is not an object"},
        {R"({"adPlacementPriorities": [], "crossPromo": {"crossPromoDetails": [{"priority": 1, "gameImpl": {}}, 5]}})",
         "error: commit data 2 is not an object\n  in crossPromoDetails 2\n"},
        {R"({"adPlacementPriorities": [{"adPlacementTag": "at_end", "adPriorities": [{}, {}, {}, 7, 8]}],)"
         R"( "crossPromo": {"crossPromoDetails": [{"gameImpl": {"gameImplementationName": "A"}}, {"gameImpl": 3}]}})",
         "error: commit data 4 is not an object\n  in adPlacementPriorities 1 (tag \"at_end\"), adPriorities 4\n"
         "error: commit data 2 is not an object\n  in crossPromoDetails 2, its gameImpl\n"},
        {R"({"adPlacementPriorities": [], "crossPromo": {}})", "error: Cross Promo Details is not a valid JSON Array"},
        {R"({"crossPromo": {"crossPromoDetails": [{"gameImpl": {"gameImplementationName": "A"}}]}})",
         "error: Ad Placement Priorities is not a valid JSON Array"},
        {R"({"adPlacementPriorities": [], "crossPromo": {"crossPromoDetails": [{"gameImpl": {"gameImplementationName": "../x"}}]}})",
         "icon file: none, the name cannot be a file name"},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The counter gives each case its own file: broken0.json, broken1.json and so on.
        const ToolRun run = runChecker("check " + writeTemporary("broken" + std::to_string(index++) + ".json", c.text));
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find(c.expected), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("result: the game would not fully accept"), std::string::npos) << run.output;
    }
}

// Exit code 2 stands for a call the tool cannot carry out: no command, no file, an unknown option
// or a file that is not there. That keeps it apart from 1, a document that was read and refused.
// Asking for help is no error and gives 0.
TEST(ConfigCheck, UsageErrorsExitTwo) {
    EXPECT_EQ(runChecker("").exitCode, 2);
    EXPECT_EQ(runChecker("check").exitCode, 2);
    EXPECT_EQ(runChecker("check --strict").exitCode, 2);
    EXPECT_EQ(runChecker("check --loose x.json").exitCode, 2);
    EXPECT_EQ(runChecker("check " + ::testing::TempDir() + "no-such-file.json").exitCode, 2);
    const ToolRun help = runChecker("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("--strict"), std::string::npos) << help.output;
}

// What the game takes without a word, but not as a maker means it: the game's reading is
// printed unchanged, with a warning; only --strict makes it fail.
TEST(ConfigCheck, WarningsKeepTheGamesReadingAndFailOnlyWhenStrict) {
    // Builds a document with one placement and one ad entry, so that a case differs from a clean
    // document only in what it passes. `priority` is put in without quotes: 1 becomes a JSON
    // number, while "2" passed with its own quotes becomes a JSON string.
    const auto document = [](const std::string& tag, const std::string& network, const std::string& priority) {
        return R"({"adPlacementPriorities": [{"adPlacementTag": ")" + tag + R"(", "adPriorities": [{"adNetworkName": ")" +
               network + R"(", "adTypeTag": "Interstitial", "priority": )" + priority +
               R"(}]}], "crossPromo": {"crossPromoDetails": [{"priority": 1, "gameImpl": )"
               R"({"gameImplementationName": "Bath", "icon": "http://127.0.0.1:1/Bath.png", "link": "market://x"}}]}})";
    };
    // Each case has one mistake, which the "(1 warning above)" below relies on. In the last, the
    // misspelt tag shows twice: as the warning, and as a reading in which at_launch is missing.
    const struct {
        std::string text;
        std::string reading;  // the game's own reading, as without the mistake
        std::string warning;
    } cases[] = {
        {document("at_launch", "HEYZAPP", "1"), "1. House Ads (-1) for unknown name \"HEYZAPP\" priority 1",
         "warning: adPlacementPriorities 1 (tag \"at_launch\"), adPriorities 1: network name \"HEYZAPP\" is none of "
         "the network table's, so the game serves House Ads there"},
        {document("at_launch", "HEYZAP", "\"2\""), "1. Heyzap (5) priority 0",
         "warning: adPlacementPriorities 1 (tag \"at_launch\"), adPriorities 1: priority is a string \"2\", which "
         "the game reads as 0"},
        {document("at_lunch", "ADMOB", "1"), "placement \"at_launch\": missing, game_start gets no networks",
         "warning: adPlacementPriorities 1 (tag \"at_lunch\"): placement tag \"at_lunch\" is none the game reads"},
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string path = writeTemporary("warned" + std::to_string(index++) + ".json", c.text);
        const ToolRun run = runChecker("check " + path);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find(c.reading), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.warning), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("result: the game takes this configuration and caches it (1 warning above)"),
                  std::string::npos)
            << run.output;
        // Same file, one more option: the step from 0 to 1 comes from --strict alone.
        EXPECT_EQ(runChecker("check --strict " + path).exitCode, 1);
    }
    // A clean document passes --strict too.
    const ToolRun clean =
        runChecker("check --strict " + writeTemporary("clean.json", document("at_launch", "ADMOB", "1")));
    EXPECT_EQ(clean.exitCode, 0) << clean.output;
    // Searched without a colon, so a count in the result line, such as "(1 warning above)", would
    // be found too.
    EXPECT_EQ(clean.output.find("warning"), std::string::npos) << clean.output;
}

TEST(ConfigCheck, NetworksAreNamedAndOrderedAsTheAdServiceTakesThem) {
    // Ties keep document order; a name the configuration cannot give is served as house ads.
    const char* document = R"({"adPlacementPriorities": [{"adPlacementTag": "at_launch", "adPriorities": [
        {"adNetworkName": "CHARTBOOST", "adTypeTag": "Interstitial", "priority": 2},
        {"adNetworkName": "HEYZAP", "adTypeTag": "Interstitial", "priority": 1},
        {"adNetworkName": "PLAYHAVEN", "adTypeTag": "Interstitial", "priority": 1},
        {"adNetworkName": "Flurry", "adTypeTag": "Interstitial", "priority": 0},
        {"adNetworkName": "HOUSE_AD", "adTypeTag": "Banner", "priority": 3},
        {"adNetworkName": "ADMOB", "adTypeTag": "Banner", "priority": 3}]}],
        "crossPromo": {"crossPromoDetails": []}})";
    const ToolRun run = runChecker("check " + writeTemporary("order.json", document));
    // One joined text checks headings, numbers and order at once. Flurry leads with priority 0,
    // HEYZAP and PLAYHAVEN tie at 1 and stay as written, and CHARTBOOST, first in the document,
    // comes last with 2. Banners are numbered from 1 again. HOUSE_AD is a known name, so it shows
    // the same -1 as Flurry but without the "unknown name" note.
    const std::string expected =
        "    interstitials:\n"
        "      1. House Ads (-1) for unknown name \"Flurry\" priority 0\n"
        "      2. Heyzap (5) priority 1\n"
        "      3. PlayHaven (3) priority 1\n"
        "      4. Chartboost (6) priority 2\n"
        "    banners:\n"
        "      1. House Ads (-1) priority 3\n"
        "      2. AdMob (8) priority 3\n";
    EXPECT_NE(run.output.find(expected), std::string::npos) << run.output;
}

// Every network a document places outside the Families program is named; for a
// children's audience that alone makes the check fail.
TEST(ConfigCheck, UncertifiedNetworksAreNamedAndFailTheCheckForAChildrensAudience) {
    // HEYZAP as an interstitial and LEADBOLT as a banner, both at launch, are the entries that
    // must be named. The others are there to show what must stay unnamed, among them AIRPUSH,
    // whose only entry is of type Video.
    const std::string document = writeTemporary("children.json", R"({
  "adPlacementPriorities": [
    {"adPlacementTag": "at_launch", "adPriorities": [
      {"adNetworkName": "ADMOB", "adTypeTag": "Interstitial", "priority": 1},
      {"adNetworkName": "HEYZAP", "adTypeTag": "Interstitial", "priority": 2},
      {"adNetworkName": "LEADBOLT", "adTypeTag": "Banner", "priority": 1},
      {"adNetworkName": "AIRPUSH", "adTypeTag": "Video", "priority": 3}]},
    {"adPlacementTag": "at_end", "adPriorities": [
      {"adNetworkName": "CHARTBOOST", "adTypeTag": "Interstitial", "priority": 1},
      {"adNetworkName": "VUNGLE", "adTypeTag": "Interstitial", "priority": 2}]}],
  "crossPromo": {"crossPromoDetails": [{"priority": 1, "gameImpl": {"gameImplementationName": "Game One",
    "icon": "http://127.0.0.1/one.png", "link": "market://details?id=one", "packageName": "one"}}]}})");
    // The counterpart with no network to name: it shows that --children does not fail a document
    // by itself.
    const std::string certifiedOnly = writeTemporary("certified.json", R"({
  "adPlacementPriorities": [
    {"adPlacementTag": "at_launch", "adPriorities": [
      {"adNetworkName": "ADMOB", "adTypeTag": "Interstitial", "priority": 1},
      {"adNetworkName": "HOUSE_AD", "adTypeTag": "Banner", "priority": 1}]}],
  "crossPromo": {"crossPromoDetails": [{"priority": 1, "gameImpl": {"gameImplementationName": "Game One",
    "icon": "http://127.0.0.1/one.png", "link": "market://details?id=one", "packageName": "one"}}]}})");
    struct Case {
        std::string arguments;
        int exitCode;
        bool named;
    };
    // The first two cases differ only in --children: the networks are named in both, but the exit
    // code goes from 0 to 1. The last gives the option without a file, a usage error with no
    // report to search.
    const Case cases[] = {
        {"check " + document, 0, true},
        {"check --children " + document, 1, true},
        {"check --children " + certifiedOnly, 0, false},
        {"check --children", 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const ToolRun run = runChecker(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
        if (!c.named) {
            EXPECT_EQ(run.output.find("not certified"), std::string::npos) << run.output;
            continue;
        }
        // An interstitial is named with the game's placement, so at_launch appears as game_start;
        // a banner is named just as "banner".
        for (const char* expected :
             {"not certified for children: Heyzap (game_start)", "not certified for children: Leadbolt (banner)"}) {
            EXPECT_NE(run.output.find(expected), std::string::npos) << expected << "\n" << run.output;
        }
        // Certified networks and entries the game does not place are not named.
        for (const char* unexpected : {"AdMob (", "Chartboost (game", "Vungle (game", "Airpush"}) {
            // "(game" matches whichever game placement would follow the name, so Chartboost and
            // Vungle may not be reported for any of them.
            EXPECT_EQ(run.output.find(std::string("not certified for children: ") + unexpected), std::string::npos)
                << unexpected;
        }
    }
}
