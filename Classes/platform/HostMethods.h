// The static methods of the host's classes that the game's platform services call (the
// ad networks' are in AdHostMethods, Chartboost's in ChartboostHostMethods): each named
// once here, so the library can check at load that the host has them and the app's keep
// rules can be checked against them (app/jni/HostMethodTable).
#pragma once

#include "engine/host/Host.h"
#include "platform/GameSettings.h"
#include "platform/HostBridge.h"

namespace HostMethods {
constexpr const char* kAds = HostClasses::kAdsHandler;
constexpr const char* kPlay = HostClasses::kGameCenter;
constexpr const char* kText = "(Ljava/lang/String;)V";
constexpr const char* kThreeTexts = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
constexpr const char* kTextAndInt = "(Ljava/lang/String;I)V";

// AdsHandler: rating, network status, screenshots, sharing, notifications, analytics.
constexpr engine::HostMethod kRateApp{kAds, "rateApp", kText};
constexpr engine::HostMethod kAutoRateApp{kAds, "autoRateApp", kText};
constexpr engine::HostMethod kNetworkIsPresent{kAds, "NetworkIsPresent", "()I"};
constexpr engine::HostMethod kSaveScreenshot{kAds, "saveScreenshotToGallery", kText};
constexpr engine::HostMethod kViralShare{kAds, "viralShare", kThreeTexts};
constexpr engine::HostMethod kViralNewsletter{kAds, "viralNewsletter", "()V"};
constexpr engine::HostMethod kSetupNotifications{kAds, "VN_setupLocalNotifications",
                                                 "(Ljava/lang/String;Ljava/lang/String;I)V"};
constexpr engine::HostMethod kPostFacebookStory{kAds, "postFBStory", kText};
constexpr engine::HostMethod kAnalyticsStart{kAds, "GAStartServices", kText};
constexpr engine::HostMethod kAnalyticsScreen{kAds, "GASendScreenMeasure", kText};
constexpr engine::HostMethod kAnalyticsEvent{kAds, "GASendEvent", kThreeTexts};

// The activity's link opener.
constexpr engine::HostMethod kOpenUrl{GameSettings::kHostActivityClass, "openURL", kText};

// GameCenter: Google Play games.
constexpr engine::HostMethod kLogin{kPlay, "login", "()V"};
constexpr engine::HostMethod kSignIn{kPlay, "signIn", "()V"};
constexpr engine::HostMethod kSignOut{kPlay, "signOut", "()V"};
constexpr engine::HostMethod kIsSignedIn{kPlay, "isSignedIn", "()Z"};
constexpr engine::HostMethod kUserEmail{kPlay, "getUserEmailAddress", "()Ljava/lang/String;"};
constexpr engine::HostMethod kUserToken{kPlay, "getUserGPAuthToken", "()Ljava/lang/String;"};
constexpr engine::HostMethod kShowAchievements{kPlay, "showAchievements", "()Z"};
constexpr engine::HostMethod kShowScores{kPlay, "showScores", "()Z"};
constexpr engine::HostMethod kPostAchievement{kPlay, "postAchievement", kTextAndInt};
constexpr engine::HostMethod kPostScore{kPlay, "postScore", kTextAndInt};
constexpr engine::HostMethod kClearAchievements{kPlay, "clearAllAchievements", "()V"};
constexpr engine::HostMethod kClearScores{kPlay, "clearAllScores", "()V"};
constexpr engine::HostMethod kGameInstalled{kPlay, "isApplicationInstalled", "(Ljava/lang/String;)Z"};
}  // namespace HostMethods
