package org.brimble.game;

/**
 * The library's renderer: the natives of libbrimble.so that the host's render thread
 * calls, in a phone's order. Every one of them runs on the render thread, the thread on
 * which the host's GL context is current; the library takes it as its main thread.
 *
 * <ul>
 *   <li>{@link #nativeConfigure}: before the first nativeInit, the app's files folder (where
 *       the settings and the configuration cache go) and the font labels use when their own
 *       is missing (a system font's path, or a font packed with the game by its name);</li>
 *   <li>{@link #nativeInit}: the surface was created with a new GL context (the first
 *       start; later, after the context was lost, the graphics are made again);</li>
 *   <li>{@link #nativeSurfaceChanged}: the surface's size in pixels;</li>
 *   <li>{@link #nativeStep}: one frame (1/60 s of game time), drawn into the current context
 *       when it changed: true then, and the host presents it; false, nothing was drawn;</li>
 *   <li>{@link #nativeTouch}, {@link #nativeKey}: input, queued to the render thread;</li>
 *   <li>{@link #nativeOnPause}, {@link #nativeSurfaceLost}, {@link #nativeOnResume}: the app
 *       leaves the foreground, its context goes, the app comes back.</li>
 * </ul>
 */
public final class GameRenderer {
    private GameRenderer() {}

    public static final int TOUCH_BEGAN = 0;
    public static final int TOUCH_MOVED = 1;
    public static final int TOUCH_ENDED = 2;
    public static final int TOUCH_CANCELLED = 3;
    public static final int KEY_BACK = 0;
    public static final int KEY_MENU = 1;

    public static native void nativeConfigure(String writableFolder, String fontFile);
    public static native void nativeInit(int width, int height);
    public static native void nativeSurfaceChanged(int width, int height);
    public static native void nativeSurfaceLost();
    public static native boolean nativeStep();
    /** x and y in surface pixels from the top-left corner; id tells fingers apart. */
    public static native void nativeTouch(int phase, int id, float x, float y);
    public static native void nativeKey(int key);
    public static native void nativeOnPause();
    public static native void nativeOnResume();
    /** Reports from other threads waiting for the next frame. */
    public static native int nativePendingWork();
}
