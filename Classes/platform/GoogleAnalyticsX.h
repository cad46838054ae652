// Analytics through the host: service start, screens by name, (category, action, label) events.
#pragma once

class GoogleAnalyticsX {
public:
    static void GA_initServices(const char* trackingId);
    static void GA_sendScreenMeasurement(const char* screen);
    static void GA_sendEvent(const char* category, const char* action, const char* label);
};
