package org.brimble.sample;

/**
 * Where the render thread's GL context comes from. On a phone the GL surface view makes it
 * with EGL on the window's surface; the test makes it offscreen.
 */
public interface Surface {
    /** Makes a GL ES 2 context of width x height pixels current on the calling thread. */
    boolean create(int width, int height);

    /** Takes the context away, and everything in it. */
    void destroy();
}
