#include "platform/PlatformServices.h"

#include <cctype>
#include <cstring>
#include <string>

#include "engine/base/Log.h"
#include "engine/services/HttpClient.h"
#include "platform/GameSettings.h"
#include "platform/HostBridge.h"
#include "platform/HostMethods.h"

namespace {
constexpr int kNetworkAvailable = 2;
std::string text(const char* s) { return s ? std::string(s) : std::string(); }

constexpr const char* kOpenableSchemes[] = {"http", "https", "market"};
}  // namespace

void RateX::rateApp(const char* t) { HostBridge::callVoid(HostMethods::kRateApp, {text(t)}); }
void RateX::autoRateApp(const char* t) { HostBridge::callVoid(HostMethods::kAutoRateApp, {text(t)}); }

int VandoReachabilityX::ReturnNetworkStatus() {
    const int status = HostBridge::callInt(HostMethods::kNetworkIsPresent);
    // The game asks before it sends anything (the service request, the icons of the
    // configuration it read instead): the HTTP client hears the same answer, so an
    // offline device starts no transfer at all, not even a name look-up.
    engine::HttpClient::shared().setNetworkReachable(status == kNetworkAvailable);
    return status;
}

void ScreenshotX::saveScreenshotToGallery(const char* name, int, int) {
    HostBridge::callVoid(HostMethods::kSaveScreenshot, {text(name)});
}

void ViralX::viralShare(const char* first, const char* second, const char* third) {
    HostBridge::callVoid(HostMethods::kViralShare, {text(first), text(second), text(third)});
}

void ViralX::viralNewsletter() { HostBridge::callVoid(HostMethods::kViralNewsletter); }

void VandoNotificationsX::VN_setupLocalNotifications(const char* first, const char* second, int number) {
    HostBridge::callVoid(HostMethods::kSetupNotifications, {text(first), text(second), number});
}

void FacebookX::FB_postWithLatestImage(const char* t) {
    HostBridge::callVoid(HostMethods::kPostFacebookStory, {text(t)});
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
    HostBridge::callVoid(HostMethods::kOpenUrl, {text(url)});
}
