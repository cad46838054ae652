package com.vandoapps.AdNetworks;

import org.brimble.sample.Calls;

/** The host's Chartboost bridge: the library starts it and asks it for ads; this sample records each call. */
public final class ChartboostBridge {
    private ChartboostBridge() {}

    public static void setAppId(String id) { Calls.record("setAppId", id); }
    public static void setAppSignature(String signature) { Calls.record("setAppSignature", signature); }
    public static void install() { Calls.record("install"); }
    public static void cacheInterstitial(String location) { Calls.record("cacheInterstitial", location); }
    public static void showInterstitial(String location) { Calls.record("showInterstitial", location); }
    public static void cacheMoreApps() { Calls.record("cacheMoreApps"); }
    public static void showMoreApps() { Calls.record("showMoreApps"); }
}
