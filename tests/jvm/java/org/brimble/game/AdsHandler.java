package org.brimble.game;

import java.util.ArrayList;
import java.util.List;

/** A host class as the library expects it: static methods the native side calls. */
public final class AdsHandler {
    private AdsHandler() {}

    private static String lastRecord = "";
    /** "text@thread" for every call of onMainThread. */
    public static final List<String> received = new ArrayList<>();

    public static String greet(String name) { return "hello " + name; }

    public static int add(int a, int b) { return a + b; }

    public static boolean isReady() { return true; }

    public static boolean isNotReady() { return false; }

    public static void record(String text, int number, long big) { lastRecord = text + " " + number + " " + big; }

    public static String lastRecord() { return lastRecord; }

    public static String nullText() { return null; }

    public static int explode() { throw new IllegalStateException("host failure"); }

    public static synchronized void onMainThread(String text) {
        received.add(text + "@" + Thread.currentThread().getName());
    }
}
