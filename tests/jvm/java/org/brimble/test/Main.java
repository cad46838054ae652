package org.brimble.test;

import org.brimble.game.AdsHandler;

/** Loads the test library (absolute path in args[0]) and checks calls both ways. */
public final class Main {
    private Main() {}

    private static void check(boolean ok, String what) {
        if (!ok) {
            System.err.println("FAILED: " + what);
            System.exit(1);
        }
    }

    public static void main(String[] args) throws Exception {
        System.load(args[0]);

        String problems = Bridge.runHostChecks();
        check(problems.isEmpty(), "native to Java calls:\n" + problems);

        Thread host = new Thread(() -> Bridge.reportFromHost("from host thread"), "host-thread");
        host.start();
        host.join();
        check(AdsHandler.received.isEmpty(), "work ran before the next frame: " + AdsHandler.received);
        check(Bridge.pendingWork() == 1, "one piece of work waits for the frame");
        Bridge.step();
        check(AdsHandler.received.size() == 1, "work ran at the next frame");
        check(AdsHandler.received.get(0).equals("from host thread@main"),
              "work ran on the main thread with its text: " + AdsHandler.received.get(0));
        check(Bridge.pendingWork() == 0, "nothing left");
        System.out.println("JVM bridge: all checks passed");
    }
}
