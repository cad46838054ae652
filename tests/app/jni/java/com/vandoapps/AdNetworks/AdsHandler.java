package com.vandoapps.AdNetworks;

import java.util.ArrayList;
import java.util.List;

/** The host's ad and services class, as the library sees it: reports in, services out. */
public final class AdsHandler {
    private AdsHandler() {}

    /** "method(args)@thread" for every call the library made. */
    public static final List<String> calls = new ArrayList<>();

    private static synchronized void record(String call) {
        calls.add(call + "@" + Thread.currentThread().getName());
    }

    public static synchronized List<String> snapshot() { return new ArrayList<>(calls); }

    // Reports to the library.
    public static native void signInStatus(int status);
    public static native void checkApplicationInstalled(int flag);
    public static native void rewardUser();
    public static native void showNativeMessageBox(String title, String message);
    public static native void bannerFailedToLoad(int network);
    public static native void bannerLoaded(int network);
    public static native void interstitialFailedToLoad(int network, String placement);

    // Services the library calls, with the signatures it looks up.
    public static void GAStartServices(String trackingId) { record("GAStartServices(" + trackingId + ")"); }
    public static void GASendScreenMeasure(String screen) { record("GASendScreenMeasure(" + screen + ")"); }
    public static void GASendEvent(String category, String action, String label) {
        record("GASendEvent(" + category + "," + action + "," + label + ")");
    }
    public static int NetworkIsPresent() {
        record("NetworkIsPresent()");
        return 0;
    }
    public static void saveScreenshotToGallery(String name) { record("saveScreenshotToGallery(" + name + ")"); }
    public static void rateApp(String text) { record("rateApp(" + text + ")"); }
    public static void initHZInterstitial(String tag, int id) { record("initHZInterstitial(" + tag + ")"); }
}
