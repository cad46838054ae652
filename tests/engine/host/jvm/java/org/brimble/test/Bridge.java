package org.brimble.test;

/** The native entry points of the test library. */
final class Bridge {
    private Bridge() {}

    /** Calls into Java through the installed host; returns the problems found, one a line. */
    static native String runHostChecks();

    /** A report from a host thread: its work is handed to the engine's main thread. */
    static native void reportFromHost(String text);

    /** The UTF-8 bytes of the last message box's text, in hexadecimal: "54 f0 9f 98 80". */
    static native String lastMessageBoxBytes();

    /** add(a, b) of AdsHandler, called through the host on the calling thread. */
    static native int addThroughHost(int a, int b);

    /** The throwing methods of AdsHandler, called through the host on the calling thread. */
    static native String explodeThroughHost();

    static native int pendingWork();

    /** Runs one engine frame (1/60 s) on the calling thread, the engine's main thread. */
    static native void step();
}
