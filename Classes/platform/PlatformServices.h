// The small host services: rating, network status, screenshots, sharing, notifications,
// and opening links. Each operation is one host call; none keeps state.
//
// Links reach the host only with the schemes a children's app may open: web pages
// (http, https) and the store (market). Store links come from the game service, so a
// served document could otherwise make the host run script, start another app's
// component or open a local file; any other link is dropped with a log line.
#pragma once

class RateX {
public:
    static void rateApp(const char* text);
    static void autoRateApp(const char* text);
};

class VandoReachabilityX {
public:
    // The host's status code: 2 means a network connection is available. The HTTP client
    // is told the answer: with any other status its transfers fail at once.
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
    // Opens a web or store address; any other link is dropped (see isOpenableLink).
    static void openURL(const char* url);
    // True for an http:, https: or market: link (the scheme in any case), from its first
    // character on, with no control character anywhere in it.
    static bool isOpenableLink(const char* url);
};
