#include "platform/PlatformServices.h"

#include <string>

#include "platform/GameSettings.h"
#include "platform/HostBridge.h"

namespace {
constexpr const char* kAds = HostClasses::kAdsHandler;
constexpr const char* kOneText = "(Ljava/lang/String;)V";
std::string text(const char* s) { return s ? std::string(s) : std::string(); }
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

void FacebookX::FB_postWithLatestImage(const char* t) { HostBridge::callVoid(kAds, "postFBStory", kOneText, {text(t)}); }

void HostActivity::openURL(const char* url) {
    HostBridge::callVoid(GameSettings::kHostActivityClass, "openURL", kOneText, {text(url)});
}
