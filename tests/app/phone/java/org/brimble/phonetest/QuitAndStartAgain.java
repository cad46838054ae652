package org.brimble.phonetest;

import java.util.List;
import org.brimble.game.GameRenderer;
import org.brimble.sample.Calls;
import org.brimble.sample.RenderThread;

/**
 * Quitting on the sample host, both ways, in one process as Android keeps it: "yes" on the
 * main menu's quit question, then, after a new start, the map's back key. Each quit must
 * stop the music (and every effect still playing) and then call GameHost.finish() once on
 * the render thread; the next surface (a new activity's) must play the launch again.
 *
 * Arguments: libbrimble.so, the EGL helper library, the package (a jar), the files folder.
 */
public final class QuitAndStartAgain {
    private QuitAndStartAgain() {}

    private static final int WIDTH = 768;
    private static final int HEIGHT = 1024;

    private static void check(boolean ok, String what) {
        if (!ok) {
            System.err.println("FAILED: " + what + "\n  calls: " + Calls.snapshot());
            System.exit(1);
        }
    }

    private static long count(String prefix) { return Calls.snapshot().stream().filter(c -> c.startsWith(prefix)).count(); }

    /** The quit just made: everything sounding was stopped, then the host was told once. */
    private static void checkQuit(int from, long finishesBefore, String how) {
        List<String> calls = Calls.snapshot().subList(from, Calls.snapshot().size());
        check(count("finish()") == finishesBefore + 1, how + ": GameHost.finish() came once");
        check(calls.contains("finish()@" + RenderThread.NAME), how + ": finish on the render thread");
        int finish = calls.indexOf("finish()@" + RenderThread.NAME);
        int stop = calls.lastIndexOf("stopMusic()@" + RenderThread.NAME);
        check(stop >= 0 && stop < finish, how + ": the music was stopped before the host was told");
        for (String call : calls.subList(finish, calls.size()))
            check(!call.startsWith("play"), how + ": nothing plays after the end: " + call);
    }

    /** A new activity in the same process: its surface, then the launch again. */
    private static void startAgain(RenderThread render, Session session) throws Exception {
        long launches = count("GAStartServices(");
        render.pause();
        render.surfaceLost();
        render.resume();
        render.surfaceCreated(WIDTH, HEIGHT);
        render.surfaceChanged(WIDTH, HEIGHT);
        session.step();
        check(count("GAStartServices(") == launches + 1, "the next start launched the game again");
    }

    public static void main(String[] args) throws Exception {
        RenderThread render = Session.startPortrait(args);

        Session session = new Session(render, frame -> {});

        // Way one: the promotion, the main menu (its privacy panel accepted), the back key
        // asks, "yes" quits.
        session.play(List.of("wait 3.8", "tap 467 425", "wait 2.5", "tap 384 861", "wait 1.0", "key back",
                             "wait 1.5"));
        int from = Calls.snapshot().size();
        session.play(List.of("tap 519 601", "wait 0.2"));
        checkQuit(from, 0, "yes on the quit question");

        // Way two: a new start, the promotion, the main menu, the map; its back key quits.
        // (The launch builds the main menu, which reports its screen, before the loading screen.)
        long promotions = count("GASendScreenMeasure(CrossPromoX Scene)");
        long menus = count("GASendScreenMeasure(Home Screen)");
        startAgain(render, session);
        from = Calls.snapshot().size();
        session.play(List.of("wait 3.8", "tap 467 425", "wait 0.7", "tap 307 645", "wait 1.5"));
        check(count("GASendScreenMeasure(CrossPromoX Scene)") == promotions + 1
                  && count("GASendScreenMeasure(Home Screen)") == menus + 1,
              "the new game plays its launch again: the main menu made, the promotion shown");
        check(Calls.snapshot().subList(from, Calls.snapshot().size())
                  .contains("playMusic(Sounds/BGM/BGM_Menu.wav,true)@" + RenderThread.NAME),
              "the new game's main menu plays its music");
        check(count("GASendScreenMeasure(MapScene)") == 1, "the map is shown");
        from = Calls.snapshot().size();
        session.play(List.of("key back", "wait 0.2"));
        checkQuit(from, 1, "the map's back key");

        // And a third start still launches.
        startAgain(render, session);
        render.shutdown();
        System.out.println("JVM phone host: all checks passed");
    }
}
