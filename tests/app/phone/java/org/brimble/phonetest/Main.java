package org.brimble.phonetest;

import com.vandoapps.AdNetworks.AdsHandler;
import java.awt.image.BufferedImage;
import java.io.File;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.List;
import java.util.Locale;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import java.util.zip.ZipEntry;
import java.util.zip.ZipInputStream;
import java.util.zip.ZipOutputStream;
import javax.imageio.ImageIO;
import org.brimble.game.GameHost;
import org.brimble.game.GameRenderer;
import org.brimble.sample.Calls;
import org.brimble.sample.RenderThread;
import org.brimble.sample.ResourcePackage;

/**
 * The sample host plays the game as a phone runs it: libbrimble.so loaded, a render
 * thread with an OpenGL ES context (made offscreen by the test's EGL helper), the natives
 * in the phone's order (surface created, changed, frames, touches and keys, pause,
 * surface lost, resume, surface created and changed again, more frames). A touch script
 * drives a launch and a care scene. At the given moments the frame is read back from GL:
 * it must not be blank and must match the desktop player's software frame of the same
 * moment of the same script (within 3 levels on 99.5 % of the pixels), also after the
 * context was lost and made again. Every sound command the desktop player journalled
 * must have reached GameAudio with its arguments, on the render thread, and the pause and
 * resume must pause and resume the music. The host's message-box report, sent from a
 * host thread, must come back as a dialog and a log line on the render thread.
 *
 * Arguments: libbrimble.so, the EGL helper library, the script, the folder of the
 * desktop player's frames, its journal, the frame after which the app pauses, then the
 * moments (seconds) to compare.
 */
public final class Main {
    private Main() {}

    private static final int WIDTH = 768;
    private static final int HEIGHT = 1024;
    private static final int TOLERANCE = 3;
    private static final double SHARE_WITHIN = 0.995;
    // The labels' font the host names at start: one packed with the game.
    private static final String FONT = "fonts/Roboto-Bold.ttf";

    private static void check(boolean ok, String what) {
        if (!ok) {
            System.err.println("FAILED: " + what);
            System.exit(1);
        }
    }

    private static boolean called(String call) { return Calls.snapshot().contains(call + "@" + RenderThread.NAME); }

    private static File referenceFrame(Path folder, double seconds) {
        // The desktop player writes "NN-at-1_00s.png".
        String suffix = String.format(Locale.ROOT, "-at-%.2fs.png", seconds).replace('.', '_').replace("_png", ".png");
        File[] found = folder.toFile().listFiles((dir, name) -> name.endsWith(suffix));
        check(found != null && found.length == 1, "one desktop frame ends with " + suffix);
        return found[0];
    }

    private static void compareFrame(byte[] gl, Path reference, double seconds, Path failures) throws Exception {
        check(gl != null && gl.length == WIDTH * HEIGHT * 4, "the GL frame at " + seconds + " s was read back");
        BufferedImage expected = ImageIO.read(referenceFrame(reference, seconds));
        check(expected.getWidth() == WIDTH && expected.getHeight() == HEIGHT, "the desktop frame's size");
        BufferedImage actual = new BufferedImage(WIDTH, HEIGHT, BufferedImage.TYPE_INT_RGB);
        long within = 0;
        int worst = 0;
        java.util.Set<Integer> colours = new java.util.HashSet<>();
        for (int y = 0; y < HEIGHT; y++) {
            for (int x = 0; x < WIDTH; x++) {
                int i = (y * WIDTH + x) * 4;
                int r = gl[i] & 0xff, g = gl[i + 1] & 0xff, b = gl[i + 2] & 0xff;
                int rgb = (r << 16) | (g << 8) | b;
                actual.setRGB(x, y, rgb);
                if (colours.size() < 64) colours.add(rgb);
                int e = expected.getRGB(x, y);
                int d = Math.max(Math.abs(r - ((e >> 16) & 0xff)),
                                 Math.max(Math.abs(g - ((e >> 8) & 0xff)), Math.abs(b - (e & 0xff))));
                worst = Math.max(worst, d);
                if (d <= TOLERANCE) within++;
            }
        }
        double share = (double) within / (WIDTH * HEIGHT);
        System.out.printf(Locale.ROOT, "GL frame at %.2f s against the desktop frame: %.2f %% within %d, worst %d%n",
                          seconds, share * 100, TOLERANCE, worst);
        if (share < SHARE_WITHIN || colours.size() < 8) {
            Files.createDirectories(failures);
            ImageIO.write(actual, "png", failures.resolve(String.format(Locale.ROOT, "phone-%.2fs.png", seconds)).toFile());
        }
        check(colours.size() >= 8, "the GL frame at " + seconds + " s is not blank (" + colours.size() + " colours)");
        check(share >= SHARE_WITHIN, "the GL frame at " + seconds + " s matches the desktop frame");
    }

    /** The journal's sound lines as the GameAudio calls they must have become, in order. */
    private static List<String[]> journalledSounds(Path journal, double until, boolean before) throws Exception {
        Pattern line = Pattern.compile("\\{\"t\":([0-9.e+-]+),\"kind\":\"sound\",\"channel\":\"(music|effect)\","
                                       + "\"action\":\"(play|pause|resume|stop)\",\"file\":\"([^\"]*)\"\\}");
        List<String[]> sounds = new ArrayList<>();
        for (String text : Files.readAllLines(journal)) {
            Matcher m = line.matcher(text);
            if (!m.matches()) continue;
            boolean early = Double.parseDouble(m.group(1)) <= until + 1e-9;
            if (early == before) sounds.add(new String[] {m.group(2), m.group(3), m.group(4)});
        }
        return sounds;
    }

    /** Checks `sounds` against the audio calls from `next` on; returns where it stopped. */
    private static int expectSounds(List<String> audio, int next, List<String[]> sounds) {
        for (String[] s : sounds) {
            check(next < audio.size(), "the sound " + String.join(" ", s) + " reached GameAudio");
            String call = audio.get(next++);
            boolean music = s[0].equals("music");
            String expected;
            boolean ok;
            switch (s[1]) {
                case "play":
                    // The host opens the sound from its package: it is given the resource's name.
                    expected = music ? "playMusic(" + s[2] + ",true)" : "playEffect(<id>," + s[2] + ",false)";
                    ok = music ? call.equals(expected + "@" + RenderThread.NAME)
                               : call.matches("playEffect\\([1-9][0-9]*," + Pattern.quote(s[2]) + ",false\\)@.*");
                    break;
                case "pause":
                    expected = music ? "pauseMusic()" : "pauseEffect(<id>)";
                    ok = music ? call.equals("pauseMusic()@" + RenderThread.NAME) : call.startsWith("pauseEffect(");
                    break;
                case "resume":
                    expected = music ? "resumeMusic()" : "resumeEffect(<id>)";
                    ok = music ? call.equals("resumeMusic()@" + RenderThread.NAME) : call.startsWith("resumeEffect(");
                    break;
                default:
                    expected = music ? "stopMusic()" : "stopEffect(<id>)";
                    ok = music ? call.equals("stopMusic()@" + RenderThread.NAME) : call.startsWith("stopEffect(");
                    break;
            }
            check(ok && call.endsWith("@" + RenderThread.NAME), "expected " + expected + " on the render thread, got "
                  + call + "\n  all audio calls: " + audio);
        }
        return next;
    }

    private static final List<String> AUDIO_METHODS = List.of(
        "preloadMusic(", "playMusic(", "pauseMusic(", "resumeMusic(", "stopMusic(", "setMusicVolume(",
        "preloadEffect(", "playEffect(", "pauseEffect(", "resumeEffect(", "stopEffect(", "setEffectsVolume(",
        "unloadEffect(");

    /** The journal's host calls ("method(args)"), in order, as the sample host records them. */
    private static List<String> journalledHostCalls(Path journal) throws Exception {
        Pattern line = Pattern.compile("\\{\"t\":[^,]*,\"kind\":\"host\",\"class\":\"[^\"]*\",\"method\":\"([^\"]+)\","
                                       + "\"signature\":\"[^\"]*\",\"args\":\\[(.*)\\]\\}");
        List<String> calls = new ArrayList<>();
        for (String text : Files.readAllLines(journal)) {
            Matcher m = line.matcher(text);
            if (m.matches()) calls.add(m.group(1) + "(" + String.join(",", JsonArgs.parse(m.group(2))) + ")");
        }
        return calls;
    }

    /** The calls the game made of the host's kit classes (not sound, dialogs, log), without their thread. */
    private static List<String> kitCalls() {
        List<String> calls = new ArrayList<>();
        for (String call : Calls.snapshot()) {
            boolean phoneOnly = call.startsWith("log(") || call.startsWith("showMessageBox(")
                                || call.startsWith("soundMissing(");
            for (String method : AUDIO_METHODS) phoneOnly |= call.startsWith(method);
            if (!phoneOnly) calls.add(call.substring(0, call.lastIndexOf('@')));
        }
        return calls;
    }

    private static void expectSameList(List<String> expected, List<String> actual, String what) {
        int same = 0;
        while (same < expected.size() && same < actual.size() && expected.get(same).equals(actual.get(same))) same++;
        check(same == expected.size() && same == actual.size(),
              what + ": they part at call " + same + ": desktop "
                  + expected.subList(same, Math.min(expected.size(), same + 3)) + ", phone "
                  + actual.subList(same, Math.min(actual.size(), same + 3)));
    }

    /** The package without one entry: a copy of the zip, written to a temporary file. */
    private static Path packageLacking(Path jar, String name) throws Exception {
        Path copy = Files.createTempFile("brimble-package-", ".jar");
        copy.toFile().deleteOnExit();
        try (ZipInputStream in = new ZipInputStream(Files.newInputStream(jar));
             ZipOutputStream out = new ZipOutputStream(Files.newOutputStream(copy))) {
            boolean dropped = false;
            for (ZipEntry entry; (entry = in.getNextEntry()) != null;) {
                if (entry.getName().equals(name)) {
                    dropped = true;
                    continue;
                }
                out.putNextEntry(new ZipEntry(entry.getName()));
                in.transferTo(out);
                out.closeEntry();
            }
            check(dropped, "the package held " + name + " to leave out");
        }
        return copy;
    }

    /** Names of what lies in a folder, "(none)" when it does not exist. */
    private static List<String> listing(Path folder) throws Exception {
        List<String> names = new ArrayList<>();
        if (!Files.exists(folder)) return names;
        try (java.util.stream.Stream<Path> entries = Files.list(folder)) {
            entries.forEach(p -> names.add(p.getFileName().toString()));
        }
        java.util.Collections.sort(names);
        return names;
    }

    public static void main(String[] args) throws Exception {
        // "full", or "lacking=NAME": the same session from a package without NAME.
        String lacking = args[0].startsWith("lacking=") ? args[0].substring("lacking=".length()) : null;
        System.load(args[1]);
        // The library's log is the host's from its first line: what the sample lacks (the
        // activity class, most of the ad methods) is named at load, once each, through
        // GameHost.log as an error, on the loading thread.
        String loading = Thread.currentThread().getName();
        for (String absent : List.of("Host: no Java class com/vandoapps/brimble/BrimbleActivity",
                                      "Host: no Java method AdsHandler.rateApp (Ljava/lang/String;)V",
                                      "Host: no Java method GameCenter.login ()V")) {
            String line = "log(" + GameHost.ERROR + "," + absent + ")@" + loading;
            check(Calls.snapshot().stream().filter(line::equals).count() == 1, "named once at load: " + line);
        }
        System.load(args[2]);
        List<String> script = Files.readAllLines(Paths.get(args[3]));
        Path reference = Paths.get(args[4]);
        Path journal = Paths.get(args[5]);
        Path jar = Paths.get(args[6]);
        Path filesFolder = Paths.get(args[7]).toAbsolutePath();
        int pauseAfter = Integer.parseInt(args[8]);
        List<Double> moments = new ArrayList<>();
        if (lacking == null)
            for (int i = 9; i < args.length; i++) moments.add(Double.parseDouble(args[i]));
        Path workingFolder = Paths.get("").toAbsolutePath();
        Path failures = Paths.get("jvm-phone-failures").toAbsolutePath();
        check(listing(workingFolder).isEmpty(), "the working folder starts empty: " + listing(workingFolder));
        check(!Files.exists(filesFolder), "the files folder is made by the game itself");

        // As a phone's app starts: its package opened, then the natives told where to write.
        ResourcePackage.open(lacking == null ? jar : packageLacking(jar, lacking));
        RenderThread render = new RenderThread(new EglSurface());
        render.configure(filesFolder.toString(), FONT);
        render.surfaceCreated(WIDTH, HEIGHT);
        render.surfaceChanged(WIDTH, HEIGHT);
        check(called("GAStartServices(UA-12345678-01)"), "the launch ran on the render thread");

        int[] compared = {0};
        Session session = new Session(render, frame -> {
            for (double moment : moments) {
                if (Session.frames(moment) != frame) continue;
                compareFrame(render.call(() -> EglSurface.readPixels(WIDTH, HEIGHT)), reference, moment, failures);
                compared[0]++;
            }
            if (frame == pauseAfter) {
                // Home pressed: the app pauses, its surface and GL context go; then it returns.
                render.pause();
                render.surfaceLost();
                render.resume();
                render.surfaceCreated(WIDTH, HEIGHT);
                render.surfaceChanged(WIDTH, HEIGHT);
            }
        });
        session.play(script);
        check(compared[0] == moments.size(), "every moment was compared: " + compared[0] + " of " + moments.size());

        // The same scenes and the same calls of the kit as on the desktop: the screens the
        // scenes report, the analytics, the ad and sign-in calls, in order.
        expectSameList(journalledHostCalls(journal), kitCalls(), "the host calls match the desktop run's");
        byte[] last = render.call(() -> EglSurface.readPixels(WIDTH, HEIGHT));
        java.util.Set<Integer> colours = new java.util.HashSet<>();
        for (int i = 0; i + 2 < last.length && colours.size() < 8; i += 4)
            colours.add(((last[i] & 0xff) << 16) | ((last[i + 1] & 0xff) << 8) | (last[i + 2] & 0xff));
        check(colours.size() >= 8, "the last frame of the care scene is drawn");

        // Every resource came through the package, the labels' font named at start too.
        List<String> asked = ResourcePackage.asked();
        for (String name : List.of("SampleJson.txt", FONT, "UI/Next.png", "1_FoodScene/bg.png"))
            check(asked.contains(name), name + " was read from the package: " + asked.size() + " names asked");
        for (String call : Calls.snapshot()) check(!call.startsWith("soundMissing("), "a sound the package lacks: " + call);
        String missingLine = "log(" + GameHost.ERROR + ",engine: missing picture " + lacking + ")@" + RenderThread.NAME;
        long missingLines = Calls.snapshot().stream().filter(c -> c.startsWith("log(" + GameHost.ERROR + ",engine: missing")).count();
        if (lacking == null) {
            check(missingLines == 0, "no resource is missing from the whole package");
        } else {
            check(asked.contains(lacking), lacking + " was asked for");
            check(Calls.snapshot().stream().filter(missingLine::equals).count() == 1 && missingLines == 1,
                  "one error line names the picture the package lacks");
        }

        // Settings (and, online, the configuration cache and icons) in the files folder, nowhere else.
        List<String> written = listing(filesFolder);
        check(written.contains("settings.dat"), "the settings are in the files folder: " + written);
        for (String name : written)
            check(name.equals("settings.dat") || name.equals("ads.data") || name.endsWith(".png"),
                  "only the game's own files are in the files folder: " + written);
        check(Files.size(filesFolder.resolve("settings.dat")) > 0, "the settings were written");
        List<String> besides = listing(workingFolder);
        besides.remove("jvm-phone-failures");
        check(besides.isEmpty(), "nothing was written in the working folder: " + besides);
        String desktopData = System.getenv("XDG_DATA_HOME");
        check(desktopData != null && !Files.exists(Paths.get(desktopData)),
              "nothing was written in the desktop's data folder " + desktopData);

        if (lacking == null) checkMessageBoxAndSounds(render, session, journal, pauseAfter);
        render.shutdown();
        System.out.println("JVM phone host: all checks passed");
    }

    private static void checkMessageBoxAndSounds(RenderThread render, Session session, Path journal, int pauseAfter)
        throws Exception {
        // The host's message-box report, from a host thread, is shown at the next frame.
        Thread host = new Thread(() -> AdsHandler.showNativeMessageBox("Title", "Text"), "host-thread");
        host.start();
        host.join();
        check(render.call(GameRenderer::nativePendingWork) == 1, "the report waits for the next frame");
        check(!called("showMessageBox(Title,Text)"), "nothing is shown on the host's thread");
        session.step();
        check(called("showMessageBox(Title,Text)"), "the report came back as a dialog on the render thread");
        check(called("log(" + GameHost.INFO + ",MessageBox: Title: Text)"), "and as a log line on the render thread");

        List<String> audio = new ArrayList<>();
        for (String call : Calls.snapshot())
            for (String method : AUDIO_METHODS)
                if (call.startsWith(method)) audio.add(call);
        double pausedAt = pauseAfter * Session.FRAME;
        int next = expectSounds(audio, 0, journalledSounds(journal, pausedAt, true));
        check(next >= 2 && audio.get(0).startsWith("playMusic("), "the launch started the menu music: " + audio);
        check(next + 1 < audio.size() && audio.get(next).equals("pauseMusic()@" + RenderThread.NAME)
              && audio.get(next + 1).equals("resumeMusic()@" + RenderThread.NAME),
              "the pause paused the music and the return resumed it: " + audio);
        next = expectSounds(audio, next + 2, journalledSounds(journal, pausedAt, false));
        check(next == audio.size(), "no audio call beyond the journalled ones: " + audio.subList(next, audio.size()));
        check(audio.stream().anyMatch(c -> c.contains("BGM_Game_Play.wav,true)")), "the care scene's music played");

        for (String call : Calls.snapshot())
            check(!call.startsWith("log(") || call.startsWith("log(" + GameHost.INFO + ",")
                  || call.startsWith("log(" + GameHost.ERROR + ","), "a log line with a known priority: " + call);
    }
}
