package org.brimble.test;

/** The native entry points of the test library. */
final class Bridge {
    private Bridge() {}

    /** Calls into Java through the installed host; returns the problems found, one a line. */
    static native String runHostChecks();

    /** A report from a host thread: its work is handed to the engine's main thread. */
    static native void reportFromHost(String text);

    static native int pendingWork();

    /** Runs one engine frame (1/60 s) on the calling thread, the engine's main thread. */
    static native void step();
}
