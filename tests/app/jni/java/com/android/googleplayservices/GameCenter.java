package com.android.googleplayservices;

/** The host's Google Play games class: signed in, and its cloud report. */
public final class GameCenter {
    private GameCenter() {}

    public static native void cloudDataReceived(int key, String data);

    public static boolean isSignedIn() { return true; }

    public static String getUserEmailAddress() { return null; }

    public static String getUserGPAuthToken() { return null; }
}
