package org.brimble.game;

import org.brimble.sample.Calls;

/**
 * The library's dialogs and log. showMessageBox comes on the render thread; a phone's host
 * shows an alert dialog on its UI thread. log comes from any thread the library runs
 * (the render thread, its download thread) with Android's log priorities: 4 for log
 * lines, 6 for error lines, as android.util.Log.println takes them. finish comes on the
 * render thread when the player quits, after every sound was stopped.
 */
public final class GameHost {
    private GameHost() {}

    public static final int INFO = 4;
    public static final int ERROR = 6;

    public static void showMessageBox(String title, String text) { Calls.record("showMessageBox", title, text); }

    public static void log(int priority, String line) { Calls.record("log", priority, line); }

    /** The player quit the game: a phone's host finishes its activity. */
    public static void finish() { Calls.record("finish"); }
}
