package org.brimble.phonetest;

import java.util.List;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import org.brimble.sample.Calls;
import org.brimble.sample.RenderThread;

/**
 * The app goes behind the home screen while a sound plays: after the main menu's play
 * button, its click (a short one-shot) has ended and the voice that greets the map (a
 * longer one) still sounds.
 * nativeOnPause must pause the voice, and nativeOnResume resume it, through GameAudio's
 * effect calls, and leave the ended click alone; once the voice has ended too, a second
 * pause touches no effect. The sounds' lengths come from the package, as every resource.
 *
 * Arguments: libbrimble.so, the EGL helper library, the package (a jar), the files folder.
 */
public final class PauseAndResume {
    private PauseAndResume() {}

    private static final String CLICK = "Sounds/SFX/Click.wav";
    private static final String VOICE = "Sounds/Female_Voices/W_T_N_B_BABBY.wav";

    private static void check(boolean ok, String what) {
        if (!ok) {
            System.err.println("FAILED: " + what + "\n  calls: " + Calls.snapshot());
            System.exit(1);
        }
    }

    /** The id of the last one-shot of `file` the host was asked to play. */
    private static int idOf(String file) {
        Pattern play = Pattern.compile("playEffect\\(([0-9]+)," + Pattern.quote(file) + ",false\\)@" + RenderThread.NAME);
        int id = -1;
        for (String call : Calls.snapshot()) {
            Matcher m = play.matcher(call);
            if (m.matches()) id = Integer.parseInt(m.group(1));
        }
        check(id > 0, "the host was asked to play " + file);
        return id;
    }

    private static List<String> callsSince(int from) { return Calls.snapshot().subList(from, Calls.snapshot().size()); }

    private static List<String> effectCalls(List<String> calls, String method) {
        return calls.stream().filter(c -> c.startsWith(method + "(")).toList();
    }

    public static void main(String[] args) throws Exception {
        RenderThread render = Session.startPortrait(args);
        Session session = new Session(render, frame -> {});

        // Play on the promotion, then on the main menu: the click, then the voice.
        session.play(List.of("wait 3.8", "tap 467 425", "wait 0.7", "tap 307 645", "wait 0.45"));
        int click = idOf(CLICK);
        int voice = idOf(VOICE);
        String onRender = "@" + RenderThread.NAME;

        int from = Calls.snapshot().size();
        render.pause();
        List<String> paused = callsSince(from);
        check(paused.contains("pauseMusic()" + onRender), "the music is paused");
        check(effectCalls(paused, "pauseEffect").equals(List.of("pauseEffect(" + voice + ")" + onRender)),
              "the voice still sounding is paused, and only it (not the click " + click + ", which has ended)");

        from = Calls.snapshot().size();
        render.resume();
        List<String> resumed = callsSince(from);
        check(effectCalls(resumed, "resumeEffect").equals(List.of("resumeEffect(" + voice + ")" + onRender)),
              "the paused voice is resumed, and only it");

        // The voice plays to its end; a pause after it touches no effect.
        session.play(List.of("wait 1.0"));
        from = Calls.snapshot().size();
        render.pause();
        render.resume();
        List<String> later = callsSince(from);
        check(effectCalls(later, "pauseEffect").isEmpty() && effectCalls(later, "resumeEffect").isEmpty(),
              "effects that ended are neither paused nor resumed: " + later);

        render.shutdown();
        System.out.println("JVM phone host: all checks passed");
    }
}
