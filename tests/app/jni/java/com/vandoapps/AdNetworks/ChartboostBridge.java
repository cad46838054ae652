package com.vandoapps.AdNetworks;

/** The host's Chartboost bridge: the library starts and asks Chartboost, which asks back. */
public final class ChartboostBridge {
    private ChartboostBridge() {}

    // Questions and reports to the library.
    public static native boolean shouldRequestInterstitial(String location);
    public static native boolean shouldDisplayInterstitial(String location);
    public static native void didCacheInterstitial(String location);
    public static native boolean shouldRequestMoreApps();
    public static native void didClickMoreApps();

    // What the library calls.
    public static void setAppId(String id) {}
    public static void setAppSignature(String signature) {}
    public static void install() {}
    public static void cacheInterstitial(String location) {}
    public static void showInterstitial(String location) {}
    public static void cacheMoreApps() {}
    public static void showMoreApps() {}
}
