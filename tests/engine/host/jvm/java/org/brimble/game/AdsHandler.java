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

    /** The code points of the text as Java sees them, in hexadecimal: "63 1f600". */
    public static String codePoints(String text) {
        StringBuilder out = new StringBuilder();
        text.codePoints().forEach(c -> out.append(out.length() == 0 ? "" : " ").append(Integer.toHexString(c)));
        return out.toString();
    }

    public static boolean isSmilePackage(String name) { return name.equals("com.example.smile\uD83D\uDE00"); }

    public static String emojiTitle() { return "Title \uD83D\uDE00"; }

    /** An unpaired high surrogate, then an unpaired low one. */
    public static String brokenText() { return "x\uD800y\uDC00"; }

    /** `length` bytes counting up from 0, as a resource's bytes. */
    public static byte[] bytes(int length) {
        byte[] out = new byte[length];
        for (int i = 0; i < length; i++) out[i] = (byte) i;
        return out;
    }

    public static byte[] nullBytes() { return null; }

    public static byte[] explodeBytes() { throw new java.io.UncheckedIOException(new java.io.IOException("host failure")); }

    public static int explode() { throw new IllegalStateException("host failure"); }

    public static void explodeVoid() { throw new UnsupportedOperationException("host failure"); }

    public static boolean explodeBool() { throw new IllegalArgumentException("host failure"); }

    public static String explodeText() { throw new ArithmeticException("host failure"); }

    public static synchronized void onMainThread(String text) {
        received.add(text + "@" + Thread.currentThread().getName());
    }
}
