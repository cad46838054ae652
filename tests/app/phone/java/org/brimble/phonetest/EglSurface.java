package org.brimble.phonetest;

import org.brimble.sample.Surface;

/**
 * The test's stand-in for a phone's GL surface: an offscreen OpenGL ES 2 context made with
 * EGL on Mesa (libbrimble_egl_surface.so), current on the thread that creates it, and the
 * pixels it shows read back.
 */
public final class EglSurface implements Surface {
    @Override
    public boolean create(int width, int height) { return nativeCreate(width, height); }

    @Override
    public void destroy() { nativeDestroy(); }

    /** The lower-left width x height pixels, RGBA bytes, rows from the top. */
    public static byte[] readPixels(int width, int height) { return nativeReadPixels(width, height); }

    private static native boolean nativeCreate(int width, int height);
    private static native void nativeDestroy();
    private static native byte[] nativeReadPixels(int width, int height);
}
