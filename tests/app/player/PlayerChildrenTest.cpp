// The player's --children and --ad-report as a maker runs them: the audience call comes
// before any other host call on every launch path, no account reaches the host's
// questions or the service, the waterfall report matches what the journal shows, and a
// long random run online keeps every rule of a children's audience.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <future>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "PlayerRunner.h"
#include "ads/AdNetworkTable.h"
#include "platform/GameSettings.h"
#include "support/TempDir.h"

namespace {

// One frame at sixty a second. Times are compared within two of these, about 0.033 s, so an event
// that lands a frame early or late still passes.
constexpr double kFrame = 1.0 / 60.0;
// Both strings are handed to the player and later searched for in its journal, so they must be
// distinctive enough not to turn up there by chance.
const char* const kEmail = "player.one@example.com";
const char* const kToken = "tok-5551234";

// Returns the text of the first `"name":` in the line, found by plain search and not by parsing.
// Callers with repeated names must first cut the line down to one entry, as the waterfall test
// does. A name that is not there gives an empty string.
std::string field(const std::string& line, const std::string& name) {
    const std::string key = "\"" + name + "\":";
    const auto at = line.find(key);
    if (at == std::string::npos) return {};
    const auto start = at + key.size();
    // A quoted value ends at the next quote, with no regard for escapes, and comes back without
    // its quotes.
    if (line[start] == '"') return line.substr(start + 1, line.find('"', start + 1) - start - 1);
    // A bare value runs to the first comma or closing bracket: from `"shows":1,"failures":0}` the
    // name shows gives 1 and failures gives 0. An array would be cut at its first comma.
    return line.substr(start, line.find_first_of(",}]", start) - start);
}

// The host methods of the networks outside the Families program.
std::set<std::string> uncertifiedMethods() {
    std::set<std::string> methods;
    for (const AdNetwork& network : AdNetworkTable::all()) {
        // A method that a certified network shares with an uncertified one still ends up in the
        // set, because the uncertified network adds it.
        if (network.familiesCertified) continue;
        for (const auto& method : network.interstitialCalls) methods.insert(method.name);
        for (const auto& method : network.bannerCalls) methods.insert(method.name);
    }
    return methods;
}

// The times of the interstitial shows the mediation logged.
std::vector<double> interstitialShows(const std::vector<JournalEvent>& journal) {
    // The search text must match the logged line letter for letter, its spelling of the ad type
    // included. Corrected on one side only, it would find no shows.
    std::vector<double> times;
    for (const JournalEvent& e : eventsOf(journal, "log", "Ad Type: Interstistial | Method: Show"))
        times.push_back(e.t);
    return times;
}

TEST(PlayerChildren, TheAudienceIsDeclaredBeforeAnyOtherHostCallOnEveryLaunchPath) {
    // The ten runs, five cases with and without --children, share one directory and one service. A
    // later run therefore starts on whatever data the earlier ones left.
    TempDir dir;
    GameService service(dir.path() + "service", 2);
    ASSERT_TRUE(service.running());
    const std::string online = "--service-url " + service.url();
    struct Case {
        const char* name;
        std::string options;
    };
    const Case cases[] = {
        {"the launch, online", online},
        {"--scene", "--offline --scene MapScene"},
        {"--stage", online + " --stage 4 --scene FoodScene"},
        {"offline", "--offline"},
        {"signed in", online + " --signed-in " + kEmail + ":" + kToken},
    };
    for (const bool children : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (children ? ", children" : ""));
            // The same path serves each run, so the counts below hold only when a run's journal
            // replaces the one before it.
            const std::string journalPath = dir.file("j.jsonl");
            const PlayerResult run = runPlayer("--headless --seconds 4 --data " + dir.file("data") + " " + c.options +
                                               (children ? " --children" : "") + " --journal " + journalPath);
            ASSERT_EQ(run.exitCode, 0) << run.output;
            const auto journal = readJournal(journalPath);
            const auto hostCalls = eventsOf(journal, "host");
            ASSERT_FALSE(hostCalls.empty());
            const auto audience = eventsOf(journal, "host", "\"method\":\"setAudience\"");
            // Without the option the audience must not be declared at all, so there is no order to
            // check.
            if (!children) {
                EXPECT_TRUE(audience.empty());
                continue;
            }
            ASSERT_EQ(audience.size(), 1u);
            // The audience call was just found to be the only one, so equal lines mean that the
            // first host call of the run is that call.
            EXPECT_EQ(hostCalls.front().line, audience.front().line);
            EXPECT_TRUE(has(audience.front().line, "\"args\":[true,true,\"G\"]")) << audience.front().line;
        }
    }
}

// The three cases differ in when an account becomes known: at launch, one second in, before the
// service is asked, or not at all. The expectations are the same for each, which is what shows
// that the account makes no difference.
TEST(PlayerChildren, NoAccountIsAskedForOrSentToTheService) {
    struct Case {
        const char* name;
        std::string options;
        std::string script;
    };
    const Case cases[] = {
        {"signed in from the start", std::string("--signed-in ") + kEmail + ":" + kToken, ""},
        {"signs in at 1 s", "", std::string("wait 1\nhost signin ") + kEmail + " " + kToken + "\n"},
        {"never signs in", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        GameService service(dir.path() + "service", 2);
        ASSERT_TRUE(service.running());
        std::string scriptOption;
        if (!c.script.empty()) {
            const std::string script = dir.file("s.txt");
            // The unnamed stream is destroyed at the end of this statement, which flushes and
            // closes the file before the player is started to read it.
            std::ofstream(script) << c.script;
            scriptOption = " --script " + script;
        }
        const std::string journalPath = dir.file("j.jsonl");
        const PlayerResult run = runPlayer("--headless --children --seconds 6 --service-url " + service.url() + " " +
                                           c.options + scriptOption + " --journal " + journalPath);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const auto journal = readJournal(journalPath);
        // The service is asked at the loading screen's two seconds, whatever the sign-in does.
        const JournalEvent request = firstOf(journal, "log", "\"SDK::User not signed in\"");
        EXPECT_NEAR(request.t, 2.0, 2 * kFrame);
        const auto requests = service.requests();
        ASSERT_EQ(requests.size(), 1u);
        // The slash at the end matters: PlayerHostTest.cpp expects a request with an account at
        // /rest/game/impl, without it, and one without an account below /rest/game/impl/.
        EXPECT_TRUE(has(requests[0].path, "/rest/game/impl/")) << requests[0].path;
        EXPECT_TRUE(requests[0].authorization.empty());
        for (const char* method : {"isSignedIn", "getUserEmailAddress", "getUserGPAuthToken", "signIn", "login"})
            EXPECT_TRUE(eventsOf(journal, "host", std::string("\"method\":\"") + method + "\"").empty()) << method;
        // The whole journal is searched, not just its host calls, so an account written out by a
        // log line or a report is caught too.
        const std::string text = TempDir::read(journalPath);
        EXPECT_FALSE(has(text, kEmail));
        EXPECT_FALSE(has(text, kToken));
    }
}

TEST(PlayerAdReport, FiguresMatchTheWaterfallOfFailingNetworksAndHostReports) {
    // The map shows "game_start" two seconds in; the launch requested both placements.
    struct Case {
        const char* name;
        std::string options;
        std::string script;
        // Per network row as "placement network requests shows failures fallbacks held".
        std::vector<std::string> rows;
        // The expected interstitialsShown, which in each case is the sum of the shows column. A
        // show that then fails still counts, and a house ad fallback does not: with every network
        // failing, AdMob's one show makes this 1.
        int shown;
    };
    // Where a network fails decides its row. With every network failing, AdMob gets as far as its
    // show (1 1 1), while Heyzap and Chartboost fail with no show (1 0 1), and House Ads ends the
    // chain as a fallback.
    const Case cases[] = {
        {"no failure", "", "", {"game_start AdMob 1 1 0 0 0", "game_end Chartboost 1 0 0 0 0"}, 1},
        {"AdMob fails its show",
         "--fail-ads AdMob",
         "",
         {"game_start AdMob 1 1 1 0 0", "game_start Heyzap 1 0 0 0 0", "game_end Chartboost 1 0 0 0 0"},
         1},
        {"every network fails",
         "--fail-ads AdMob,Heyzap,Chartboost",
         "",
         {"game_start AdMob 1 1 1 0 0", "game_start Heyzap 1 0 1 0 0", "game_start Chartboost 1 0 1 0 0",
          "game_start House_Ads 1 0 0 1 0", "game_end Chartboost 1 0 1 0 0", "game_end House_Ads 1 0 0 1 0"},
         1},
        {"the host reports AdMob's failure before the show",
         "",
         "wait 0.5\nhost interstitial-failed AdMob game_start\nwait 3\n",
         {"game_start AdMob 1 0 1 0 0", "game_start Heyzap 1 1 0 0 0", "game_end Chartboost 1 0 0 0 0"},
         1},
        {"a report for a network that is not current counts nothing",
         "",
         "wait 0.5\nhost interstitial-failed Heyzap game_start\nwait 3\n",
         {"game_start AdMob 1 1 0 0 0", "game_end Chartboost 1 0 0 0 0"},
         1},
        {"children: the show is held back in the first minute",
         "--children",
         "",
         {"game_start AdMob 1 0 0 0 1", "game_end Chartboost 1 0 0 0 0"},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        std::string scriptOption;
        if (!c.script.empty()) {
            std::ofstream(dir.file("s.txt")) << c.script;
            scriptOption = " --script " + dir.file("s.txt");
        }
        const std::string journalPath = dir.file("j.jsonl");
        const PlayerResult run = runPlayer("--headless --offline --scene MapScene --seconds 4 --ad-report " +
                                           c.options + scriptOption + " --journal " + journalPath);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const auto ads = eventsOf(readJournal(journalPath), "ads");
        ASSERT_EQ(ads.size(), 1u);
        const std::string& line = ads[0].line;
        std::vector<std::string> rows;
        // The nested report is walked by text search. A placement runs from its opening key to the
        // first "]}", the end of its network list, so an entry inside must not contain that pair
        // itself. Searching on from one past the last match finds the next placement.
        for (std::size_t at = line.find("{\"placement\":"); at != std::string::npos;
             at = line.find("{\"placement\":", at + 1)) {
            const std::string placementPart = line.substr(at, line.find("]}", at) - at);
            const std::string placement = field(placementPart, "placement");
            for (std::size_t n = placementPart.find("{\"network\":"); n != std::string::npos;
                 n = placementPart.find("{\"network\":", n + 1)) {
                // The closing brace is kept so that field() finds an end for the entry's last
                // value.
                const std::string entry = placementPart.substr(n, placementPart.find('}', n) - n + 1);
                std::string network = field(entry, "network");
                // The columns of a row are parted by spaces, so "House Ads" has to become
                // "House_Ads" to stay one column.
                std::replace(network.begin(), network.end(), ' ', '_');
                rows.push_back(placement + " " + network + " " + field(entry, "requests") + " " +
                               field(entry, "shows") + " " + field(entry, "failures") + " " +
                               field(entry, "houseAdFallbacks") + " " + field(entry, "heldBack"));
            }
        }
        // Comparing whole vectors checks the order of the waterfall as well, and fails on a row
        // too many or too few.
        EXPECT_EQ(rows, c.rows) << line;
        EXPECT_EQ(field(line, "interstitialsShown"), std::to_string(c.shown));
        // A gap needs two shows, and no case here has more than one.
        EXPECT_EQ(field(line, "shortestGap"), "null");
        // The same figures as the maker's table.
        EXPECT_TRUE(has(run.output, "brimble: ad waterfall")) << run.output;
        EXPECT_TRUE(has(run.output, "interstitials shown: " + std::to_string(c.shown) + ", shortest gap: none"));
    }
}

TEST(PlayerAdReport, TheShortestGapIsTheJournalsShortestGapBetweenTwoShows) {
    for (const char* option : {"", "--children"}) {
        SCOPED_TRACE(option);
        TempDir dir;
        const std::string journalPath = dir.file("j.jsonl");
        const PlayerResult run = runPlayer(std::string("--headless --offline --monkey 6000 --seed 5 --ad-report ") +
                                           option + " --journal " + journalPath);
        ASSERT_EQ(run.exitCode, 0) << run.output.substr(0, 2000);
        const auto journal = readJournal(journalPath);
        const std::vector<double> shows = interstitialShows(journal);
        // The next line reads the first two shows, and this assertion leaves the test before that
        // when there are fewer.
        ASSERT_GE(shows.size(), 2u);
        // With times given to the hundredth, a gap worked out from two of them can be off by up to
        // 0.01 s, which the 0.011 allowed below covers with a little room for floating point.
        double shortest = shows[1] - shows[0];
        for (std::size_t i = 1; i < shows.size(); ++i) shortest = std::min(shortest, shows[i] - shows[i - 1]);
        const auto ads = eventsOf(journal, "ads");
        ASSERT_EQ(ads.size(), 1u);
        // The journal gives times to the hundredth of a second.
        EXPECT_NEAR(std::stod(field(ads[0].line, "shortestGap")), shortest, 0.011);
        EXPECT_EQ(field(ads[0].line, "interstitialsShown"), std::to_string(shows.size()));
    }
}

// With the children's audience on, a long random run online, on the reference service,
// with AdMob's banner failing so the care scenes carry the house icons banner. Under
// AddressSanitizer the run is a quarter as long: the player is about ten times slower
// there, and a quarter still crosses every scene many times.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kLongRunEvents = 25000;
#else
// The number of events given to --monkey, for each of the two seeds.
constexpr int kLongRunEvents = 100000;
#endif
TEST(PlayerChildren, ALongRandomRunOnlineKeepsEveryRuleOfAChildrensAudience) {
    const std::set<std::string> uncertified = uncertifiedMethods();
    // An empty set would let the check on each host call below pass without testing anything.
    ASSERT_FALSE(uncertified.empty());
    // The two seeds play side by side, each on a service of its own.
    struct Run {
        int seed;
        TempDir dir;
        std::unique_ptr<GameService> service;
        // Declared last so that it is destroyed first. The destructor of a future from std::async
        // waits for its task, so when an assertion leaves the test early, the player has ended
        // before its service and directory go.
        std::future<PlayerResult> result;
    };
    // Held by pointer, so a growing vector moves no Run.
    std::vector<std::unique_ptr<Run>> runs;
    for (const int seed : {11, 12}) {
        auto run = std::make_unique<Run>();
        run->seed = seed;
        run->service = std::make_unique<GameService>(run->dir.path() + "service", 6);
        ASSERT_TRUE(run->service->running());
        // std::launch::async forces a thread of its own; a deferred task would start only at
        // get(), and the runs would follow one another. The arguments are built here and captured
        // by value, so the thread touches nothing of the Run.
        run->result = std::async(std::launch::async,
                                 [arguments = "--headless --children --ad-report --fail-ads AdMob --monkey " +
                                              std::to_string(kLongRunEvents) + " --seed " + std::to_string(seed) +
                                              " --service-url " + run->service->url() + " --journal " +
                                              run->dir.file("j.jsonl")] { return runPlayer(arguments); });
        runs.push_back(std::move(run));
    }
    for (auto& r : runs) {
        const int seed = r->seed;
        SCOPED_TRACE("seed " + std::to_string(seed));
        GameService& service = *r->service;
        const std::string journalPath = r->dir.file("j.jsonl");
        // Waits for this seed's player to finish. A future gives its result once, so it is kept in
        // a local.
        const PlayerResult run = r->result.get();
        ASSERT_EQ(run.exitCode, 0) << run.output.substr(0, 2000);
        const auto journal = readJournal(journalPath);
        EXPECT_FALSE(service.requests().empty()) << "the run was online";
        EXPECT_GE(eventsOf(journal, "log", "SDK::Http Response Game Implementation").size(), 1u);

        const auto hostCalls = eventsOf(journal, "host");
        ASSERT_FALSE(hostCalls.empty());
        EXPECT_TRUE(has(hostCalls.front().line, "\"method\":\"setAudience\"")) << hostCalls.front().line;
        // Counts the calls that would lead out of the game. Zero proves something only together
        // with the parental gate's log line checked below, which shows that taps did reach a
        // guarded way out.
        long waysOut = 0;
        for (const JournalEvent& call : hostCalls) {
            const std::string method = field(call.line, "method");
            EXPECT_EQ(uncertified.count(method), 0u) << call.line;
            if (method == "openURL" || method == "rateApp" || method == "showMoreApps") ++waysOut;
        }
        EXPECT_EQ(waysOut, 0);
        EXPECT_GT(eventsOf(journal, "log", "parental gate: no right answer").size(), 0u) << "the taps met the gate";

        const std::vector<double> shows = interstitialShows(journal);
        // Besides guarding front(), this keeps the limits below from passing on a run that showed
        // no interstitial.
        ASSERT_FALSE(shows.empty());
        EXPECT_GE(shows.front(), GameSettings::kChildrenFirstInterstitialSeconds);
        EXPECT_LE(static_cast<int>(shows.size()), GameSettings::kChildrenInterstitialsPerSession);
        // Starts at the second show, as each gap is measured back to the show before. A single
        // show leaves nothing to check.
        for (std::size_t i = 1; i < shows.size(); ++i)
            EXPECT_GE(shows[i] - shows[i - 1], GameSettings::kChildrenInterstitialGapSeconds);

        const auto ads = eventsOf(journal, "ads");
        ASSERT_EQ(ads.size(), 1u);
        // The comparison is exact: 0 would mean that no banner was offered, and 2 that two offers
        // were up together.
        EXPECT_EQ(field(ads[0].line, "mostBannerOffers"), "1") << "the banner was on show, one offer at a time";
        // Checks nothing: it prints the run's pacing figures, with the ads line from shortestGap
        // to its end, for whoever reads the test's output.
        std::printf("seed %d: %zu interstitials in %.0f game seconds, %s\n", seed, shows.size(), journal.back().t,
                    ads[0].line.c_str() + ads[0].line.find("\"shortestGap\""));
    }
}

}  // namespace
