#include "platform/PlatformServices.h"

#include <cctype>
#include <cstring>
#include <string>

#include "engine/base/Log.h"
#include "platform/GameSettings.h"
#include "platform/HostBridge.h"

namespace {
constexpr const char* kAds = HostClasses::kAdsHandler;
constexpr const char* kOneText = "(Ljava/lang/String;)V";
std::string text(const char* s) { return s ? std::string(s) : std::string(); }

constexpr const char* kOpenableSchemes[] = {"http", "https", "market"};
}  // namespace

void RateX::rateApp(const char* t) { HostBridge::callVoid(kAds, "rateApp", kOneText, {text(t)}); }
void RateX::autoRateApp(const char* t) { HostBridge::callVoid(kAds, "autoRateApp", kOneText, {text(t)}); }

int VandoReachabilityX::ReturnNetworkStatus() { return HostBridge::callInt(kAds, "NetworkIsPresent", "()I"); }

void ScreenshotX::saveScreenshotToGallery(const char* name, int, int) {
    HostBridge::callVoid(kAds, "saveScreenshotToGallery", kOneText, {text(name)});
}

void ViralX::viralShare(const char* first, const char* second, const char* third) {
    HostBridge::callVoid(kAds, "viralShare", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                         {text(first), text(second), text(third)});
}

void ViralX::viralNewsletter() { HostBridge::callVoid(kAds, "viralNewsletter", "()V"); }

void VandoNotificationsX::VN_setupLocalNotifications(const char* first, const char* second, int number) {
    HostBridge::callVoid(kAds, "VN_setupLocalNotifications", "(Ljava/lang/String;Ljava/lang/String;I)V",
                         {text(first), text(second), number});
}

void FacebookX::FB_postWithLatestImage(const char* t) {
    HostBridge::callVoid(kAds, "postFBStory", kOneText, {text(t)});
}

bool HostActivity::isOpenableLink(const char* url) {
    if (!url) return false;
    const char* colon = std::strchr(url, ':');
    if (!colon) return false;
    // Hosts disagree about where a link with a control character in it starts or ends,
    // so none may hold one. The scheme must start the link: a blank before it fails the
    // letters-only test below (the publisher search keeps its space in the query).
    for (const char* c = url; *c; ++c) {
        if (std::iscntrl(static_cast<unsigned char>(*c))) return false;
    }
    std::string scheme(url, colon);
    for (char& c : scheme) {
        if (!std::isalpha(static_cast<unsigned char>(c))) return false;
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    for (const char* allowed : kOpenableSchemes) {
        if (scheme == allowed) return true;
    }
    return false;
}

void HostActivity::openURL(const char* url) {
    if (!isOpenableLink(url)) {
        engine::logLine("openURL: dropped a link that is not http, https or market");
        return;
    }
    HostBridge::callVoid(GameSettings::kHostActivityClass, "openURL", kOneText, {text(url)});
}
