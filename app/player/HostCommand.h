// What the Java host can say or change, as the player's `host` script lines and options
// describe it: its reports into the library (the native entry points of AdsHandler,
// GameCenter and the Chartboost bridge) and the answers it gives to the library's calls
// (the network status, the Google Play sign-in with its e-mail and token, which packages
// are installed). Text in, one command out; nothing is played here.
//
// A line is the words after "host", as the script reader splits them (a word in double
// quotes may hold blanks). Networks are given by id (8) or by name (AdMob, "House Ads").
// Error texts never repeat an e-mail address or a token.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct HostCommand {
    enum class Verb {
        // Reports
        SignIn,              // the account signs in: answers change, then signInStatus(0)
        SignInFailed,        // signInStatus(1)
        SignInSuspended,     // signInStatus(2)
        InstalledCheck,      // checkApplicationInstalled(number)
        Reward,              // rewardUser()
        MessageBox,          // showNativeMessageBox(text, second)
        BannerFailed,        // bannerFailedToLoad(number)
        BannerLoaded,        // bannerLoaded(number)
        InterstitialFailed,  // interstitialFailedToLoad(number, text)
        Cloud,               // GameCenter cloudDataReceived(number, text)
        Chartboost,          // the Chartboost bridge's interstitial callback `text` at location `second`
        ChartboostMoreApps,  // the Chartboost bridge's more-apps callback `text`
        // Answers
        SignOut,      // isSignedIn answers false from now on
        Installed,    // isApplicationInstalled(text) answers true from now on
        Uninstalled,  // and false
        Network,      // NetworkIsPresent answers `number` from now on
    };
    Verb verb = Verb::Reward;
    int number = 0;
    std::string text;
    std::optional<std::string> second;  // SignIn: the token (none: the host answers null)
};

// Empty when `words` (without the leading "host") make a command.
std::string parseHostCommand(const std::vector<std::string>& words, HostCommand& command);

// The command as a script line ("host banner-loaded 8"), words quoted where they need it;
// it reads back to the same command.
std::string hostCommandLine(const HostCommand& command);
