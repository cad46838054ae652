// Store links that come from the game service, end to end: the reference service on
// loopback serves a document with one promoted game whose link is the case's, the game
// fetches it and the game's icon, and the child taps the icon in the promotion and in the
// icons banner. Only web and store links reach the host; every other one is dropped with
// a log line and no host call.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "../service/ServiceDoubles.h"
#include "CrossPromoFixture.h"
#include "core/GameManager.h"
#include "crosspromo/CrossPromoX.h"
#include "crosspromo/HouseIconsBannerLayer.h"
#include "crosspromo/PlayGameScene.h"
#include "engine/services/HttpClient.h"
#include "engine/services/ImageCodec.h"
#include "platform/GameSettings.h"
#include "service/VandoHTTPServiceX.h"
#include "support/ReferenceService.h"

using namespace engine;

namespace {

// The whole captured log line must equal this text, because droppedLines compares with == and does
// not search for a part. A prefix or new wording in the log would count as zero and fail each case
// that expects a drop.
constexpr const char* kDropped = "openURL: dropped a link that is not http, https or market";

// One link and whether a tap on its icon may reach the host. The name becomes the last part of the
// test's name, so it must be unique and made of letters, digits or underscores.
struct LinkCase {
    const char* name;
    const char* link;
    bool opens;
};

const LinkCase kLinks[] = {
    {"JavaScript", "javascript:alert(document.cookie)", false},
    {"JavaScriptInCapitals", "JavaScript:alert(1)", false},
    {"Intent", "intent://scan/#Intent;scheme=zxing;package=com.example.other;end", false},
    {"File", "file:///data/data/com.vandoapps.brimble/shared_prefs/settings.xml", false},
    {"Content", "content://com.android.contacts/contacts", false},
    {"Data", "data:text/html,<script>alert(1)</script>", false},
    {"Telephone", "tel:5551234", false},
    {"Sms", "sms:5551234", false},
    {"Mail", "mailto:parent@example.com", false},
    {"Ftp", "ftp://files.example.com/app.apk", false},
    {"BlankBeforeTheScheme", " https://www.example.com/app", false},
    {"LineBreakInside", "https://www.example.com/app\nintent://scan/#Intent;end", false},
    {"Empty", "", false},
    {"NoScheme", "www.example.com/app", false},
    {"Store", "market://details?id=com.test.ok", true},
    {"Web", "https://www.example.com/app", true},
    {"PlainWeb", "http://www.example.com/app", true},
    {"WebInCapitals", "HTTPS://www.example.com/app", true},
};

// GoogleTest finds this overload by its name and argument type. Without it, a failing case would
// be printed as the raw bytes of the struct.
void PrintTo(const LinkCase& c, std::ostream* out) { *out << c.name; }

// The text as a JSON string literal.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    // Unsigned matters here: where plain char is signed, a byte from 0x80 up would be negative,
    // pass the test for control characters below and be escaped wrongly.
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// Each case runs with its own service, folder and captured log, so the counts of dropped lines
// start from zero every time.
class ServedLink : public CrossPromoFixture, public ::testing::WithParamInterface<LinkCase> {
protected:
    void TearDown() override {
        // The game's side is taken down while the service still exists, and the service goes next.
        // The base address is static state that outlives the fixture, so it is replaced last and
        // the next test does not inherit this one's loopback address.
        CrossPromoFixture::TearDown();
        service_.reset();
        VandoHTTPServiceX::setBaseUrlOverride("");
    }

    // Serves one game with `link`, lets the game fetch the document and the icon.
    void fetchGameWithLink(const std::string& link) {
        // The link is joined in between the raw strings because quoted() brings its own quotation
        // marks and escapes. Pasting the link straight into the raw text would break the document
        // for the line break case.
        dir.write("service/config.json",
                  R"({"adPlacementPriorities": [{"adPlacementTag": "at_launch", "adPriorities": )"
                  R"([{"adNetworkName": "ADMOB", "adTypeTag": "Interstitial", "priority": 1}]}], )"
                  R"("crossPromo": {"crossPromoDetails": [{"priority": 1, "gameImpl": )"
                  R"({"gameImplementationName": "Served", "icon": "{service}/icons/served.png", "link": )" +
                      quoted(link) + R"(, "packageName": "com.test.served"}}]}})");
        std::filesystem::create_directories(dir.path() + "service/icons");
        dir.write("service/icons/served.png", encodePng(Image::filled(40, 40, 0, 150, 0, 255), false).value());
        // The document and the icon are on disk before the service starts, and the base address is
        // set before the SDK is initiated, so the first request already goes to loopback.
        service_ = std::make_unique<ReferenceService>(dir.path() + "service", GameSettings::kGameImplementationKey);
        ASSERT_TRUE(service_->running());
        VandoHTTPServiceX::setBaseUrlOverride(service_->baseUrl());
        network_ = 2;
        GameManager::sharedGameManager()->initiateVandoGRPSDK();
        // The fetch needs frames to make progress, so the wait steps the game until the served
        // items exist. The assertion after it gives a fetch that came to nothing a message of its
        // own, instead of a missing icon later on.
        framesUntil([] { return CrossPromoX::sharedCrossPromoX()->getGameItemsFromServer() != nullptr; });
        ASSERT_NE(CrossPromoX::sharedCrossPromoX()->getGameItemsFromServer(), nullptr)
            << "the served game or its icon did not arrive";
    }
    // The one icon of the served game among `root`'s menu items.
    MenuItem* servedIcon(Node* root) {
        // The picture is looked up by the game's implementation name, "Served", and not by the
        // file name in the served address, which is served.png in small letters. The result is
        // null if no item shows it.
        for (MenuItem* item : menuItems(root)) {
            if (endsWith(pictureOf(item), "/Served.png")) return item;
        }
        return nullptr;
    }
    // Counts over the whole test, since nothing clears the captured log between the two taps.
    long droppedLines() const {
        long count = 0;
        for (const std::string& line : streams_.log) count += line == kDropped ? 1 : 0;
        return count;
    }

    // Empty until fetchGameWithLink fills it.
    std::unique_ptr<ReferenceService> service_;
    StreamCapture streams_;
};

// The same link is tried through two separate ways to the host, the promotion scene and the
// banner, so a check made in just one of them would not pass.
TEST_P(ServedLink, OnlyWebAndStoreLinksReachTheHostFromThePromotionAndTheBanner) {
    const LinkCase& c = GetParam();
    fetchGameWithLink(c.link);
    // The list is compared as a whole: an allowed link must arrive once and unchanged, capitals
    // included, and a refused one must leave no call at all.
    const std::vector<std::string> expected = c.opens ? std::vector<std::string>{c.link} : std::vector<std::string>{};

    runScene(CrossPromoX::sharedCrossPromoX()->CPX_showPlayGameSceneFromServer(NextScreen::create()));
    MenuItem* promoted = servedIcon(runningLayer<PlayGameScene>());
    ASSERT_NE(promoted, nullptr);
    // Calls made while fetching and building the scene are forgotten here, so what follows belongs
    // to the tap.
    host->clearCalls();
    tap(centreOf(promoted));
    EXPECT_EQ(openedUrls(), expected);
    EXPECT_EQ(droppedLines(), c.opens ? 0 : 1);

    Scene* scene = Scene::create();
    scene->addChild(NextScreen::create());
    Node* banner = CrossPromoX::sharedCrossPromoX()->CPX_showHouseIconsBannerFromServer();
    ASSERT_NE(banner, nullptr);
    // The banner is added at order 100, above the screen it shares the scene with.
    scene->addChild(banner, 100);
    runScene(scene);
    seconds(0.5);
    MenuItem* bannerIcon = servedIcon(banner);
    ASSERT_NE(bannerIcon, nullptr);
    host->clearCalls();
    tap(centreOf(bannerIcon));
    EXPECT_EQ(openedUrls(), expected);
    // A refused link has now been logged twice, once for each tap, while the host calls were
    // cleared in between and are counted afresh.
    EXPECT_EQ(droppedLines(), c.opens ? 0 : 2);
}

// The second argument turns each row's name into the test's suffix, for example JavaScript, in
// place of a running number.
INSTANTIATE_TEST_SUITE_P(Links, ServedLink, ::testing::ValuesIn(kLinks),
                         [](const ::testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

}  // namespace
