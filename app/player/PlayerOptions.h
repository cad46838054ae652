// The desktop player's command line. Parsing is pure: arguments in, options or one error
// out (the caller prints it with the usage and exits 2).
#pragma once

#include <optional>
#include <string>
#include <vector>

struct PlayerOptions {
    int width = 768;
    int height = 1024;
    bool offline = false;
    std::optional<double> seconds;  // unset: until the script is done, or a few seconds
    std::string journalPath;
    bool printLog = false;
    std::string scriptPath;
    std::string sceneName;
    std::optional<int> stage;
    std::optional<int> gender;               // 1 boy, 2 girl
    std::string imagesDir;                   // empty: the build's Images folder
    std::string dataDir;                     // empty: a fresh temporary folder, removed at exit
    std::string serviceUrl;                  // empty: the game service's address from the game's settings
    std::optional<unsigned long long> seed;  // unset: the platform's own random source
    std::string failAds;                     // ad networks whose requests fail, "AdMob,Heyzap"
    struct Account {
        std::string email;
        std::optional<std::string> token;  // none: the host answers the token as null
    };
    std::optional<Account> signedIn;     // signed in to Google Play games from the start
    std::vector<std::string> installed;  // packages the host says are installed
    bool story = false;                  // play the whole story by itself
    std::optional<long> monkey;          // that many random touches, drags and back keys
    std::string screenshotDir;           // a PNG per scene change and at the end
    std::vector<double> shotAt;          // and at these virtual times
    bool headless = false;               // no window even with a display
    bool parentalGate = false;           // the parental gate before every way out of the app
    bool children = false;               // the children's audience setting
    bool adReport = false;               // print what the ad waterfall did at the end
    bool frameTimes = false;             // render every frame and print the frame times per scene
    bool fullRedraw = false;             // draw every frame whole, not only what changed
    bool help = false;
};

struct ParsedOptions {
    PlayerOptions options;
    std::string error;  // empty when the arguments were good
};

ParsedOptions parsePlayerOptions(const std::vector<std::string>& args);

// The options and what they do, for --help and usage errors.
const char* playerUsage();
