package com.vandoapps.AdNetworks;

import org.brimble.sample.Calls;

/**
 * The host's ad and services class: reports into the library, services the library asks
 * for. This sample has no network (NetworkIsPresent answers 0), no ad SDK and no other
 * app installed, as the desktop player's host answers offline; it records every call.
 */
public final class AdsHandler {
    private AdsHandler() {}

    // Reports to the library, from any thread.
    public static native void signInStatus(int status);
    public static native void checkApplicationInstalled(int flag);
    public static native void rewardUser();
    public static native void showNativeMessageBox(String title, String message);
    public static native void bannerFailedToLoad(int network);
    public static native void bannerLoaded(int network);
    public static native void interstitialFailedToLoad(int network, String placement);

    // Services the library calls.
    public static void GAStartServices(String trackingId) { Calls.record("GAStartServices", trackingId); }
    public static void GASendScreenMeasure(String screen) { Calls.record("GASendScreenMeasure", screen); }
    public static void GASendEvent(String category, String action, String label) {
        Calls.record("GASendEvent", category, action, label);
    }
    public static int NetworkIsPresent() {
        Calls.record("NetworkIsPresent");
        return 0;
    }
    public static boolean isApplicationInstalled(String packageName) {
        Calls.record("isApplicationInstalled", packageName);
        return false;
    }
    public static void adMobInitializeBanner(String id) { Calls.record("adMobInitializeBanner", id); }
    public static void adMobPresentInterstaial() { Calls.record("adMobPresentInterstaial"); }
}
