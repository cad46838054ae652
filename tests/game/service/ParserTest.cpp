// Game-implementation documents through the parser, from the network and from the cache:
// what the delegate is told (once per section, ad placements first), what is cached, which
// icons are fetched, and the "error: " lines.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ServiceDoubles.h"
#include "engine/base/Object.h"
#include "service/CrossPromo.h"
#include "service/GameImplementationParser.h"
#include "service/NetworkAdObj.h"

namespace {

std::string game(int priority, const std::string& name) {
    return R"({"priority": )" + std::to_string(priority) + R"(, "gameImpl": {"gameImplementationName": ")" + name +
           R"(", "icon": "http://icons.test/)" + name + R"(.png", "link": "market://details?id=com.test.)" + name +
           R"(", "gameImplementationKey": "k-)" + name + R"(", "packageName": "com.test.)" + name + R"("}})";
}

// Puts the sections together as plain text without checking them, so a test can pass a broken one.
// Empty placements leave the ad section out altogether. The extra text lands right after the
// opening brace and must end with its own comma.
std::string document(const std::string& placements, const std::string& details, const std::string& extra = "") {
    std::string text = "{" + extra;
    if (!placements.empty()) text += R"("adPlacementPriorities": )" + placements + ",";
    text += R"("crossPromo": {"crossPromoDetails": )" + details + "}}";
    return text;
}

// A small ad section that the parser accepts. The delegate records it as "ads:at_launch", which
// tells it apart from the cached copy's "ads:at_end".
const std::string kOnePlacement =
    R"([{"adPlacementTag": "at_launch", "adPriorities": [{"adNetworkName": "ADMOB", "adTypeTag": "Interstitial", "priority": 1}]}])";

// A good copy in the cache, so fallbacks are visible by the names "Cached*".
const std::string kCachedDocument = document(
    R"([{"adPlacementTag": "at_end", "adPriorities": [{"adNetworkName": "CHARTBOOST", "adTypeTag": "Interstitial", "priority": 1}]}])",
    "[" + game(1, "CachedA") + "," + game(2, "CachedB") + "]");

// Joins one parser to a fake environment, which supplies the cache and the shipped text and
// records saves and downloads, and to a delegate that records its answers as short strings. A test
// feeds in a document and then compares these records.
class Parsing : public ::testing::Test {
protected:
    void SetUp() override {
        liveAtStart_ = engine::Object::liveCount();  // the fixture's own parser included
        parser_.setDelegate(&delegate_);
    }
    // The delegate's hold on the last lists has to go before the drain. Otherwise those lists
    // would live on past it and could blur the object counts.
    void TearDown() override {
        delegate_.lastGames.reset();
        delegate_.lastPlacements.reset();
        engine::AutoreleasePool::shared().drain();
    }

    // Gives the names in the order the downloads were asked for, so a comparison also checks that
    // order.
    std::vector<std::string> downloadedNames() const {
        std::vector<std::string> names;
        for (const auto& download : environment_.downloads) names.push_back(download.second);
        return names;
    }
    // Returns null for a tag the dictionary does not hold. The index is handed on unchecked, so a
    // test should ask only for positions it knows to be filled.
    NetworkAdObj* entry(const std::string& tag, size_t index) const {
        auto* list = parser_.getAdPlacementDictionay()->get<engine::Array>(tag);
        return list ? list->at<NetworkAdObj>(index) : nullptr;
    }

    long liveAtStart_ = 0;
    StreamCapture streams_;
    FakeEnvironment environment_;
    RecordingDelegate delegate_;
    // Declared last, so that it is built after the environment it refers to and destroyed before
    // both the environment and the delegate.
    GameImplementationParser parser_{environment_};
};

TEST_F(Parsing, GoodAnswerIsReportedOncePerSectionSortedAndCached) {
    // The games stand in the order 3, 1, 2, so the expected "A,B,C" can only come from sorting by
    // priority, lowest number first.
    const std::string body = document(kOnePlacement, "[" + game(3, "C") + "," + game(1, "A") + "," + game(2, "B") + "]",
                                      R"("crossPromoMode": true,)");
    EXPECT_TRUE(parser_.parseResponseFromNetwork(body));

    EXPECT_EQ(delegate_.answers, (std::vector<std::string>{"ads:at_launch", "games:A,B,C"}));
    EXPECT_TRUE(delegate_.lastSuperMode);
    EXPECT_EQ(environment_.saved, std::vector<std::string>{body});
    EXPECT_EQ(downloadedNames(), (std::vector<std::string>{"A", "B", "C"}));  // in the order shown
    EXPECT_TRUE(streams_.errors.empty());
    auto* first = parser_.getCrossPromoList()->at<CrossPromo>(0);
    EXPECT_EQ(first->getLocalImagePath()->text(), "/data/brimble/A.png");
    EXPECT_EQ(first->getMarketUrl()->text(), "market://details?id=com.test.A");
    EXPECT_EQ(first->getImageUrl()->text(), "http://icons.test/A.png");
    ASSERT_NE(entry("at_launch", 0), nullptr);
    EXPECT_STREQ(entry("at_launch", 0)->getAdName(), "ADMOB");
    EXPECT_NE(std::find(streams_.log.begin(), streams_.log.end(), "SDK::coss Promo Games Array 3"), streams_.log.end());
}

TEST_F(Parsing, NonObjectInTheMiddleOfTheDetailsTakesTheGamesFromTheCache) {
    environment_.cache = kCachedDocument;
    const std::string body = document(kOnePlacement, "[" + game(1, "First") + ", 42, " + game(3, "Third") + "]");
    // The return value speaks for the network's document alone: it is false here although the
    // delegate gets a usable answer for both sections.
    EXPECT_FALSE(parser_.parseResponseFromNetwork(body));

    // The network's ad section stands; the cached copy supplies the games; the cache is kept.
    EXPECT_EQ(delegate_.answers, (std::vector<std::string>{"ads:at_launch", "games:CachedA,CachedB"}));
    EXPECT_TRUE(environment_.saved.empty());
    EXPECT_EQ(environment_.cache, kCachedDocument);
    // Nothing of the refused list is shown, so none of its icons is fetched; the cache
    // read fetches its own.
    EXPECT_EQ(downloadedNames(), (std::vector<std::string>{"CachedA", "CachedB"}));
    // The number in the message counts from one: 42 is the second element, at index 1.
    EXPECT_EQ(streams_.errors, std::vector<std::string>{"error: commit data 2 is not an object"});
}

TEST_F(Parsing, BadAdSectionFromTheNetworkIsReadFromTheCacheAndTheGamesAreKept) {
    environment_.cache = kCachedDocument;
    const std::string badEntry =
        R"([{"adPlacementTag": "at_launch", "adPriorities": [{"adNetworkName": "ADMOB"}, "x"]}])";
    EXPECT_FALSE(parser_.parseResponseFromNetwork(document(badEntry, "[" + game(1, "Net") + "]")));

    EXPECT_EQ(delegate_.answers, (std::vector<std::string>{"ads:at_end", "games:Net"}));
    // The first entry of the refused section was an object, yet nothing of its placement remains
    // in the dictionary, which now holds the cached section.
    EXPECT_EQ(parser_.getAdPlacementDictionay()->objectForKey("at_launch"), nullptr);
    // A document that is good only in part is not saved, since it would replace a cached copy that
    // can still serve both sections.
    EXPECT_TRUE(environment_.saved.empty());
    EXPECT_EQ(streams_.errors, std::vector<std::string>{"error: commit data 2 is not an object"});
}

TEST_F(Parsing, AnswerThatIsNotAJsonObjectReadsEverySectionFromTheCache) {
    struct Case {
        const char* body;
        const char* error;
    };
    const Case cases[] = {
        {"<html><body>502 Bad Gateway</body></html>", "error: on line 1: '[' or '{' expected near '<'"},
        {"", "error: on line 1: '[' or '{' expected near end of file"},
        {"[1, 2]", "error: root is not a valid JSON object"},
        {R"({"adPlacementPriorities": [)", "error: on line 1: '[' or '{' expected near end of file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // New doubles and a new parser for each case, so that answers, saves and error lines start
        // empty and nothing read for one body can help the next.
        FakeEnvironment environment;
        environment.cache = kCachedDocument;
        RecordingDelegate delegate;
        StreamCapture streams;
        GameImplementationParser parser(environment);
        parser.setDelegate(&delegate);
        EXPECT_FALSE(parser.parseResponseFromNetwork(c.body));
        EXPECT_EQ(delegate.answers, (std::vector<std::string>{"ads:at_end", "games:CachedA,CachedB"}));
        EXPECT_EQ(environment.cache, kCachedDocument);
        EXPECT_TRUE(environment.saved.empty());
        ASSERT_EQ(streams.errors.size(), 1u);
        // For a body that begins with "{" only the start of the error line is compared. How the
        // JSON library words the rest for text that breaks off inside an object is left open.
        if (std::string(c.body).rfind("{", 0) == 0) {
            EXPECT_EQ(streams.errors[0].rfind("error: on line 1: ", 0), 0u) << streams.errors[0];
        } else {
            EXPECT_EQ(streams.errors[0], c.error);
        }
    }
}

TEST_F(Parsing, LaterPlacementWithTheSameTagWins) {
    const std::string placements =
        R"([{"adPlacementTag": "at_end", "adPriorities": [{"adNetworkName": "ADMOB", "adTypeTag": "Interstitial", "priority": 1}]},
            {"adPlacementTag": "at_mid", "adPriorities": []},
            {"adPlacementTag": "at_end", "adPriorities": [{"adNetworkName": "VUNGLE", "adTypeTag": "Video", "priority": 4},
                                                          {"adNetworkName": "HEYZAP", "adTypeTag": "Interstitial", "priority": 2}]}])";
    EXPECT_TRUE(parser_.parseResponseFromNetwork(document(placements, "[" + game(1, "A") + "]")));

    EXPECT_EQ(delegate_.answers, (std::vector<std::string>{"ads:at_end,at_mid", "games:A"}));
    auto* atEnd = parser_.getAdPlacementDictionay()->get<engine::Array>("at_end");
    // Two entries and not three: the later list replaces the earlier one under the same tag
    // instead of being added to it.
    ASSERT_EQ(atEnd->count(), 2u);
    EXPECT_STREQ(entry("at_end", 0)->getAdName(), "VUNGLE");
    // The id is the entry's position in its list, and the list keeps document order: VUNGLE with
    // priority 4 stays ahead of HEYZAP with priority 2. Unlike the games, ad entries are not
    // sorted here.
    EXPECT_EQ(entry("at_end", 0)->getAdID(), 0);
    EXPECT_STREQ(entry("at_end", 1)->getAdName(), "HEYZAP");
    EXPECT_EQ(entry("at_end", 1)->getAdID(), 1);
    EXPECT_EQ(entry("at_end", 1)->getAdPriority(), 2);
}

TEST_F(Parsing, MissingOrMistypedMembersReadAsZeroAndEmptyText) {
    const std::string placements =
        R"([{"adPlacementTag": "at_launch", "adPriorities": [
              {"adNetworkName": "ADMOB", "adTypeTag": "Interstitial", "priority": 5},
              {"adNetworkName": "HEYZAP", "adTypeTag": "Interstitial"},
              {"adNetworkName": 7, "adTypeTag": "Banner", "priority": "3"},
              {"adNetworkName": "VUNGLE", "adTypeTag": "Banner", "priority": 2.5}]}])";
    const std::string details =
        R"([{"gameImpl": {"gameImplementationName": "NoPriority"}}, )" + game(-1, "Negative") + "]";
    // Missing or mistyped members do not make a section bad, so the document still counts as good.
    // A list element that is not an object does.
    EXPECT_TRUE(parser_.parseResponseFromNetwork(document(placements, details)));

    EXPECT_EQ(entry("at_launch", 0)->getAdPriority(), 5);
    EXPECT_EQ(entry("at_launch", 1)->getAdPriority(), 0);
    // No value is converted: the number 7 as a name reads as empty text, the text "3" as priority
    // 0, and 2.5 as 0 and not as 2.
    EXPECT_STREQ(entry("at_launch", 2)->getAdName(), "");
    EXPECT_EQ(entry("at_launch", 2)->getAdPriority(), 0);
    EXPECT_EQ(entry("at_launch", 3)->getAdPriority(), 0);
    // A missing priority counts as 0, so the game with -1 comes before it although it stands
    // second in the document.
    EXPECT_EQ(delegate_.answers.back(), "games:Negative,NoPriority");
    auto* noPriority = parser_.getCrossPromoList()->at<CrossPromo>(1);
    EXPECT_EQ(noPriority->getMarketUrl()->text(), "");
    EXPECT_EQ(noPriority->getPackageName()->text(), "");
    EXPECT_NE(std::find(streams_.log.begin(), streams_.log.end(),
                        "SDK::Network id: 1 | Name: HEYZAP | Priority : 0 | Type: Interstitial"),
              streams_.log.end());
}

TEST_F(Parsing, CrossPromoModeOfAnotherTypeLeavesTheModeAsItWas) {
    // Switches the mode on first. Starting from false, a value wrongly read as false would look
    // the same as one that was ignored.
    ASSERT_TRUE(parser_.parseResponseFromNetwork(
        document(kOnePlacement, "[" + game(1, "A") + "]", R"("crossPromoMode": true,)")));
    // Values that are good JSON but not booleans. Neither 0 nor null may pass for false, and the
    // text "false" may not either.
    for (const char* value : {R"("false")", "0", "null", "[]", "{}"}) {
        SCOPED_TRACE(value);
        delegate_.answers.clear();
        EXPECT_TRUE(parser_.parseResponseFromNetwork(
            document(kOnePlacement, "[" + game(1, "A") + "]", std::string(R"("crossPromoMode": )") + value + ",")));
        EXPECT_TRUE(parser_.getSuperCrossPromoMode());
        EXPECT_TRUE(delegate_.lastSuperMode);
    }
    // A real boolean does change the mode, which shows that the loop above left it on because of
    // the types and not because it can no longer be switched off.
    ASSERT_TRUE(parser_.parseResponseFromNetwork(
        document(kOnePlacement, "[" + game(1, "A") + "]", R"("crossPromoMode": false,)")));
    EXPECT_FALSE(parser_.getSuperCrossPromoMode());
    EXPECT_EQ(streams_.log.back(), "SDK::Done Sending Delegate");
    EXPECT_NE(std::find(streams_.log.begin(), streams_.log.end(), "crossPromoMode = FALSE"), streams_.log.end());
}

TEST_F(Parsing, CachedDocumentWithoutAdPlacementsReadForAllSectionsStillAnswersTheGames) {
    environment_.cache = R"({"crossPromo": {"crossPromoDetails": [)" + game(1, "Cached") + "]}}";
    parser_.getGameImplementationFromFile(GameImplementationParser::kAllSections);

    // The missing ad section is answered with a null dictionary and does not stop the games behind
    // it from being read.
    EXPECT_EQ(delegate_.answers, (std::vector<std::string>{"ads:null", "games:Cached"}));
    EXPECT_EQ(downloadedNames(), std::vector<std::string>{"Cached"});
    EXPECT_EQ(streams_.errors, std::vector<std::string>{"error: Ad Placement Priorities is not a valid JSON Array"});
}

TEST_F(Parsing, CachedDocumentWithNeitherSectionAnswersBothWithNothing) {
    environment_.cache = R"({"crossPromoMode": true})";
    parser_.getGameImplementationFromFile(GameImplementationParser::kAllSections);
    EXPECT_EQ(delegate_.answers, (std::vector<std::string>{"ads:null", "games:"}));
    // The mode is taken from the document even when both sections are absent.
    EXPECT_TRUE(delegate_.lastSuperMode);
}

TEST_F(Parsing, CacheReadsAnswerOnlyTheSectionsAsked) {
    environment_.cache = kCachedDocument;
    parser_.getGameImplementationFromFile(GameImplementationParser::kAdPlacementsOnly);
    parser_.getGameImplementationFromFile(GameImplementationParser::kCrossPromoOnly);
    // One answer from each call, in the order of the calls. If either read had answered both
    // sections, there would be more than two entries.
    EXPECT_EQ(delegate_.answers, (std::vector<std::string>{"ads:at_end", "games:CachedA,CachedB"}));
}

TEST_F(Parsing, BadSectionsOfTheCacheAreAnsweredWithNothingRatherThanReadAgain) {
    // The ad section is bad because adPriorities is an object and not an array. The empty games
    // list is valid and gives an answer without names.
    environment_.cache = document(R"([{"adPlacementTag": "at_end", "adPriorities": {}}])", "[]");
    parser_.getGameImplementationFromFile(GameImplementationParser::kAllSections);
    EXPECT_EQ(delegate_.answers, (std::vector<std::string>{"ads:null", "games:"}));
    // A single error line shows that the section was read once. Falling back to the cache from
    // within a cache read would meet the same bad text again.
    EXPECT_EQ(streams_.errors, std::vector<std::string>{"error: Ad Network Priorities is not a valid JSON Array"});
}

TEST_F(Parsing, EqualPrioritiesKeepDocumentOrder) {
    // The three priorities are interleaved, so a sort that is not stable could swap equal ones.
    // Expected are Z (0), then A1 and A2 (1), then B1, B2 and B3 (2).
    const std::string details = "[" + game(2, "B1") + "," + game(1, "A1") + "," + game(2, "B2") + "," + game(1, "A2") +
                                "," + game(2, "B3") + "," + game(0, "Z") + "]";
    EXPECT_TRUE(parser_.parseResponseFromNetwork(document(kOnePlacement, details)));
    EXPECT_EQ(delegate_.answers.back(), "games:Z,A1,A2,B1,B2,B3");
}

TEST_F(Parsing, NameThatCannotBeAFileNameGetsNoLocalPicture) {
    struct Case {
        const char* name;
        const char* localPath;
    };
    // Four backslashes in this source are two in the JSON text and one in the parsed name. A name
    // may begin with dots, as "..dots" does, as long as it is not just "." or "..".
    const Case cases[] = {
        {"", ""},
        {".", ""},
        {"..", ""},
        {"../../x", ""},
        {"a/b", ""},
        {"evil\\\\name", ""},
        {"Good Game", "/data/brimble/Good Game.png"},
        {"..dots", "/data/brimble/..dots.png"},
    };
    std::string details = "[";
    for (size_t i = 0; i < std::size(cases); ++i) {
        // The index serves as the priority, so the sorted list keeps the order of the table and i
        // finds the same game in both.
        details += (i ? "," : "") + std::string(R"({"priority": )") + std::to_string(i) +
                   R"(, "gameImpl": {"gameImplementationName": ")" + cases[i].name + R"("}})";
    }
    details += "]";
    EXPECT_TRUE(parser_.parseResponseFromNetwork(document(kOnePlacement, details)));
    engine::Array* list = parser_.getCrossPromoList();
    // A game whose name cannot be a file name stays in the list. It only goes without a local
    // picture.
    ASSERT_EQ(list->count(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(list->at<CrossPromo>(i)->getLocalImagePath()->text(), cases[i].localPath);
    }
    EXPECT_FALSE(GameImplementationParser::isIconFileName("evil\\name"));
}

TEST_F(Parsing, DamagedCacheFallsBackToTheShippedConfiguration) {
    // Half of the document leaves its brackets open, so it cannot be read as JSON.
    environment_.cache = kCachedDocument.substr(0, kCachedDocument.size() / 2);
    environment_.shipped = document(kOnePlacement, "[" + game(1, "Shipped") + "]");
    parser_.getGameImplementationFromFile(GameImplementationParser::kAllSections);
    EXPECT_EQ(delegate_.answers, (std::vector<std::string>{"ads:at_launch", "games:Shipped"}));
    // The damaged cache is passed over without an error line as long as the shipped text can be
    // read.
    EXPECT_TRUE(streams_.errors.empty());
}

TEST_F(Parsing, NoCacheAndNothingShippedGivesTheFailureAnswer) {
    EXPECT_FALSE(parser_.parseResponseFromNetwork("not json"));
    // Even with nothing to read both sections are answered, so a delegate that waits for two
    // answers gets them.
    EXPECT_EQ(delegate_.answers, (std::vector<std::string>{"ads:null", "games:"}));
    EXPECT_FALSE(delegate_.lastSuperMode);
}

TEST_F(Parsing, ShippedSampleConfigurationIsTakenWhole) {
    std::ifstream file(std::string(BRIMBLE_SOURCE_DIR) + "/Images/SampleJson.txt");
    std::stringstream text;
    text << file.rdbuf();
    // A path that does not open leaves the text empty. Stopping here shows that cause instead of a
    // row of failed counts.
    ASSERT_FALSE(text.str().empty());
    EXPECT_TRUE(parser_.parseResponseFromNetwork(text.str()));
    EXPECT_TRUE(streams_.errors.empty());
    // These counts describe the sample file itself and have to change together with it.
    EXPECT_EQ(parser_.getCrossPromoList()->count(), 10u);
    EXPECT_EQ(parser_.getAdPlacementDictionay()->count(), 4u);
    EXPECT_EQ(environment_.downloads.size(), 10u);
}

TEST_F(Parsing, EverythingMadeIsReleasedWithTheParser) {
    {
        FakeEnvironment environment;
        environment.cache = kCachedDocument;
        RecordingDelegate delegate;
        GameImplementationParser parser(environment);
        parser.setDelegate(&delegate);
        // The first document has a bad element, so a refused list and a cached one are both made.
        // The second is good and replaces what the parser holds. Two documents with two sections
        // each give the four answers.
        parser.parseResponseFromNetwork(document(kOnePlacement, "[" + game(1, "A") + ", 3]"));
        parser.parseResponseFromNetwork(document(kOnePlacement, "[" + game(1, "A") + "]"));
        EXPECT_EQ(delegate.answers.size(), 4u);
    }
    // Drained only after the block, when parser and delegate have let go. What the pool still
    // holds would count as alive.
    engine::AutoreleasePool::shared().drain();
    EXPECT_EQ(engine::Object::liveCount(), liveAtStart_);
}

TEST_F(Parsing, WithoutADelegateNothingIsAnsweredButTheDocumentIsStillRead) {
    parser_.setDelegate(nullptr);
    EXPECT_TRUE(parser_.parseResponseFromNetwork(document(kOnePlacement, "[" + game(1, "A") + "]")));
    EXPECT_TRUE(delegate_.answers.empty());
    // Sorting, keeping and saving do not depend on a delegate: the list can be fetched from the
    // parser afterwards.
    EXPECT_EQ(parser_.getCrossPromoList()->count(), 1u);
    EXPECT_EQ(environment_.saved.size(), 1u);
}

}  // namespace
