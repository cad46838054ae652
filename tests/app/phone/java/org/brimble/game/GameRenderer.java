package org.brimble.game;

/**
 * The library's renderer: the natives of libbrimble.so that the host's render thread
 * calls, in a phone's order. The surface and frame natives run on the render thread, the
 * thread on which the host's GL context is current; the library takes it as its main
 * thread. Input, pause and resume may come from any thread.
 *
 * <ul>
 *   <li>{@link #nativeConfigure}: before the first nativeInit, the app's files folder (where
 *       the settings and the configuration cache go) and the font labels use when their own
 *       is missing (a system font's path, or a font packed with the game by its name);</li>
 *   <li>{@link #nativeConfigureCertificates}: the folder of certificate authorities that
 *       https trusts, in OpenSSL's hashed layout (null: the device's own store);</li>
 *   <li>{@link #nativeInit}: the surface was created with a new GL context (onSurfaceCreated,
 *       which gives no size: the first time the renderer is made; later, after the context
 *       was lost, the graphics are made again);</li>
 *   <li>{@link #nativeSurfaceChanged}: the surface's size in pixels (the first one launches
 *       the game on a frame of that size);</li>
 *   <li>{@link #nativeStep}: one frame, drawn into the current context when it changed
 *       (true then, and the host presents it; false: nothing was drawn); the game advances
 *       by the time since the frame before, by the frame time given (Choreographer's, in
 *       nanoseconds) or, given 0, by the library's own clock;</li>
 *   <li>{@link #nativeTouch}, {@link #nativeKey}: input, from any thread (the library runs
 *       it at the start of the next frame);</li>
 *   <li>{@link #nativeOnPause}, {@link #nativeSurfaceLost}, {@link #nativeOnResume}: the app
 *       leaves the foreground, its context goes, the app comes back.</li>
 * </ul>
 * The library calls {@code GameHost.finish()} when the player quits the game.
 */
public final class GameRenderer {
    private GameRenderer() {}

    public static final int TOUCH_BEGAN = 0;
    public static final int TOUCH_MOVED = 1;
    public static final int TOUCH_ENDED = 2;
    public static final int TOUCH_CANCELLED = 3;
    public static final int KEY_BACK = 0;
    public static final int KEY_MENU = 1;
    /** One frame of a 60 Hz display. */
    public static final long FRAME_NANOS = 16_666_667L;

    public static native void nativeConfigure(String writableFolder, String fontFile);
    public static native void nativeConfigureCertificates(String folder);
    public static native void nativeInit();
    public static native void nativeSurfaceChanged(int width, int height);
    public static native void nativeSurfaceLost();
    /**
     * frameTimeNanos: when the frame is shown, on the display's clock; 0: the library's clock.
     * True when the frame changed and was drawn (present it); false: nothing was drawn.
     */
    public static native boolean nativeStep(long frameTimeNanos);
    /** x and y in surface pixels from the top-left corner; id tells fingers apart. */
    public static native void nativeTouch(int phase, int id, float x, float y);
    public static native void nativeKey(int key);
    public static native void nativeOnPause();
    public static native void nativeOnResume();
    /** Reports from other threads waiting for the next frame. */
    public static native int nativePendingWork();
}
