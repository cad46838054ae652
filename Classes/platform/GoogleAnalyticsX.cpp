/*
 * Turns C strings into host arguments and sends each report through HostBridge without returning a
 * result.
 */
#include "platform/GoogleAnalyticsX.h"

#include <string>

#include "platform/HostBridge.h"
#include "platform/HostMethods.h"

namespace {
// Null becomes an empty text, so a caller may leave out a label.
std::string text(const char* s) { return s ? std::string(s) : std::string(); }
}  // namespace

void GoogleAnalyticsX::GA_initServices(const char* trackingId) {
    HostBridge::callVoid(HostMethods::kAnalyticsStart, {text(trackingId)});
}

void GoogleAnalyticsX::GA_sendScreenMeasurement(const char* screen) {
    HostBridge::callVoid(HostMethods::kAnalyticsScreen, {text(screen)});
}

// The three texts share one type, so only their order tells them apart.
void GoogleAnalyticsX::GA_sendEvent(const char* category, const char* action, const char* label) {
    HostBridge::callVoid(HostMethods::kAnalyticsEvent, {text(category), text(action), text(label)});
}
