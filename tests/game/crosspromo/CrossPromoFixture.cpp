/*
 * Scripts the host side of the promotion tests and drives their frames and touches. SetUp
 * registers host answers that read the fixture's fields at the moment of each call, so a test can
 * change network, sign-in or installed games while a screen is running. The game lists point at
 * real PNG files under the writable directory, and the event reader filters what the host
 * recorded. TearDown drains the HTTP requests before it resets the director.
 */
#include "CrossPromoFixture.h"

#include <chrono>
#include <thread>

#include "engine/common/Texture.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/ScrollView.h"
#include "engine/services/FileUtils.h"
#include "engine/services/HttpClient.h"
#include "engine/services/ImageCodec.h"
#include "engine/services/SettingsStore.h"
#include "platform/GameSettings.h"
#include "service/CrossPromo.h"

namespace {
constexpr const char* kAds = "com/vandoapps/AdNetworks/AdsHandler";
constexpr const char* kGameCenter = "com/android/googleplayservices/GameCenter";
}  // namespace

void CrossPromoFixture::SetUp() {
    SceneFixture::SetUp();
    writable_ = dir.path() + "writable/";
    engine::FileUtils::shared().setWritablePath(writable_);
    host->setIntHandler(kAds, "NetworkIsPresent", "()I", [this](const engine::HostArgs&) { return network_; });
    host->setBoolHandler(kGameCenter, "isSignedIn", "()Z", [this](const engine::HostArgs&) { return signedIn_; });
    host->setBoolHandler(kAds, "isApplicationInstalled", "(Ljava/lang/String;)Z", [this](const engine::HostArgs& args) {
        // A call without arguments counts as not installed; otherwise the first argument must hold
        // a string.
        return !args.empty() && installed_.count(std::get<std::string>(args[0])) > 0;
    });
    host->setVoidHandler(GameSettings::kHostActivityClass, "openURL", "(Ljava/lang/String;)V",
                         [](const engine::HostArgs&) {});
    host->setVoidHandler(kAds, "GASendEvent", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                         [](const engine::HostArgs&) {});
}

void CrossPromoFixture::TearDown() {
    // Requests are waited for while the director still stands. The wait is bounded, so a request
    // that never ends cannot hang the run.
    framesUntil([] { return engine::HttpClient::shared().pendingCount() == 0; });
    engine::Director::shared().reset();
    SceneFixture::TearDown();
}

void CrossPromoFixture::waitFrame() {
    frames(1);
    // Frames alone would pass far faster than a socket can answer; 4000 rounds of at least 5 ms
    // give the 20 s of framesUntil.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

std::vector<engine::MenuItem*> CrossPromoFixture::menuItems(engine::Node* root) {
    std::vector<engine::MenuItem*> items;
    for (engine::MenuItem* item : findAll<engine::MenuItem>(root)) {
        bool visible = true;
        // Climbs from the item up to and including `root`. One hidden ancestor drops the item,
        // while nodes above `root` have no say.
        for (const engine::Node* n = item; n && visible; n = n == root ? nullptr : n->getParent())
            visible = n->isVisible();
        if (visible) items.push_back(item);
    }
    return items;
}

std::string CrossPromoFixture::pictureOf(engine::MenuItem* item) {
    auto* sprite = dynamic_cast<engine::MenuItemSprite*>(item);
    return sprite ? SceneProbe::pictureOf(sprite->getNormalImage()) : std::string();
}

std::string CrossPromoFixture::iconPath(int n) const { return writable_ + "G" + std::to_string(n) + ".png"; }

engine::Array* CrossPromoFixture::gamesWithIcons(int count) {
    engine::Array* games = engine::Array::create();
    for (int n = 1; n <= count; ++n) {
        const auto png = engine::encodePng(engine::Image::filled(60, 60, 10 * n, 100, 200, 255), false).value();
        dir.write("writable/G" + std::to_string(n) + ".png", png);
        const std::string package = "com.test.g" + std::to_string(n);
        // The package is used twice, in the store link and as the last argument, so tests can
        // derive either from the game's number.
        games->addObject(CrossPromo::create(n, ("Game " + std::to_string(n)).c_str(), "http://127.0.0.1:1/icon.png",
                                            iconPath(n).c_str(), ("market://details?id=" + package).c_str(), "",
                                            package.c_str()));
    }
    return games;
}

std::vector<std::vector<std::string>> CrossPromoFixture::analyticsEvents() const {
    std::vector<std::vector<std::string>> events;
    for (const auto& call : host->callsTo(kAds, "GASendEvent")) {
        std::vector<std::string> event;
        for (const auto& arg : call.args) event.push_back(std::get<std::string>(arg));
        if (!event.empty() && event[0] == "CrossPromoX") events.push_back(event);
    }
    return events;
}

void CrossPromoFixture::revealAndTap(engine::MenuItem* item) {
    const engine::ScrollView* view = nullptr;
    // Finds the nearest enclosing scroll view. With none, the item is tapped where it stands.
    for (engine::Node* n = item->getParent(); n && !view; n = n->getParent()) {
        view = dynamic_cast<engine::ScrollView*>(n);
    }
    if (view && !view->viewRectInWorld().containsPoint(centreOf(item))) {
        const engine::Rect shown = view->viewRectInWorld();
        // Start beside the row's icons (a drag that starts on an item is that item's tap).
        const engine::Vec2 start(shown.midX(), shown.minY() + 2);
        // Signed distance that brings the item to the middle: an item at x 900 with the middle at
        // 384 gives -516, so the finger moves left by 25.8 in each of the 20 steps.
        const float distance = shown.midX() - centreOf(item).x;
        touchDown(start);
        const int steps = 20;
        for (int i = 1; i <= steps; ++i) {
            touchMove(engine::Vec2(start.x + distance * static_cast<float>(i) / steps, start.y));
            frames(1);
        }
        touchUp(engine::Vec2(start.x + distance, start.y));
        // Lets the row come to rest, because the tap below reads the item's centre anew.
        frames(30);
    }
    tap(centreOf(item));
}
