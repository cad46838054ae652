/*
 * Gathers the descriptions of the host's static Java methods into one list, which is built on
 * first use and then shared for the life of the process. Most entries are constants declared
 * beside the code that makes the calls, so a changed signature there reaches the table by itself.
 * The overloads without a location are derived here, and the audio methods are appended from their
 * own list.
 */
#include "HostMethodTable.h"

#include "PhoneSurface.h"

#include "ads/AdNetworkBridges.h"
#include "ads/ChartboostX.h"
#include "engine/host/HostAudio.h"
#include "engine/host/HostLog.h"
#include "engine/host/HostMessageBox.h"
#include "engine/host/HostResources.h"
#include "platform/HostMethods.h"

namespace {

// A null location calls the bridge's method of the same name without its argument.
engine::HostMethod withoutArgument(const engine::HostMethod& method) {
    // Class and name come from the full entry, so the two overloads cannot drift apart; just the
    // signature changes. JNI looks a method up by name and signature together, so each overload
    // needs its own entry.
    return {method.classPath, method.name, AdHostMethods::kNoArgs};
}

// The three using directives let the constants appear unqualified; a name declared in two of these
// namespaces would be ambiguous once it is listed here.
std::vector<engine::HostMethod> collect() {
    using namespace HostMethods;
    using namespace AdHostMethods;
    using namespace ChartboostHostMethods;
    // An entry left out still compiles, and the load-time check then has nothing to look up for
    // it. The resource reader's entry is put together from three separate constants, in the order
    // class, name, signature.
    std::vector<engine::HostMethod> all = {
        kRateApp,
        kAutoRateApp,
        kNetworkIsPresent,
        kSaveScreenshot,
        kViralShare,
        kViralNewsletter,
        kSetupNotifications,
        kPostFacebookStory,
        kAnalyticsStart,
        kAnalyticsScreen,
        kAnalyticsEvent,
        kAdColonyInitialize,
        kAdColonyPlayVideo,
        kAdMobInitInterstitial,
        kAdMobPresentInterstitial,
        kAdMobInitBanner,
        kAdMobHideBanner,
        kAirpushSmartAds,
        kAirpushAllAds,
        kAppNextInitInterstitial,
        kAppNextShowInterstitial,
        kFlurryStartSession,
        kFlurryLogEvent,
        kFlurryInitializeAds,
        kFlurryFetchAds,
        kFlurryDisplayAds,
        kFlurryRemoveAds,
        kHeyzapInitInterstitial,
        kHeyzapShowInterstitial,
        kHeyzapInitIncentive,
        kHeyzapShowIncentive,
        kInMobiInitInterstitial,
        kInMobiShowInterstitial,
        kInMobiRefreshInterstitial,
        kInMobiInitBanner,
        kLeadboltStart,
        kLeadboltStartPush,
        kLeadboltPausePush,
        kLeadboltStartAppWall,
        kLeadboltHideBanner,
        kMobileCoreStickeez,
        kMobileCoreInterstitial,
        kPlayHavenInitInterstitial,
        kPlayHavenShowInterstitial,
        kStartAppInitInterstitial,
        kStartAppShowInterstitial,
        kVungleInitialize,
        kVungleStop,
        kVunglePlay,
        kVunglePlayIncentive,
        kIsApplicationInstalled,
        kOpenUrl,
        kLogin,
        kSignIn,
        kSignOut,
        kIsSignedIn,
        kUserEmail,
        kUserToken,
        kShowAchievements,
        kShowScores,
        kPostAchievement,
        kPostScore,
        kClearAchievements,
        kClearScores,
        kGameInstalled,
        kSetAppId,
        kSetAppSignature,
        kInstall,
        kCacheInterstitial,
        withoutArgument(kCacheInterstitial),
        kShowInterstitial,
        withoutArgument(kShowInterstitial),
        kCacheMoreApps,
        kShowMoreApps,
        engine::HostMessageBox::kShowMethod,
        engine::HostLog::kLogMethod,
        PhoneSurface::kFinishMethod,
        {engine::HostResources::kResourcesClass, engine::HostResources::kReadMethod,
         engine::HostResources::kReadSignature},
    };
    // HostAudio supplies its methods as a list, so one added there needs no edit here. Nothing
    // removes duplicates.
    for (const engine::HostMethod& method : engine::HostAudio::methods()) all.push_back(method);
    return all;
}

}  // namespace

const std::vector<engine::HostMethod>& HostMethodTable::all() {
    // Initialising a function-local static is thread-safe, and the vector is never changed
    // afterwards, so the returned reference stays valid for later callers.
    static const std::vector<engine::HostMethod> methods = collect();
    return methods;
}
