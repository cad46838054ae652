// The small host services: rating, network status, screenshots, sharing, notifications,
// and opening links. Each operation is one host call; none keeps state.
#pragma once

class RateX {
public:
    static void rateApp(const char* text);
    static void autoRateApp(const char* text);
};

class VandoReachabilityX {
public:
    // The host's status code: 2 means a network connection is available.
    static int ReturnNetworkStatus();
};

class ScreenshotX {
public:
    // Width and height are the caller's; the host takes only the name.
    static void saveScreenshotToGallery(const char* name, int width, int height);
};

class ViralX {
public:
    static void viralShare(const char* first, const char* second, const char* third);
    static void viralNewsletter();
};

class VandoNotificationsX {
public:
    static void VN_setupLocalNotifications(const char* first, const char* second, int number);
};

class FacebookX {
public:
    static void FB_postWithLatestImage(const char* text);
};

class HostActivity {
public:
    // Opens a web or store address.
    static void openURL(const char* url);
};
