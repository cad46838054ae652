package org.brimble.test;

import java.nio.charset.StandardCharsets;
import org.brimble.game.AdsHandler;

/**
 * Loads the test library (absolute path in args[0]) and checks calls both ways. Started by
 * org.brimble.launch.Launcher, so these classes live in a class loader of their own, as an
 * app's classes do on a phone.
 */
public final class Main {
    private Main() {}

    private static void check(boolean ok, String what) {
        if (!ok) {
            System.err.println("FAILED: " + what);
            System.exit(1);
        }
    }

    private static String hexBytes(String text) {
        StringBuilder out = new StringBuilder();
        for (byte b : text.getBytes(StandardCharsets.UTF_8)) {
            out.append(out.length() == 0 ? "" : " ").append(Integer.toHexString(b & 0xff));
        }
        return out.toString();
    }

    /** Runs `body` on a thread the host starts itself, and waits for it. */
    private static void onHostThread(String name, Runnable body) throws InterruptedException {
        Thread host = new Thread(body, name);
        host.start();
        host.join();
    }

    public static void main(String[] args) throws Exception {
        check(Main.class.getClassLoader() != ClassLoader.getSystemClassLoader(),
              "the host classes have a class loader of their own");
        System.load(args[0]);

        String problems = Bridge.runHostChecks();
        check(problems.isEmpty(), "native to Java calls:\n" + problems);

        // Calls made on threads the host started: plain ones and ones that throw.
        int[] sum = new int[1];
        String[] thrown = new String[1];
        onHostThread("host-caller", () -> {
            sum[0] = Bridge.addThroughHost(20, 22);
            thrown[0] = Bridge.explodeThroughHost();
        });
        check(sum[0] == 42, "a call from a thread the host started: " + sum[0]);
        check(thrown[0].isEmpty(), "throwing methods called from a host thread:\n" + thrown[0]);

        // A report whose text is beyond the Basic Multilingual Plane.
        String title = "Title \uD83D\uDE00 caf\u00e9";
        onHostThread("host-thread", () -> Bridge.reportFromHost(title));
        check(AdsHandler.received.isEmpty(), "work ran before the next frame: " + AdsHandler.received);
        check(Bridge.pendingWork() == 1, "one piece of work waits for the frame");
        Bridge.step();
        check(AdsHandler.received.size() == 1, "work ran at the next frame");
        check(AdsHandler.received.get(0).equals(title + "@main"),
              "work ran on the main thread with its text: " + AdsHandler.received.get(0));
        check(Bridge.lastMessageBoxBytes().equals(hexBytes(title)),
              "the report's text arrived as UTF-8: " + Bridge.lastMessageBoxBytes() + ", not " + hexBytes(title));
        check(Bridge.pendingWork() == 0, "nothing left");
        System.out.println("JVM bridge: all checks passed");
    }
}
