#include "platform/GoogleAnalyticsX.h"

#include <string>

#include "platform/HostBridge.h"

namespace {
std::string text(const char* s) { return s ? std::string(s) : std::string(); }
}  // namespace

void GoogleAnalyticsX::GA_initServices(const char* trackingId) {
    HostBridge::callVoid(HostClasses::kAdsHandler, "GAStartServices", "(Ljava/lang/String;)V", {text(trackingId)});
}

void GoogleAnalyticsX::GA_sendScreenMeasurement(const char* screen) {
    HostBridge::callVoid(HostClasses::kAdsHandler, "GASendScreenMeasure", "(Ljava/lang/String;)V", {text(screen)});
}

void GoogleAnalyticsX::GA_sendEvent(const char* category, const char* action, const char* label) {
    HostBridge::callVoid(HostClasses::kAdsHandler, "GASendEvent",
                         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                         {text(category), text(action), text(label)});
}
