package org.brimble.phonetest;

import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.Comparator;
import java.util.Locale;
import java.util.stream.Stream;
import org.brimble.game.GameRenderer;
import org.brimble.sample.RenderThread;
import org.brimble.sample.ResourcePackage;

/**
 * The launch's time to its first frame on the sample host: from the first native call
 * (nativeConfigure) to the end of the first nativeStep with its frame drawn in GL (a read
 * of one pixel waits for it), every resource read through GameResources from the package
 * given, a zip or a folder. The GL context is made before the clock starts (that is Mesa's
 * cost, not the library's); loading the library is timed apart.
 *
 * Arguments: libbrimble.so, the EGL helper library, the package (a jar or a folder).
 * Prints "first frame: X ms; library load: Y ms".
 */
public final class FirstFrame {
    private FirstFrame() {}

    public static void main(String[] args) throws Exception {
        long start = System.nanoTime();
        System.load(args[0]);
        long loaded = System.nanoTime();
        System.load(args[1]);
        ResourcePackage.open(Paths.get(args[2]));
        Path files = Files.createTempDirectory("brimble-first-frame-");
        RenderThread render = new RenderThread(new EglSurface());
        render.run(() -> {
            if (!new EglSurface().create(768, 1024)) throw new IllegalStateException("no GL context");
        });
        long[] took = new long[1];
        render.run(() -> {
            long begin = System.nanoTime();
            GameRenderer.nativeConfigure(files.toString(), "fonts/Roboto-Bold.ttf");
            GameRenderer.nativeInit();
            GameRenderer.nativeSurfaceChanged(768, 1024);
            GameRenderer.nativeStep(GameRenderer.FRAME_NANOS);
            EglSurface.readPixels(1, 1);
            took[0] = System.nanoTime() - begin;
        });
        render.shutdown();
        try (Stream<Path> walk = Files.walk(files)) {
            walk.sorted(Comparator.reverseOrder()).forEach(p -> p.toFile().delete());
        }
        System.out.printf(Locale.ROOT, "first frame: %.1f ms; library load: %.1f ms%n", took[0] / 1e6,
                          (loaded - start) / 1e6);
    }
}
