// Native methods of the host's Chartboost bridge class
// (com.vandoapps.AdNetworks.ChartboostBridge, the class GameSettings names). They run on
// the host's thread: locations are copied before the Java strings go, and nothing here
// touches engine objects.
#include <jni.h>

#include <string>

#include "ads/ChartboostX.h"
#include "engine/host/JavaText.h"

namespace {

// A null location reads as empty.
std::string copy(JNIEnv* env, jstring value) { return engine::copyJavaString(env, value).value_or(""); }

// Maps to the JNI constants explicitly, so the natives below hand Java exactly JNI_TRUE or
// JNI_FALSE.
jboolean answer(bool value) { return value ? JNI_TRUE : JNI_FALSE; }

}  // namespace

// The JVM can find a native by its exported symbol, so CB_NATIVE(didClickMoreApps) must become
// Java_com_vandoapps_AdNetworks_ChartboostBridge_didClickMoreApps. Renaming the Java package,
// class or method without changing the name here still compiles, but the lookup then fails at run
// time.
#define CB_NATIVE(name) Java_com_vandoapps_AdNetworks_ChartboostBridge_##name

extern "C" {

// The Java caller waits for this return value, so the question goes straight to ChartboostX on the
// calling thread instead of through the main-thread queue.
JNIEXPORT jboolean JNICALL CB_NATIVE(shouldRequestInterstitial)(JNIEnv* env, jclass, jstring location) {
    return answer(ChartboostX::shouldRequestInterstitial(copy(env, location)));
}
JNIEXPORT jboolean JNICALL CB_NATIVE(shouldDisplayInterstitial)(JNIEnv* env, jclass, jstring location) {
    return answer(ChartboostX::shouldDisplayInterstitial(copy(env, location)));
}
// The interstitial reports share one ChartboostX function and differ in the Report value, so a
// value paired with the wrong native would still compile and report the wrong event.
JNIEXPORT void JNICALL CB_NATIVE(didCacheInterstitial)(JNIEnv* env, jclass, jstring location) {
    ChartboostX::interstitialReport(ChartboostX::Report::Cache, copy(env, location));
}
JNIEXPORT void JNICALL CB_NATIVE(didFailToLoadInterstitial)(JNIEnv* env, jclass, jstring location) {
    ChartboostX::interstitialReport(ChartboostX::Report::FailToLoad, copy(env, location));
}
JNIEXPORT void JNICALL CB_NATIVE(didDismissInterstitial)(JNIEnv* env, jclass, jstring location) {
    ChartboostX::interstitialReport(ChartboostX::Report::Dismiss, copy(env, location));
}
JNIEXPORT void JNICALL CB_NATIVE(didCloseInterstitial)(JNIEnv* env, jclass, jstring location) {
    ChartboostX::interstitialReport(ChartboostX::Report::Close, copy(env, location));
}
JNIEXPORT void JNICALL CB_NATIVE(didClickInterstitial)(JNIEnv* env, jclass, jstring location) {
    ChartboostX::interstitialReport(ChartboostX::Report::Click, copy(env, location));
}

// The more-apps questions carry no location, so there is no Java string to copy and the
// environment goes unused.
JNIEXPORT jboolean JNICALL CB_NATIVE(shouldDisplayLoadingViewForMoreApps)(JNIEnv*, jclass) {
    return answer(ChartboostX::shouldDisplayLoadingViewForMoreApps());
}
JNIEXPORT jboolean JNICALL CB_NATIVE(shouldRequestMoreApps)(JNIEnv*, jclass) {
    return answer(ChartboostX::shouldRequestMoreApps());
}
JNIEXPORT jboolean JNICALL CB_NATIVE(shouldDisplayMoreApps)(JNIEnv*, jclass) {
    return answer(ChartboostX::shouldDisplayMoreApps());
}
// These pass the same Report values as the interstitial natives; calling moreAppsReport is what
// tells the two kinds apart.
JNIEXPORT void JNICALL CB_NATIVE(didFailToLoadMoreApps)(JNIEnv*, jclass) {
    ChartboostX::moreAppsReport(ChartboostX::Report::FailToLoad);
}
JNIEXPORT void JNICALL CB_NATIVE(didDismissMoreApps)(JNIEnv*, jclass) {
    ChartboostX::moreAppsReport(ChartboostX::Report::Dismiss);
}
JNIEXPORT void JNICALL CB_NATIVE(didCloseMoreApps)(JNIEnv*, jclass) {
    ChartboostX::moreAppsReport(ChartboostX::Report::Close);
}
JNIEXPORT void JNICALL CB_NATIVE(didClickMoreApps)(JNIEnv*, jclass) {
    ChartboostX::moreAppsReport(ChartboostX::Report::Click);
}

}  // extern "C"
