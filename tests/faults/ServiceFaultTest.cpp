// The game-service client against a reference service that misbehaves: killed in the
// middle of its answer, answering slowly, answering 10 MiB of garbage. What the game
// must observe each time: one answer per section, ad placements first, from the cache
// when the answer is unusable; the cache on the device unchanged by a bad answer; the
// frame loop running on while the answer is in flight.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/host/NativeHost.h"
#include "engine/services/FileUtils.h"
#include "engine/services/HttpClient.h"
#include "game/service/ServiceDoubles.h"
#include "service/VandoGRPServer.h"
#include "service/VandoHTTPServiceX.h"
#include "support/EngineFixture.h"
#include "support/ReferenceService.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kKey = "c0ffee00-1234-4abc-8def-0123456789ab";

// The tag and the game name are the only parts that differ between documents, so the answers show
// which source was used: the service, the cache or the shipped copy.
std::string document(const std::string& tag, const std::string& game) {
    return R"({"adPlacementPriorities": [{"adPlacementTag": ")" + tag +
           R"(", "adPriorities": [{"adNetworkName": "ADMOB", "adTypeTag": "Interstitial", "priority": 1}]}],
             "crossPromo": {"crossPromoDetails": [{"priority": 1, "gameImpl": {"gameImplementationName": ")" +
           game + R"(", "icon": "http://127.0.0.1:1/none.png", "link": "market://details?id=a"}}]}})";
}

const std::string kCached = document("at_end", "Cached");
const std::string kServed = document("at_launch", "Served");
// What the delegate records for the document above, in order: document("at_end", "Cached") gives
// "ads:at_end", then "games:Cached". Comparing whole vectors also catches a repeated or swapped
// answer.
const std::vector<std::string> kCachedAnswers = {"ads:at_end", "games:Cached"};
const std::vector<std::string> kServedAnswers = {"ads:at_launch", "games:Served"};

class ServiceFaults : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Keeps its trailing slash, because file names are appended to it directly, as in
        // cacheText().
        writable_ = dir_.path() + "writable/";
        fs::create_directories(dir_.path() + "resources");
        fs::create_directories(dir_.path() + "service/icons");
        engine::FileUtils::shared().setWritablePath(writable_);
        engine::FileUtils::shared().setResourceRoot(dir_.path() + "resources");
        // Each test starts with a readable cache, so a fallback is visible in the answers and an
        // unwanted overwrite in the file.
        dir_.write("writable/ads.data", kCached);
        auto host = std::make_unique<engine::NativeHost>();
        // The handler is registered before install(), which takes ownership of the host and leaves
        // this pointer empty.
        host->setIntHandler("com/vandoapps/AdNetworks/AdsHandler", "NetworkIsPresent", "()I",
                            [](const engine::HostArgs&) { return 2; });
        engine::Host::install(std::move(host));
    }
    void TearDown() override {
        // Stepping frames lets outstanding requests end while the host, the service and the
        // delegate still exist. The base TearDown() comes last because waitUntil() needs the
        // engine's frames.
        waitUntil([] { return engine::HttpClient::shared().pendingCount() == 0; });
        engine::Host::install(nullptr);
        EngineFixture::TearDown();
    }

    // The configuration is written before the service starts. On a repeated call the new service
    // is built before the old one is destroyed, and the base URL then moves to the new one. A
    // failed ASSERT leaves only this function, not the calling test.
    void serve(const std::string& mode, const std::string& config = kServed) {
        dir_.write("service/config.json", config);
        service_ = std::make_unique<ReferenceService>(dir_.path() + "service", kKey, mode);
        ASSERT_TRUE(service_->running()) << "the reference game service did not start";
        VandoHTTPServiceX::setBaseUrlOverride(service_->baseUrl());
    }
    void start() {
        VandoGRPServer* server = VandoGRPServer::instance();
        // The server is a shared instance while each test has its own fixture, so the delegate is
        // set again on every start.
        server->setAdDelegate(&delegate_);
        server->gameImplementationAPI(kKey, "", "");
    }
    // Frames until both sections are answered; the number of frames it took.
    int finish() {
        // Also returns when the wait times out, so callers must still compare the answers.
        return waitUntil([this] { return delegate_.answers.size() >= 2; });
    }
    // Steps frames until done() holds or 30 s of real time have passed, and returns the frames
    // stepped, 0 if done() held at once. A timeout is not reported. The short sleep gives other
    // threads time to work between frames.
    template <class Done>
    int waitUntil(Done done) {
        int stepped = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            frames(1);
            ++stepped;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return stepped;
    }
    std::string cacheText() const { return TempDir::read(writable_ + "ads.data"); }

    // Declared before service_, so it is destroyed after it: the service is gone before the folder
    // it serves from.
    TempDir dir_;
    std::string writable_;
    std::unique_ptr<ReferenceService> service_;
    StreamCapture streams_;
    RecordingDelegate delegate_;
};

TEST_F(ServiceFaults, UnusableAnswersAreReplacedByTheCacheWhichStaysWhole) {
    struct Case {
        const char* mode;
        const char* what;
    };
    for (const Case& c : {Case{"die-midway", "the service killed half-way through its answer"},
                          Case{"garbage", "10 MiB of random bytes without a length"}}) {
        SCOPED_TRACE(c.what);
        // Without this, the two answers of the first case would satisfy finish() at once in the
        // second.
        delegate_.answers.clear();
        serve(c.mode);
        start();
        finish();
        EXPECT_EQ(delegate_.answers, kCachedAnswers);
        EXPECT_EQ(cacheText(), kCached);
    }
}

TEST_F(ServiceFaults, SlowAnswerArrivesWhileFramesRunAndIsUsedAndCached) {
    serve("slow");
    start();
    frames(10);
    // A start() that blocked until the answer came would already have filled the list here.
    EXPECT_TRUE(delegate_.answers.empty()) << "the answer cannot have arrived yet; the call must not wait for it";
    // Counts only the frames after the first ten.
    const int framesWaited = finish();
    EXPECT_EQ(delegate_.answers, kServedAnswers);
    // The answer takes about three seconds to trickle in: the game stepped frames meanwhile.
    EXPECT_GT(framesWaited, 30);
    EXPECT_EQ(cacheText(), kServed);
}

// The service holds the request for 5 s and hangs up without a word.
TEST_F(ServiceFaults, AnAnswerThatNeverComesIsReplacedByTheCache) {
    serve("stall");
    start();
    // The 30 s limit of waitUntil() leaves ample room for the 5 s hold.
    finish();
    EXPECT_EQ(delegate_.answers, kCachedAnswers);
    EXPECT_EQ(cacheText(), kCached);
}

// The answer is text ended by its first zero byte, as a C server may send it: the text
// before it is the document, used and cached alone, whatever follows the zero byte.
TEST_F(ServiceFaults, AnAnswerEndedByAZeroByteIsReadUpToItAndOnlyThatTextIsCached) {
    // The zero byte is built with std::string(1, '\0') because appending the literal "\0" would
    // add nothing. In the last case the text before the zero byte is only half a document, so it
    // cannot be parsed and the cache must answer.
    const struct Case {
        const char* what;
        std::string body;
        std::vector<std::string> answers;
        std::string cached;
    } cases[] = {
        {"a zero byte after the document", kServed + std::string(1, '\0'), kServedAnswers, kServed},
        {"a zero byte and 8 MiB of junk", kServed + std::string(1, '\0') + std::string(8u << 20, 'j'), kServedAnswers,
         kServed},
        {"a zero byte half-way through the document",
         kServed.substr(0, kServed.size() / 2) + std::string(1, '\0') + kServed.substr(kServed.size() / 2),
         kCachedAnswers, kCached},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case is a run's first fetch: no placements kept from the one before.
        VandoGRPServer::instance()->getHttpService()->setAdPlacementDictionay(nullptr);
        // The earlier cases leave kServed in the cache; the last one expects kCached, both as its
        // answer and in the file.
        dir_.write("writable/ads.data", kCached);
        delegate_.answers.clear();
        serve("ok", c.body);
        start();
        finish();
        EXPECT_EQ(delegate_.answers, c.answers);
        const std::string cache = cacheText();
        // Compared inside EXPECT_TRUE so that a failure prints a size, not megabytes of text.
        EXPECT_TRUE(cache == c.cached) << "the cache now holds " << cache.size() << " bytes";
    }
}

TEST_F(ServiceFaults, AnAnswerWithASecondDocumentAfterItsOwnIsReplacedByTheCacheAndNotCached) {
    // Each half is valid by itself, so a reader that stopped after the first document would
    // wrongly give kServedAnswers.
    serve("ok", kServed + "\n" + kServed);
    start();
    finish();
    EXPECT_EQ(delegate_.answers, kCachedAnswers);
    EXPECT_EQ(cacheText(), kCached);
}

TEST_F(ServiceFaults, ACacheWithJunkAfterItsDocumentReadsAsDamagedAndTheShippedCopyIsUsed) {
    // Unlike in a service answer, a zero byte does not end the text here: what follows it makes
    // the whole cache damaged, although kCached in front of it is intact.
    dir_.write("writable/ads.data", kCached + std::string(1, '\0') + "junk");
    dir_.write("resources/SampleJson.txt", document("at_mid", "Shipped"));
    serve("error-page");
    start();
    finish();
    // The extra parentheses keep the commas in the braces from splitting the macro's arguments.
    EXPECT_EQ(delegate_.answers, (std::vector<std::string>{"ads:at_mid", "games:Shipped"}));
}

TEST_F(ServiceFaults, IconsThatCannotBeDecodedAreNeitherSavedNorReportedAsSaved) {
    const std::string pictures = std::string(BRIMBLE_SOURCE_DIR) + "/tests/faults/pictures/";
    const char* const icons[] = {"unknown-compression.tif", "lzw-random.tif", "deflate-random.tif",
                                 "text-chunk-2gib.png"};
    std::string details;
    int n = 0;
    for (const char* icon : icons) {
        ++n;
        // Throws if a picture is missing, so the test cannot pass for want of icons.
        fs::copy_file(pictures + icon, dir_.path() + "service/icons/" + icon);
        details += std::string(details.empty() ? "" : ", ") + R"({"priority": )" + std::to_string(n) +
                   R"(, "gameImpl": {"gameImplementationName": "Game)" + std::to_string(n) +
                   R"(", "icon": "{service}/icons/)" + icon + R"(", "link": "market://details?id=a"}})";
    }
    serve("ok", R"({"adPlacementPriorities": [], "crossPromo": {"crossPromoDetails": [)" + details + "]}}");
    start();
    finish();
    // Both sections can be answered while icons are still downloading; the log and the folder are
    // complete only once nothing is pending.
    waitUntil([] { return engine::HttpClient::shared().pendingCount() == 0; });

    long unsaved = 0;
    for (const std::string& line : streams_.log) {
        EXPECT_NE(line, "Image saved successfully");
        unsaved += line == "Image saved unsuccessfully";
    }
    // One failure line for each of the four icons proves that each was tried; absent files alone
    // would not.
    EXPECT_EQ(unsaved, 4);
    // Saved pictures are named after the game and end in .png whatever the source format: the
    // first .tif would become Game1.png.
    for (int game = 1; game <= n; ++game)
        EXPECT_FALSE(fs::exists(writable_ + "Game" + std::to_string(game) + ".png")) << "no picture for game " << game;
}

}  // namespace
