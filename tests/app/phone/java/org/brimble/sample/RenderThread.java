package org.brimble.sample;

import java.util.concurrent.Callable;
import java.util.concurrent.ExecutionException;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import org.brimble.game.GameRenderer;

/**
 * The sample host's render thread, as a phone's GL surface view runs its renderer: one
 * thread that owns the GL context and makes every call into the library's renderer.
 * Input from other threads is queued to it and runs before the next frame. Each method
 * here hands its work to the render thread and waits for it.
 */
public final class RenderThread {
    public static final String NAME = "render-thread";

    private final Surface surface;
    private long frames = 0;
    private final ExecutorService thread = Executors.newSingleThreadExecutor(r -> new Thread(r, NAME));

    public RenderThread(Surface surface) { this.surface = surface; }

    public <T> T call(Callable<T> work) throws InterruptedException, ExecutionException {
        return thread.submit(work).get();
    }

    public void run(Runnable work) throws InterruptedException, ExecutionException {
        call(() -> {
            work.run();
            return null;
        });
    }

    /** At start, before the first surface: where the game writes, and its labels' font. */
    public void configure(String writableFolder, String fontFile) throws InterruptedException, ExecutionException {
        run(() -> GameRenderer.nativeConfigure(writableFolder, fontFile));
    }

    /** The surface (and a new GL context) is there: onSurfaceCreated. */
    public void surfaceCreated(int width, int height) throws InterruptedException, ExecutionException {
        run(() -> {
            if (!surface.create(width, height)) throw new IllegalStateException("no GL context");
            GameRenderer.nativeInit();
        });
    }

    /** onSurfaceChanged. */
    public void surfaceChanged(int width, int height) throws InterruptedException, ExecutionException {
        run(() -> GameRenderer.nativeSurfaceChanged(width, height));
    }

    /**
     * The display's frame callback: one step, timed as a 60 Hz display shows it
     * (Choreographer's frame time; the display goes on while the app is away), drawn into
     * the current context when the frame changed. True then, and a phone's host presents it
     * (requestRender on a surface view in RENDERMODE_WHEN_DIRTY); false: nothing was drawn
     * and nothing is presented. The sample host's offscreen surface keeps its last frame
     * either way.
     */
    public boolean drawFrame() throws InterruptedException, ExecutionException {
        long frameTime = ++frames * GameRenderer.FRAME_NANOS;
        return call(() -> GameRenderer.nativeStep(frameTime));
    }

    /** A finger, from the UI thread's touch events. */
    public void touch(int phase, int id, float x, float y) throws InterruptedException, ExecutionException {
        run(() -> GameRenderer.nativeTouch(phase, id, x, y));
    }

    /** The back or menu key, from the UI thread. */
    public void key(int key) throws InterruptedException, ExecutionException {
        run(() -> GameRenderer.nativeKey(key));
    }

    /** The activity's onPause: the game pauses; no frames until it resumes. */
    public void pause() throws InterruptedException, ExecutionException { run(GameRenderer::nativeOnPause); }

    /** The surface goes while paused, and its context with it. */
    public void surfaceLost() throws InterruptedException, ExecutionException {
        run(() -> {
            GameRenderer.nativeSurfaceLost();
            surface.destroy();
        });
    }

    /**
     * The activity's onResume. A GL surface view runs this queued event before it makes
     * the new surface, so it comes before surfaceCreated.
     */
    public void resume() throws InterruptedException, ExecutionException { run(GameRenderer::nativeOnResume); }

    public void shutdown() throws InterruptedException, ExecutionException {
        run(surface::destroy);
        thread.shutdown();
    }
}
