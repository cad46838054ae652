package org.brimble.phonetest;

import java.nio.file.Paths;
import java.util.List;
import java.util.Locale;
import org.brimble.game.GameRenderer;
import org.brimble.sample.Calls;
import org.brimble.sample.RenderThread;

/**
 * The game, laid out on a 768 x 1024 surface, shown on a 1024 x 768 one (the phone turned,
 * a split screen): the frame must keep its shape, scaled by 0.75 and centred between black
 * bars 224 pixels wide, and a tap where a button is shown must press it. The promotion's
 * frame is read back before and after; the centre of the second is the first, scaled. The
 * turned frame is left in the working folder as turned-surface.png.
 *
 * Arguments: libbrimble.so, the EGL helper library, the package (a jar), the files folder.
 */
public final class TurnedSurface {
    private TurnedSurface() {}

    private static final int TOLERANCE = 24;
    private static final double SHARE_WITHIN = 0.97;

    private static void check(boolean ok, String what) {
        if (!ok) {
            System.err.println("FAILED: " + what);
            System.exit(1);
        }
    }

    private static int channel(byte[] rgba, int width, int x, int y, int c) { return rgba[(y * width + x) * 4 + c] & 0xff; }

    public static void main(String[] args) throws Exception {
        RenderThread render = Session.startPortrait(args);
        Session session = new Session(render, frame -> {});
        session.play(List.of("wait 3.8"));
        check(Calls.snapshot().contains("GASendScreenMeasure(CrossPromoX Scene)@" + RenderThread.NAME),
              "the promotion is shown");
        byte[] upright = render.call(() -> EglSurface.readPixels(768, 1024));

        // Turned: the surface and its context are made again at the new size.
        render.surfaceLost();
        render.surfaceCreated(1024, 768);
        render.surfaceChanged(1024, 768);
        session.step();
        byte[] turned = render.call(() -> EglSurface.readPixels(1024, 768));

        // Kept for a look: the frame as the turned surface shows it.
        java.awt.image.BufferedImage shown = new java.awt.image.BufferedImage(1024, 768, java.awt.image.BufferedImage.TYPE_INT_RGB);
        for (int y = 0; y < 768; y++)
            for (int x = 0; x < 1024; x++)
                shown.setRGB(x, y, (channel(turned, 1024, x, y, 0) << 16) | (channel(turned, 1024, x, y, 1) << 8)
                                       | channel(turned, 1024, x, y, 2));
        javax.imageio.ImageIO.write(shown, "png", Paths.get("turned-surface.png").toFile());

        long barPixels = 0, black = 0, within = 0, inside = 0;
        for (int y = 0; y < 768; y++) {
            for (int x = 0; x < 1024; x++) {
                if (x < 224 || x >= 800) {
                    barPixels++;
                    if (channel(turned, 1024, x, y, 0) == 0 && channel(turned, 1024, x, y, 1) == 0
                        && channel(turned, 1024, x, y, 2) == 0)
                        black++;
                    continue;
                }
                // The frame's pixel shown here, unstretched: both axes scaled by 0.75.
                int fx = Math.min(767, (int) ((x - 224 + 0.5) / 0.75));
                int fy = Math.min(1023, (int) ((y + 0.5) / 0.75));
                int worst = 0;
                for (int c = 0; c < 3; c++)
                    worst = Math.max(worst, Math.abs(channel(turned, 1024, x, y, c) - channel(upright, 768, fx, fy, c)));
                inside++;
                if (worst <= TOLERANCE) within++;
            }
        }
        double share = (double) within / inside;
        System.out.printf(Locale.ROOT, "turned surface: bars %.2f %% black, frame %.2f %% within %d of the upright one%n",
                          100.0 * black / barPixels, 100.0 * share, TOLERANCE);
        check(black == barPixels, "the bars beside the frame are black");
        check(share >= SHARE_WITHIN, "the frame is the upright one scaled by 0.75, centred");

        // The promotion's play button, at (467, 425) of the frame, where it is shown now.
        session.play(List.of("tap " + (224 + 467 * 0.75f) + " " + (425 * 0.75f), "wait 0.2"));
        check(Calls.snapshot().contains("GASendEvent(CrossPromoX,Scene>PlayNow,Clicked)@" + RenderThread.NAME),
              "a tap where the play button is shown presses it");
        render.shutdown();
        System.out.println("JVM phone host: all checks passed");
    }
}
