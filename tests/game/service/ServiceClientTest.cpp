// The game-service client as the game uses it: the facade started the way the game
// manager starts it, the host answering network status and Google Play sign-in, the
// reference game service on loopback, and real files in a temporary writable directory.
// What is checked is what the game and the service observe: the delegate's answers and
// their order, the requests the service recorded, the cache file, the icon files, and
// everything written to the log and the error stream.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
#include <thread>

#include "ServiceDoubles.h"
#include "core/GameManager.h"
#include "engine/host/NativeHost.h"
#include "engine/services/FileUtils.h"
#include "engine/services/HttpClient.h"
#include "engine/services/ImageCodec.h"
#include "platform/GameCenter.h"
#include "platform/GameSettings.h"
#include "service/IconPicture.h"
#include "service/VandoGRPServer.h"
#include "service/VandoHTTPServiceX.h"
#include "support/EngineFixture.h"
#include "support/ReferenceService.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// The class names under which the host is asked. A handler is registered for class, method and
// signature together, so these must match what the game calls.
constexpr const char* kAds = "com/vandoapps/AdNetworks/AdsHandler";
constexpr const char* kGameCenter = "com/android/googleplayservices/GameCenter";
// Recognisable values, so that any of them reaching a log line is found.
constexpr const char* kKey = "c0ffee00-1234-4abc-8def-0123456789ab";
constexpr const char* kEmail = "secret.player@mail.test";
constexpr const char* kToken = "tok-7d1e-SECRET-9a4f";

// Unlike the name and icon, the link and package name are the same for all games made here.
std::string game(int priority, const std::string& name, const std::string& icon) {
    return R"({"priority": )" + std::to_string(priority) + R"(, "gameImpl": {"gameImplementationName": ")" + name +
           R"(", "icon": ")" + icon + R"(", "link": "market://details?id=com.test.app", "packageName": "com.test.app"}})";
}

// The tag shows in the delegate's answers where a document came from: "at_end" is the cache,
// "at_mid" the shipped file and "at_launch" the service. The extra text must end with its own
// comma.
std::string document(const std::string& tag, const std::string& details, const std::string& extra = "") {
    return "{" + extra + R"("adPlacementPriorities": [{"adPlacementTag": ")" + tag +
           R"(", "adPriorities": [{"adNetworkName": "ADMOB", "adTypeTag": "Interstitial", "priority": 1}]}],
             "crossPromo": {"crossPromoDetails": )" +
           details + "}}";
}

// Icons of copies on the device point at a port nothing listens on: without a
// service they fail at once and the icons saved earlier stay.
const std::string kCached = document("at_end", "[" + game(1, "CachedA", "http://127.0.0.1:1/a.png") + "," +
                                                   game(2, "CachedB", "http://127.0.0.1:1/b.png") + "]");
const std::string kShipped = document("at_mid", "[" + game(1, "Shipped", "http://127.0.0.1:1/s.png") + "]");
// The service puts its own address in place of "{service}", since that is not known before it
// runs. NetA is listed first but has priority 2, so the expected answer is "NetB,NetA".
const std::string kServed =
    document("at_launch",
             "[" + game(2, "NetA", "{service}/icons/a.png") + "," + game(1, "NetB", "{service}/icons/b.png") + "]",
             R"("crossPromoMode": true,)");

const std::vector<std::string> kCachedAnswers = {"ads:at_end", "games:CachedA,CachedB"};
const std::vector<std::string> kServedAnswers = {"ads:at_launch", "games:NetB,NetA"};

// The alpha of 128 makes the pictures half transparent, so a saved copy without alpha differs
// visibly from what was served.
std::vector<unsigned char> pngWithAlpha(unsigned char r, unsigned char g, unsigned char b) {
    return engine::encodePng(engine::Image::filled(4, 3, r, g, b, 128), true).value();
}

// Runs the real client against a service process and a temporary directory. A test usually calls
// serve(), then start(), then finish(), and looks at the delegate's answers, the files, the
// recorded requests and the captured log only after that.
class ServiceClient : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        writable_ = dir_.path() + "writable/";
        resources_ = dir_.path() + "resources/";
        fs::create_directories(resources_);
        fs::create_directories(dir_.path() + "service/icons");
        engine::FileUtils::shared().setWritablePath(writable_);
        engine::FileUtils::shared().setResourceRoot(resources_);
        dir_.write("service/icons/a.png", pngWithAlpha(200, 10, 10));
        dir_.write("service/icons/b.png", pngWithAlpha(10, 10, 200));

        auto owned = std::make_unique<engine::NativeHost>();
        // The plain pointer is taken before ownership moves to Host::install(). It is for
        // registering handlers and counting calls, and must not be used after TearDown() has taken
        // the host away.
        host_ = owned.get();
        // The handlers capture the fixture and read network_, signedIn_ and token_ at the moment
        // of each call, so a test can change the answer between two starts by setting the member.
        host_->setIntHandler(kAds, "NetworkIsPresent", "()I", [this](const engine::HostArgs&) { return network_; });
        host_->setBoolHandler(kGameCenter, "isSignedIn", "()Z", [this](const engine::HostArgs&) { return signedIn_; });
        host_->setStringHandler(kGameCenter, "getUserEmailAddress", "()Ljava/lang/String;",
                                [](const engine::HostArgs&) { return std::optional<std::string>(kEmail); });
        host_->setStringHandler(kGameCenter, "getUserGPAuthToken", "()Ljava/lang/String;",
                                [this](const engine::HostArgs&) { return token_; });
        engine::Host::install(std::move(owned));
    }
    void TearDown() override {
        // Requests still under way are waited for first, because their completion may still reach
        // the delegate and the host that are taken down below.
        waitUntil([] { return engine::HttpClient::shared().pendingCount() == 0; });
        delegate_.lastGames.reset();
        delegate_.lastPlacements.reset();
        engine::Host::install(nullptr);
        EngineFixture::TearDown();
    }

    void serve(const std::string& config, const std::string& mode = "ok", const std::string& key = kKey) {
        dir_.write("service/config.json", config);
        // The old service goes before the new one is made. Assigning directly would build the new
        // one first, and both would then work in the same directory. Its request record is removed
        // in between, so that requests() covers only the new run.
        service_.reset();
        fs::remove(dir_.path() + "service/requests.jsonl");
        service_ = std::make_unique<ReferenceService>(dir_.path() + "service", key, mode);
        // A failed assertion leaves serve() but not the test that called it, so the expectations
        // after it may fail as well. This message names the cause.
        ASSERT_TRUE(service_->running()) << "the reference game service did not start";
        VandoHTTPServiceX::setBaseUrlOverride(service_->baseUrl());
        // From here on the host reports a network. A test that wants to be offline with a service
        // running has to set network_ back to 0 after serve().
        network_ = 2;
    }
    // What the served document looks like on the wire.
    std::string served(const std::string& config) const {
        std::string text = config;
        // Replaces the nine characters of "{service}" again and again until none is left. This
        // ends because the base address does not contain the placeholder.
        for (size_t at; (at = text.find("{service}")) != std::string::npos;) text.replace(at, 9, service_->baseUrl());
        return text;
    }

    // As the game manager starts the client: the account only when signed in.
    void start() {
        const bool signedIn = GameCenter::isSignedIn();
        const std::string email = signedIn ? GameCenter::getUserEmailAddress() : "";
        const std::string token = signedIn ? GameCenter::getUserGPAuthToken() : "";
        VandoGRPServer* server = VandoGRPServer::instance();
        // The delegate has to be in place before the call below, because without a network the
        // answers arrive before that call returns.
        server->setAdDelegate(&delegate_);
        server->gameImplementationAPI(kKey, email.c_str(), token.c_str());
    }
    // Frames until both sections are answered and every download has completed.
    void finish() {
        // Both conditions are needed: the sections are answered before their icons have arrived,
        // and an answer from the device can be there while downloads are still pending. Before a
        // second start the answers must be cleared, or the first condition is met at once.
        waitUntil([this] { return delegate_.answers.size() >= 2 && engine::HttpClient::shared().pendingCount() == 0; });
    }
    template <class Done>
    void waitUntil(Done done) {
        // After 20 seconds the wait ends without failing the test, so the expectations that follow
        // have to catch what is missing. The steady clock keeps the limit independent of changes
        // to the system time.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            // Frames are what let the engine hand over finished requests. The short sleep leaves
            // time to the network and the service instead of spinning.
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    std::string cacheText() const { return fs::exists(cachePath()) ? TempDir::read(cachePath()) : "<none>"; }
    std::string cachePath() const { return writable_ + "ads.data"; }
    // Lists the whole directory, so a comparison also catches files that should not be there. The
    // directory has to exist, or the iterator throws.
    std::set<std::string> writableFiles() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(writable_)) names.insert(entry.path().filename().string());
        return names;
    }
    // Compares whole lines: a part of a line is not found.
    bool logged(const std::string& line) const {
        return std::find(streams_.log.begin(), streams_.log.end(), line) != streams_.log.end();
    }

    // Declared before service_, so that the directory is removed only after the service working in
    // it has been destroyed.
    TempDir dir_;
    std::string writable_;
    std::string resources_;
    engine::NativeHost* host_ = nullptr;
    // Zero means no network, so a test that does not call serve() runs offline.
    int network_ = 0;
    bool signedIn_ = false;
    // With no value here the host answers a null token, which is different from an empty text.
    std::optional<std::string> token_ = std::string(kToken);
    std::unique_ptr<ReferenceService> service_;
    StreamCapture streams_;
    RecordingDelegate delegate_;
};

TEST_F(ServiceClient, WithoutNetworkTheAnswerComesFromTheDeviceWithinTheCall) {
    struct Case {
        const char* name;
        std::optional<std::string> cache;
        std::optional<std::string> shipped;
        std::vector<std::string> answers;
    };
    const Case cases[] = {
        {"cache", kCached, kShipped, kCachedAnswers},
        {"first run", std::nullopt, kShipped, {"ads:at_mid", "games:Shipped"}},
        {"truncated cache", kCached.substr(0, kCached.size() - 20), kShipped, {"ads:at_mid", "games:Shipped"}},
        {"nothing", std::nullopt, std::nullopt, {"ads:null", "games:"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the cache and the icons of the case before, so each case sees only the files it
        // writes itself.
        fs::remove_all(writable_);
        fs::remove(resources_ + "SampleJson.txt");
        if (c.cache) dir_.write("writable/ads.data", *c.cache);
        if (c.shipped) dir_.write("resources/SampleJson.txt", *c.shipped);
        delegate_.answers.clear();

        VandoHTTPServiceX* service = VandoHTTPServiceX::create(&delegate_);
        service->makeGameImplementationCall(kKey, "", "");
        EXPECT_EQ(delegate_.answers, c.answers);  // before any frame has run
        // Reading from the device writes nothing back: a truncated cache stays truncated and the
        // shipped text does not become the cache.
        EXPECT_EQ(cacheText(), c.cache.value_or("<none>"));
        // Lets the icon downloads of this case end before the next case removes the directory.
        finish();
    }
    // The host was asked every time, once for the document.
    EXPECT_GE(host_->callsTo(kAds, "NetworkIsPresent").size(), std::size(cases));
}

// Games read from the device start their icon downloads as games from the service do, but
// a device the host reports offline sends nothing at all (on a phone, not even the name
// look-ups): each download fails at once and the icon saved by an earlier run stays. When
// the host reports the network back, the next start fetches the icons again.
TEST_F(ServiceClient, WithoutNetworkTheCachedGamesIconDownloadsFailAtOnceUntilTheNetworkIsBack) {
    serve(kServed);
    // Must follow serve(), which switches the network on. The service is up and reachable, so an
    // empty request record shows that the client itself held back.
    network_ = 0;
    dir_.write("writable/ads.data", served(document("at_end", "[" + game(1, "CachedA", "{service}/icons/a.png") + "," +
                                                                  game(2, "CachedB", "{service}/icons/b.png") + "]")));
    // Plain text and not a picture, so any download that overwrote it would be noticed.
    dir_.write("writable/CachedB.png", "the icon of an earlier run");
    start();
    EXPECT_EQ(delegate_.answers, kCachedAnswers);  // within the call, from the device
    finish();

    EXPECT_TRUE(service_->requests().empty()) << "no document is asked for without a network";
    EXPECT_FALSE(fs::exists(writable_ + "CachedA.png"));
    EXPECT_EQ(TempDir::read(writable_ + "CachedB.png"), "the icon of an earlier run");
    // Two lines, one for each cached game's icon.
    EXPECT_EQ(std::count(streams_.log.begin(), streams_.log.end(), "error buffer: no network"), 2);
    EXPECT_FALSE(logged("Image saved successfully"));
    EXPECT_TRUE(streams_.errors.empty()) << streams_.errors.front();

    network_ = 2;
    delegate_.answers.clear();
    start();
    finish();
    for (const char* icon : {"NetA.png", "NetB.png"}) {
        const std::string bytes = TempDir::read(writable_ + icon);
        // The saved bytes have to decode as a picture, which an error text stored under the icon's
        // name would not.
        EXPECT_TRUE(engine::decodeImage(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size())) << icon;
    }
}

// A host answering the token as null gives the game one space: the player is still
// signed in, so the request takes the signed-in path and its "Authorization" header is on
// the wire, empty (a header value's surrounding blanks are not part of it), and the
// service decides; the answer is used and cached like any other.
TEST_F(ServiceClient, SignedInPlayersAskWithHeadersOthersWithTheKeyInThePath) {
    struct Case {
        const char* name;
        bool signedIn;
        std::optional<std::string> token;
        std::string path;
        std::optional<std::string> authorization;
    };
    const Case cases[] = {
        {"not signed in", false, kToken, std::string("/rest/game/impl/") + kKey, std::nullopt},
        {"signed in", true, kToken, "/rest/game/impl", std::string(kToken)},
        {"signed in, the host answers a null token", true, std::nullopt, "/rest/game/impl", std::string()},
        {"signed in with a token of one space", true, std::string(" "), "/rest/game/impl", std::string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        serve(kServed);
        // Without an old cache file, the text compared at the end can only have been saved by this
        // case.
        fs::remove(writable_ + "ads.data");
        signedIn_ = c.signedIn;
        token_ = c.token;
        delegate_.answers.clear();
        // The sign-in line of an earlier case would otherwise still be found by logged().
        streams_.log.clear();
        start();
        EXPECT_TRUE(delegate_.answers.empty());  // the answer comes over the network
        finish();

        const auto requests = service_->requests();
        // The one request is the one for the document. The two icons fetched afterwards are not in
        // this record.
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].path, c.path);
        EXPECT_EQ(requests[0].authorization, c.authorization);
        // The key travels in one place only: in a header for signed-in players, in the path for
        // the others.
        EXPECT_EQ(requests[0].gik, c.signedIn ? std::optional<std::string>(kKey) : std::nullopt);
        EXPECT_EQ(logged("SDK::Game Center Singned In "), c.signedIn);
        EXPECT_EQ(delegate_.answers, kServedAnswers);
        EXPECT_EQ(cacheText(), served(kServed));
    }
    EXPECT_EQ(engine::HttpClient::shared().getTimeoutForConnect(), 60);
}

TEST_F(ServiceClient, GoodAnswerIsCachedAndItsIconsAreSavedWithoutAlpha) {
    serve(kServed);
    // Shows that the mode was off before, so that finding it on below is the work of this answer.
    EXPECT_FALSE(VandoGRPServer::instance()->isSuperCrossPromoMode());
    start();
    finish();

    EXPECT_EQ(delegate_.answers, kServedAnswers);
    EXPECT_TRUE(VandoGRPServer::instance()->isSuperCrossPromoMode());
    EXPECT_TRUE(delegate_.lastSuperMode);
    EXPECT_EQ(cacheText(), served(kServed));
    // The exact set also shows that no partly written or temporary file is left behind.
    EXPECT_EQ(writableFiles(), (std::set<std::string>{"ads.data", "NetA.png", "NetB.png"}));
    struct Icon {
        const char* file;
        unsigned char red;
        unsigned char blue;
    };
    for (const Icon& icon : {Icon{"NetA.png", 200, 10}, Icon{"NetB.png", 10, 200}}) {
        SCOPED_TRACE(icon.file);
        const std::string bytes = TempDir::read(writable_ + icon.file);
        // The colour type is byte 25 of a PNG: before it come 8 bytes of signature, 4 of chunk
        // length, 4 of chunk name, 4 each of width and height, and 1 of bit depth. 2 stands for
        // RGB, and 6 would be RGB with alpha.
        ASSERT_GT(bytes.size(), 26u);
        EXPECT_EQ(bytes[25], 2) << "IHDR colour type: RGB, no alpha channel";
        const auto picture = engine::decodeImage(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->width, 4);
        EXPECT_EQ(picture->height, 3);
        EXPECT_EQ(picture->pixels[0], icon.red);
        EXPECT_EQ(picture->pixels[2], icon.blue);
        EXPECT_EQ(picture->pixels[3], 255);
    }
    EXPECT_TRUE(logged("Image saved successfully"));
    // NetB comes first because its priority is 1. Its local path is the file the icon was saved
    // to.
    auto* first = VandoGRPServer::instance()->getCrossPromoData()->at<CrossPromo>(0);
    EXPECT_EQ(first->getLocalImagePath()->text(), writable_ + "NetB.png");
}

// A service listing thousands of games: only the icons the screens can show are fetched,
// the first ten by priority that are not installed; an icon saved for another game by an
// earlier run is left as it was.
TEST_F(ServiceClient, OfALongListOnlyTheIconsTheScreensCanShowAreFetched) {
    constexpr int kGames = 5000;
    std::string details;
    for (int n = 1; n <= kGames; ++n) {
        // Listed last first, so only the sort by priority finds the ten shown.
        const std::string number = std::to_string(kGames + 1 - n);
        details += std::string(details.empty() ? "" : ", ") + R"({"priority": )" + number +
                   R"(, "gameImpl": {"gameImplementationName": "Game)" + number +
                   R"(", "icon": "{service}/icons/a.png", "link": "market://details?id=com.net.game)" + number +
                   R"(", "packageName": "com.net.game)" + number + R"("}})";
    }
    const std::string config = R"({"adPlacementPriorities": [{"adPlacementTag": "at_launch", "adPriorities": )"
                               R"([{"adNetworkName": "ADMOB", "adTypeTag": "Interstitial", "priority": 1}]}], )"
                               R"("crossPromo": {"crossPromoDetails": [)" +
                               details + "]}}";
    // Reports the third game as installed, by the package name in the first argument. It should
    // lose its place to the eleventh.
    host_->setBoolHandler(kAds, "isApplicationInstalled", "(Ljava/lang/String;)Z", [](const engine::HostArgs& args) {
        return !args.empty() && std::get<std::string>(args[0]) == "com.net.game3";
    });
    dir_.write("writable/Game4000.png", "the icon of an earlier run");
    serve(config);
    start();
    finish();

    std::set<std::string> expected = {"ads.data", "Game4000.png"};
    // Games 1 to 11 without 3 make the ten icons expected.
    for (int n = 1; n <= 11; ++n)
        if (n != 3) expected.insert("Game" + std::to_string(n) + ".png");
    EXPECT_EQ(writableFiles(), expected);
    EXPECT_EQ(TempDir::read(writable_ + "Game4000.png"), "the icon of an earlier run");
    EXPECT_EQ(std::count(streams_.log.begin(), streams_.log.end(), "Image saved successfully"), 10);
    // The limit applies to the icons only: the list itself keeps all the games.
    EXPECT_EQ(VandoGRPServer::instance()->getCrossPromoData()->count(), std::size_t(kGames));
}

TEST_F(ServiceClient, ErrorPageOrBrokenAnswerIsReplacedByTheCacheWhichStaysAsItWas) {
    for (const char* mode : {"error-page", "bad-json"}) {
        SCOPED_TRACE(mode);
        // Written again for each mode, so the second round does not depend on what the first left
        // behind.
        dir_.write("writable/ads.data", kCached);
        delegate_.answers.clear();
        serve(kServed, mode);
        start();
        finish();
        EXPECT_EQ(delegate_.answers, kCachedAnswers);
        EXPECT_EQ(cacheText(), kCached);
        // Which text failed, then the parser's own words.
        ASSERT_EQ(streams_.errors.size(), 2u);
        EXPECT_EQ(streams_.errors[0].rfind("error: the game service's answer (HTTP ", 0), 0u) << streams_.errors[0];
        EXPECT_EQ(streams_.errors[1].rfind("error: on line ", 0), 0u) << streams_.errors[1];
        // The count of two above is per answer, so the lines of this mode must not carry over to
        // the next.
        streams_.errors.clear();
    }
}

TEST_F(ServiceClient, BrokenAnswerAndTruncatedCacheFallBackToTheShippedConfiguration) {
    dir_.write("writable/ads.data", kCached.substr(0, kCached.size() / 2));
    dir_.write("resources/SampleJson.txt", kShipped);
    serve(kServed, "error-page");
    start();
    finish();
    EXPECT_EQ(delegate_.answers, (std::vector<std::string>{"ads:at_mid", "games:Shipped"}));
    // The broken cache is neither mended nor replaced by the shipped text; only a good answer from
    // the service is saved.
    EXPECT_EQ(cacheText(), kCached.substr(0, kCached.size() / 2));
}

TEST_F(ServiceClient, GoodAdsWithBadGamesTakeTheGamesFromTheCacheAndKeepIt) {
    dir_.write("writable/ads.data", kCached);
    // The text in second place is not an object, so the whole games list is refused while the ad
    // section before it stands.
    serve(document("at_launch", "[" + game(1, "NetA", "{service}/icons/a.png") + ", \"not a game\"]"));
    start();
    finish();
    EXPECT_EQ(delegate_.answers, (std::vector<std::string>{"ads:at_launch", "games:CachedA,CachedB"}));
    EXPECT_EQ(cacheText(), kCached);
    // The refused list is never shown, so not even the icon before its bad element is fetched.
    EXPECT_FALSE(fs::exists(writable_ + "NetA.png"));
}

TEST_F(ServiceClient, TwoIconsWithOneNameEndAsOneFileFromTheLaterDownload) {
    // Both games map to "Twin.png". Priority decides the order in which the icons are asked for,
    // so the blue one with priority 2 is sent second.
    serve(document("at_launch", "[" + game(1, "Twin", "{service}/icons/a.png") + "," +
                                    game(2, "Twin", "{service}/icons/b.png") + "]"));
    start();
    finish();
    EXPECT_EQ(writableFiles(), (std::set<std::string>{"ads.data", "Twin.png"}));
    const std::string bytes = TempDir::read(writable_ + "Twin.png");
    const auto picture = engine::decodeImage(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->pixels[2], 200) << "the blue icon, sent second, wins";
}

TEST_F(ServiceClient, IconsAreSavedNoLargerThanTheBiggestPlaceTheScreensShowThem) {
    struct Case {
        const char* name;
        int width, height;  // served
        int savedWidth, savedHeight;
    };
    // The largest icon the codec takes, a tall one, a long strip, one that fits exactly and
    // a small one: scaled down with their proportions, never up.
    constexpr int kWidth = IconPicture::kMaxWidth;
    constexpr int kHeight = IconPicture::kMaxHeight;
    // The expected sizes follow from a width limit of 461: the banner shrinks by 461/1000, so its
    // 100 rows become 46.1 and are saved as 46, and the widest keeps its 4 to 1 shape with 115
    // rows. The strip would shrink to less than one row, so a side is never allowed to fall below
    // 1.
    const Case cases[] = {
        {"Widest", 8192, 2048, kWidth, 115},
        {"Tallest", 2048, 8192, 46, kHeight},
        {"Strip", 8192, 1, kWidth, 1},
        {"Banner", 1000, 100, kWidth, 46},
        {"Exact", kWidth, kHeight, kWidth, kHeight},
        {"Small", 80, 80, 80, 80},
        {"Halves", 2 * kWidth, 2 * kHeight, kWidth, kHeight},
    };
    std::string details = "[";
    int priority = 1;
    for (const Case& c : cases) {
        engine::Image picture = engine::Image::filled(c.width, c.height, 255, 0, 0, 255);
        // "Halves": red on the left, blue on the right.
        for (int y = 0; std::string(c.name) == "Halves" && y < c.height; ++y) {
            for (int x = c.width / 2; x < c.width; ++x) {
                // Four bytes per pixel, row after row. Clearing the red byte and filling the blue
                // one turns the red picture blue here and leaves green and alpha alone.
                unsigned char* p = &picture.pixels[(static_cast<std::size_t>(y) * c.width + x) * 4];
                p[0] = 0;
                p[2] = 255;
            }
        }
        dir_.write(std::string("service/icons/") + c.name + ".png", engine::encodePng(picture, true).value());
        // The seven games stay below the ten icons fetched from one list, as the test of the long
        // list shows. With more than ten, the later files would be missing.
        details += std::string(priority > 1 ? "," : "") +
                   game(priority, c.name, std::string("{service}/icons/") + c.name + ".png");
        ++priority;
    }
    serve(document("at_launch", details + "]"));
    start();
    finish();

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = TempDir::read(writable_ + c.name + ".png");
        ASSERT_GT(bytes.size(), 26u);
        EXPECT_EQ(bytes[25], 2) << "IHDR colour type: RGB, no alpha channel";
        const auto saved = engine::decodeImage(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->width, c.savedWidth);
        EXPECT_EQ(saved->height, c.savedHeight);
        // The top left pixel is red in all the pictures, including "Halves", whose blue part
        // begins in the middle.
        const unsigned char* first = &saved->pixels[0];
        EXPECT_EQ((std::vector<int>{first[0], first[1], first[2]}), (std::vector<int>{255, 0, 0}));
    }
    // Each saved pixel is the average of the ones it covers: the column across the edge of
    // the halves is half red, half blue.
    const std::string bytes = TempDir::read(writable_ + "Halves.png");
    const auto halves = engine::decodeImage(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    ASSERT_TRUE(halves);
    auto pixel = [&halves](int x, int y) {
        const unsigned char* p = &halves->pixels[(static_cast<std::size_t>(y) * halves->width + x) * 4];
        return std::vector<int>{p[0], p[1], p[2]};
    };
    EXPECT_EQ(pixel(229, 100), (std::vector<int>{255, 0, 0}));
    // The served picture is 922 wide and turns blue at column 461. Saved column 230 covers columns
    // 460 and 461, one red and one blue, so each channel is 255 / 2 = 127.5, rounded up to 128.
    // Its neighbours cover two columns of one colour and stay pure.
    EXPECT_EQ(pixel(230, 100), (std::vector<int>{128, 0, 128}));
    EXPECT_EQ(pixel(231, 100), (std::vector<int>{0, 0, 255}));
    EXPECT_EQ(pixel(IconPicture::kMaxWidth - 1, IconPicture::kMaxHeight - 1), (std::vector<int>{0, 0, 255}));
}

TEST_F(ServiceClient, NameThatCannotBeAFileNameIsNeitherFetchedNorSaved) {
    std::string details = "[" + game(0, "Fine", "{service}/icons/a.png");
    int priority = 1;
    // An empty name, the two directory names, and names holding a separator of either kind. The
    // last is written with four backslashes so that one is left after the JSON is parsed.
    for (const char* name : {"", ".", "..", "../escape", "sub/dir", "back\\\\slash"}) {
        details += "," + game(priority++, name, "{service}/icons/b.png");
    }
    serve(document("at_launch", details + "]"));
    start();
    finish();

    // The odd names do not make the list bad: both sections are answered as usual.
    EXPECT_EQ(delegate_.answers.size(), 2u);
    // Each icon download that gets a reply logs one such line, so the count tells how many were
    // fetched, even if nothing had been saved.
    EXPECT_EQ(std::count_if(streams_.log.begin(), streams_.log.end(),
                            [](const std::string& line) { return line.rfind("response code: ", 0) == 0; }),
              1)
        << "only the icon of \"Fine\" was fetched";
    EXPECT_EQ(writableFiles(), (std::set<std::string>{"ads.data", "Fine.png"}));
    // Joined to the writable directory, "../escape" would land one level up, where the listing of
    // that directory does not show it.
    EXPECT_FALSE(fs::exists(dir_.path() + "escape.png"));
    EXPECT_FALSE(fs::exists(dir_.path() + ".png"));
}

TEST_F(ServiceClient, CacheThatCannotBeWrittenIsReportedAndTheAnswerStillUsed) {
    // A directory where the cache file belongs cannot be replaced by a file.
    dir_.write("writable/ads.data/occupied", "x");
    serve(kServed);
    start();
    finish();
    EXPECT_EQ(delegate_.answers, kServedAnswers);
    // The failure shows in the log only. The answers were given all the same, so saving is not a
    // condition for using a document.
    EXPECT_TRUE(logged("can not create file " + writable_ + "ads.data"));
    EXPECT_TRUE(fs::is_directory(cachePath()));
}

TEST_F(ServiceClient, KeyEmailTokenAndRequestUrlNeverReachTheLogOrErrorStream) {
    struct Case {
        bool signedIn;
        const char* mode;
    };
    // Covers both forms of the request, with good and with failing answers, since errors are
    // reported along other paths than successes. The captured lines are kept from round to round
    // and searched together at the end.
    for (const Case& c : {Case{true, "ok"}, Case{false, "ok"}, Case{true, "error-page"}, Case{false, "bad-json"}}) {
        dir_.write("writable/ads.data", kCached);
        signedIn_ = c.signedIn;
        serve(kServed, c.mode);
        start();
        finish();
    }
    // A no-network run too: the key is handed over there as well.
    network_ = 0;
    start();
    finish();

    // The full address belongs to the service started last. The bare path is searched for as well,
    // so that requests to the earlier ones are caught too.
    const std::vector<std::string> secrets = {kKey, kEmail, kToken, service_->baseUrl() + "/rest/game/impl",
                                              "/rest/game/impl"};
    // If nothing had been captured, the loops below would pass without having checked a line.
    ASSERT_FALSE(streams_.log.empty());
    ASSERT_FALSE(streams_.errors.empty());
    for (const auto* stream : {&streams_.log, &streams_.errors}) {
        for (const std::string& line : *stream) {
            for (const std::string& secret : secrets) {
                EXPECT_EQ(line.find(secret), std::string::npos) << "'" << secret << "' in: " << line;
            }
        }
    }
}

TEST_F(ServiceClient, FacadeIsOneInstanceWithEmptyDataBeforeAnyAnswer) {
    VandoGRPServer* server = VandoGRPServer::instance();
    EXPECT_EQ(VandoGRPServer::instance(), server);
    EXPECT_EQ(server->getHttpService(), VandoGRPServer::instance()->getHttpService());
    EXPECT_FALSE(server->isSuperCrossPromoMode());
    EXPECT_FALSE(server->isDevMode());
    // Before an answer the facade gives empty containers and not null, so a caller can ask for the
    // count right away.
    ASSERT_NE(server->getAdPlacementData(), nullptr);
    EXPECT_EQ(server->getAdPlacementData()->count(), 0u);
    ASSERT_NE(server->getCrossPromoData(), nullptr);
    EXPECT_EQ(server->getCrossPromoData()->count(), 0u);

    // A null delegate is accepted and only noted in the log.
    server->setAdDelegate(nullptr);
    EXPECT_TRUE(logged("SDK::TEST::delegate not fine"));
    server->setAdDelegate(&delegate_);
    EXPECT_TRUE(logged("SDK::TEST::delegate is fine"));
    // The facade hands the delegate on to its HTTP service, which is where the answers come from.
    EXPECT_EQ(server->getHttpService()->getDelagate(), &delegate_);
}

TEST_F(ServiceClient, DevelopmentModeAndOverrideChooseTheBaseUrl) {
    VandoGRPServer* server = VandoGRPServer::instance();
    VandoHTTPServiceX* http = server->getHttpService();
    EXPECT_STREQ(http->getURL(), GameSettings::kGameServiceProductionUrl);
    server->setDevMode(true);
    EXPECT_TRUE(server->isDevMode());
    EXPECT_STREQ(http->getURL(), GameSettings::kGameServiceDevelopmentUrl);
    // The override wins over the mode. Its trailing slash is dropped, so that a path beginning
    // with a slash can be appended without doubling it.
    VandoHTTPServiceX::setBaseUrlOverride("http://127.0.0.1:8080/");
    EXPECT_STREQ(http->getURL(), "http://127.0.0.1:8080");
    VandoHTTPServiceX::setBaseUrlOverride("");
    // With the override gone the mode decides again, and that is still development.
    EXPECT_STREQ(http->getURL(), GameSettings::kGameServiceDevelopmentUrl);
}

}  // namespace

namespace {

TEST_F(ServiceClient, TheGameManagerStartsOneFetchWithTheGamesKey) {
    // The manager uses the game's own key and not the one of these tests, so the service has to be
    // started with it.
    serve(kServed, "ok", GameSettings::kGameImplementationKey);
    GameManager::sharedGameManager()->initiateVandoGRPSDK();
    // The second call must not send anything, as the single recorded request below shows.
    GameManager::sharedGameManager()->initiateVandoGRPSDK();
    // finish() would not do here: the fixture's delegate is not registered by this test and gets
    // no answers to count.
    waitUntil([] { return engine::HttpClient::shared().pendingCount() == 0; });

    const auto requests = service_->requests();
    ASSERT_EQ(requests.size(), 1u);
    // The player is not signed in by default, so the key stands in the path.
    EXPECT_EQ(requests[0].path, std::string("/rest/game/impl/") + GameSettings::kGameImplementationKey);
    EXPECT_TRUE(logged("SDK::Ad Mediation Dictionary Received"));
    EXPECT_TRUE(logged("GRPSDK::SuperCrossPromo Value : True"));
    EXPECT_EQ(VandoGRPServer::instance()->getCrossPromoData()->count(), 2u);
}

}  // namespace
