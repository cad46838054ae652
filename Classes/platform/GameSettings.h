// Values this game supplies to its kit: identifiers, keys and addresses. They live here
// and nowhere else; the values are placeholders of the right form, to be replaced by the
// real ones when the app is published.
#pragma once

#include "platform/CrossPromoSettings.h"

struct GameSettings {
    // Analytics property: two capital letters, a hyphen, eight digits, a hyphen, two digits.
    static constexpr const char* kTrackingId = "UA-12345678-01";
    // Identifies this game to the game service: a GUID, 8-4-4-4-12 hexadecimal digits.
    static constexpr const char* kGameImplementationKey = "5f3c2a1e-9b4d-4e7a-8c21-0d6f1b2a3c4e";
    // The game service, scheme and port included, without a trailing slash. The
    // development address is taken only when the service client is put in development mode.
    static constexpr const char* kGameServiceProductionUrl = "https://games.service.example.com";
    static constexpr const char* kGameServiceDevelopmentUrl = "https://games-dev.service.example.com";
    // The host activity whose static openURL(String) opens web and store addresses.
    static constexpr const char* kHostActivityClass = "com/vandoapps/brimble/BrimbleActivity";

    // Privacy notice: the address the panel's link opens, the same address as the notice
    // text shows it, the other brand's address (its notice text), and where parents write to.
    static constexpr const char* kPrivacyPolicyUrl = "https://www.vandoapps.com/privacy-policy";
    static constexpr const char* kPrivacyPolicyDisplayAddress = "www.vandoapps.com/privacy-policy";
    static constexpr const char* kOtherBrandPrivacyAddress = "www.vandokids.com/privacy";
    static constexpr const char* kSupportEmail = "support@vandoapps.com";
    // Whether the parental gate stands in front of every way out of the app (store and
    // game links, more apps, rating, the privacy link, house ads, banner icons). Off, the
    // ways out open at once.
    static constexpr bool kParentalGateBeforeWaysOut = false;
    // Whether the game is listed for children: the ad side is told so before any network
    // starts, only Families-certified networks serve, interstitials are paced (below), the
    // house banner shows one game at a time, the more-games buttons open the kit's own
    // promotion, no account is used and the parental gate stands before every way out.
    static constexpr bool kChildrenAudience = false;
    // The interstitial pacing of a children's audience, in seconds of game time. No
    // interstitial in the first minute, so a child reaches play before any ad; two minutes
    // at least between two, about one per two or three care scenes a young child plays;
    // at most ten a session, which a session of twenty minutes or more meets.
    static constexpr double kChildrenFirstInterstitialSeconds = 60;
    static constexpr double kChildrenInterstitialGapSeconds = 120;
    static constexpr int kChildrenInterstitialsPerSession = 10;

    // Ad networks, each handed unchanged to its bridge.
    // Leadbolt sections: 9 decimal digits, as text.
    static constexpr const char* kLeadboltBannerSectionId = "104738291";
    static constexpr const char* kLeadboltNotificationSectionId = "104738292";
    static constexpr const char* kLeadboltAppWallSectionId = "104738293";
    // InMobi: a 32-hex-digit app id and 9-digit slots (passed as 64-bit integers).
    static constexpr const char* kInMobiAppId = "4f9a1c2e7b3d4a5f8e6c0b1d2a3f4e5c";
    static constexpr long long kInMobiBannerSlotLarge = 123456701;
    static constexpr long long kInMobiBannerSlotMedium = 123456702;
    static constexpr long long kInMobiBannerSlotSmall = 123456703;
    static constexpr long long kInMobiInterstitialSlot = 123456704;
    // PlayHaven: token and secret, 32 hexadecimal digits each.
    static constexpr const char* kPlayHavenToken = "0a1b2c3d4e5f60718293a4b5c6d7e8f9";
    static constexpr const char* kPlayHavenSecret = "f9e8d7c6b5a4938271605f4e3d2c1b0a";
    // Heyzap: a 9-digit number.
    static constexpr int kHeyzapId = 987654321;
    // Chartboost: a 24-hex-digit app id and a 40-hex-digit signature.
    static constexpr const char* kChartboostAppId = "5a1b2c3d4e5f6a7b8c9d0e1f";
    static constexpr const char* kChartboostAppSignature = "0123456789abcdef0123456789abcdef01234567";
    // AdColony app id and AdMob banner unit: 15 hexadecimal digits each.
    static constexpr const char* kAdColonyAppId = "a1b2c3d4e5f6a7b";
    static constexpr const char* kAdMobBannerUnitId = "0f1e2d3c4b5a697";
    // Vungle: 16 hexadecimal digits.
    static constexpr const char* kVungleAppId = "1a2b3c4d5e6f7a8b";
    // The host's Chartboost bridge class.
    static constexpr const char* kChartboostBridgeClass = "com/vandoapps/AdNetworks/ChartboostBridge";
};
