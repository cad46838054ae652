package org.brimble.phonetest;

import java.nio.file.Paths;
import java.util.List;
import org.brimble.game.GameRenderer;
import org.brimble.sample.RenderThread;
import org.brimble.sample.ResourcePackage;

/**
 * Plays a touch script (the desktop player's format: wait S, tap X Y, drag X1 Y1 X2 Y2 S,
 * key back|menu) through the render thread with the desktop player's timing: frames of
 * 1/60 s, a tap down for one frame, a drag moving once a frame and lifting one frame after
 * its end. After every frame the listener hears the frame's number (1 for the first).
 */
final class Session {
    interface FrameListener {
        void afterFrame(int frame) throws Exception;
    }

    // The game's frame, as the library's clock steps it (a float).
    static final double FRAME = 1.0f / 60.0f;

    private final RenderThread render;
    private final FrameListener listener;
    private int frame = 0;

    Session(RenderThread render, FrameListener listener) {
        this.render = render;
        this.listener = listener;
    }

    /**
     * The start of a short phone test: the library and the EGL helper loaded, the package
     * opened, the files folder and the packed font named, a 768 x 1024 surface made. The
     * arguments: libbrimble.so, the EGL helper library, the package (a jar), the files folder.
     */
    static RenderThread startPortrait(String[] args) throws Exception {
        System.load(args[0]);
        System.load(args[1]);
        ResourcePackage.open(Paths.get(args[2]));
        RenderThread render = new RenderThread(new EglSurface());
        render.configure(Paths.get(args[3]).toAbsolutePath().toString(), "fonts/Roboto-Bold.ttf");
        render.surfaceCreated(768, 1024);
        render.surfaceChanged(768, 1024);
        return render;
    }

    static int frames(double seconds) { return (int) Math.round(seconds / FRAME); }

    void play(List<String> lines) throws Exception {
        int number = 0;
        for (String raw : lines) {
            number++;
            String line = raw.trim();
            if (line.isEmpty() || line.startsWith("#")) continue;
            String[] w = line.split("\\s+");
            switch (w[0]) {
                case "wait": for (int i = frames(Double.parseDouble(w[1])); i > 0; i--) step(); break;
                case "tap": tap(Float.parseFloat(w[1]), Float.parseFloat(w[2])); break;
                case "drag":
                    drag(Float.parseFloat(w[1]), Float.parseFloat(w[2]), Float.parseFloat(w[3]),
                         Float.parseFloat(w[4]), Double.parseDouble(w[5]));
                    break;
                case "key": render.key(w[1].equals("menu") ? GameRenderer.KEY_MENU : GameRenderer.KEY_BACK); break;
                default: throw new IllegalArgumentException("script line " + number + ": " + line);
            }
        }
    }

    void step() throws Exception {
        render.drawFrame();
        listener.afterFrame(++frame);
    }

    private void tap(float x, float y) throws Exception {
        render.touch(GameRenderer.TOUCH_BEGAN, 0, x, y);
        step();
        render.touch(GameRenderer.TOUCH_ENDED, 0, x, y);
    }

    private void drag(float x1, float y1, float x2, float y2, double seconds) throws Exception {
        render.touch(GameRenderer.TOUCH_BEGAN, 0, x1, y1);
        int steps = Math.max(1, frames(seconds));
        for (int i = 1; i <= steps; i++) {
            step();
            float f = (float) i / (float) steps;
            render.touch(GameRenderer.TOUCH_MOVED, 0, x1 + (x2 - x1) * f, y1 + (y2 - y1) * f);
        }
        step();
        render.touch(GameRenderer.TOUCH_ENDED, 0, x2, y2);
    }
}
