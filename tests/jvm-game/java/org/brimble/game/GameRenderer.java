package org.brimble.game;

/** The renderer's entry points: surface ready, frames, input, pause and resume. */
public final class GameRenderer {
    private GameRenderer() {}

    public static final int TOUCH_BEGAN = 0;
    public static final int TOUCH_MOVED = 1;
    public static final int TOUCH_ENDED = 2;
    public static final int KEY_BACK = 0;

    public static native void nativeInit(int width, int height);
    public static native void nativeStep();
    public static native void nativeTouch(int phase, int id, float x, float y);
    public static native void nativeKey(int key);
    public static native void nativeOnPause();
    public static native void nativeOnResume();
    public static native int nativePendingWork();
}
