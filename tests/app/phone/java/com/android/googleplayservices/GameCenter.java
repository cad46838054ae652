package com.android.googleplayservices;

import org.brimble.sample.Calls;

/** The host's Google Play games class: this sample is signed out and records each call. */
public final class GameCenter {
    private GameCenter() {}

    public static native void cloudDataReceived(int key, String data);

    public static boolean isSignedIn() {
        Calls.record("isSignedIn");
        return false;
    }
}
