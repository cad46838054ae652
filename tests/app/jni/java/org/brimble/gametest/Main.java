package org.brimble.gametest;

import com.android.googleplayservices.GameCenter;
import com.vandoapps.AdNetworks.AdsHandler;
import com.vandoapps.AdNetworks.ChartboostBridge;
import java.util.List;
import org.brimble.game.GameRenderer;

/** Loads libbrimble.so (absolute path in args[0]) and plays the start of the game. */
public final class Main {
    private Main() {}

    private static void check(boolean ok, String what) {
        if (!ok) {
            System.err.println("FAILED: " + what + "\n  calls: " + AdsHandler.snapshot());
            System.exit(1);
        }
    }

    private static boolean called(String call) { return AdsHandler.snapshot().contains(call + "@main"); }

    private static long frames = 0;

    /** One frame of a 60 Hz display, timed as the display shows it. */
    private static void step() { GameRenderer.nativeStep(++frames * GameRenderer.FRAME_NANOS); }

    private static void steps(int n) {
        for (int i = 0; i < n; i++) step();
    }

    private static void fromHostThread(Runnable report) throws InterruptedException {
        Throwable[] failure = new Throwable[1];
        Thread host = new Thread(report, "host-thread");
        host.setUncaughtExceptionHandler((thread, error) -> failure[0] = error);
        host.start();
        host.join();
        check(failure[0] == null, "the host thread's calls into the library: " + failure[0]);
    }

    public static void main(String[] args) throws Exception {
        System.load(args[0]);

        // What the host names at start is checked before the game uses it: a folder that is
        // not a full path and a font that does not load are refused (each one error line),
        // and the game starts with its defaults. This host has no resource class: the
        // resources are the files under "Images" in the working folder.
        GameRenderer.nativeConfigure("relative/files", "fonts/NoSuchFont.ttf");
        // Full paths that still cannot be the folder: 10 KB long, deeper than PATH_MAX,
        // a NUL inside (the system would take the part before it, then the "..").
        GameRenderer.nativeConfigure("/tmp/" + "f".repeat(10 * 1024), null);
        GameRenderer.nativeConfigure("/tmp" + "/d".repeat(2100), null);
        GameRenderer.nativeConfigure("/tmp/brimble-jvm-files\0/../..", null);
        GameRenderer.nativeConfigure(null, null);
        // The folder of certificate authorities: a relative path and a missing folder are
        // refused (one error line each), a real folder and null (the default) are taken.
        GameRenderer.nativeConfigureCertificates("relative/certs");
        GameRenderer.nativeConfigureCertificates("/no/such/certificate/folder");
        GameRenderer.nativeConfigureCertificates(System.getProperty("java.io.tmpdir"));
        GameRenderer.nativeConfigureCertificates(null);
        GameRenderer.nativeInit();
        GameRenderer.nativeSurfaceChanged(768, 1024);
        check(called("GAStartServices(UA-12345678-01)"), "the launch starts analytics with the tracking id");
        steps(2);
        check(called("GASendScreenMeasure(Home Screen)"), "the main menu reports its screen");
        // Too late once the game runs: its settings are open in the folder it started with.
        GameRenderer.nativeConfigure("/elsewhere", null);

        // Offline and signed in: the loading screen moves on at 3 s without starting the
        // game service, to the promotion, whose play button sits at (467, 425).
        steps(3 * 60 + 40);
        check(called("GASendScreenMeasure(CrossPromoX Scene)"), "the promotion follows the loading screen");
        GameRenderer.nativeTouch(GameRenderer.TOUCH_BEGAN, 0, 467f, 425f);
        step();
        GameRenderer.nativeTouch(GameRenderer.TOUCH_ENDED, 0, 467f, 425f);
        check(called("GASendEvent(CrossPromoX,Scene>PlayNow,Clicked)"), "play on the promotion sends its event");
        steps(40);

        // The play button sits at (0.4 W, 0.37 H): y counted from the top of the screen.
        GameRenderer.nativeTouch(GameRenderer.TOUCH_BEGAN, 0, 307f, 645f);
        step();
        GameRenderer.nativeTouch(GameRenderer.TOUCH_ENDED, 0, 307f, 645f);
        check(called("GASendEvent(Game_Play,Button,Play)"), "the play button sends its event in order");
        steps(40);
        check(called("GASendScreenMeasure(MapScene)"), "the map reports its screen");

        // Reports from the host's own thread wait for the next frame on the main thread.
        fromHostThread(() -> {
            AdsHandler.bannerLoaded(3);
            AdsHandler.interstitialFailedToLoad(5, "game_start");
            AdsHandler.showNativeMessageBox("Title", "Text");
            GameCenter.cloudDataReceived(1, "ignored");
        });
        check(GameRenderer.nativePendingWork() == 3, "three reports wait, the cloud data is ignored: "
              + GameRenderer.nativePendingWork());
        step();
        check(GameRenderer.nativePendingWork() == 0, "the reports ran at the next frame");

        // Message boxes from the host: text beyond the Basic Multilingual Plane arrives
        // whole, and a null title or message shows nothing. The library prints each box it
        // shows; the test's runner checks those lines in the output.
        fromHostThread(() -> {
            AdsHandler.showNativeMessageBox("Title \uD83D\uDE00", "Smile \uD83D\uDE00 caf\u00e9");
            AdsHandler.showNativeMessageBox(null, "Only a message");
            AdsHandler.showNativeMessageBox("Only a title", null);
            AdsHandler.showNativeMessageBox(null, null);
        });
        step();
        check(GameRenderer.nativePendingWork() == 0, "the message boxes ran at the next frame");

        // AdMob (8) holds "game_start" first: its failure, reported from a host thread,
        // moves the waterfall on, and the main thread asks Heyzap at the next frame.
        check(!called("initHZInterstitial(main_menu)"), "Heyzap is not asked before AdMob fails");
        fromHostThread(() -> AdsHandler.interstitialFailedToLoad(8, "game_start"));
        check(!called("initHZInterstitial(main_menu)"), "nothing runs on the host thread");
        step();
        check(called("initHZInterstitial(main_menu)"), "the failure moved the waterfall on, on the main thread");

        // Chartboost asks the library on its own thread; without a delegate it is always yes.
        fromHostThread(() -> {
            check(ChartboostBridge.shouldRequestInterstitial("cb_rev_loop"), "Chartboost may request");
            check(ChartboostBridge.shouldDisplayInterstitial("cb_rev_loop"), "Chartboost may display");
            check(ChartboostBridge.shouldRequestMoreApps(), "Chartboost may request more apps");
            ChartboostBridge.didCacheInterstitial("cb_rev_loop");
            ChartboostBridge.didClickMoreApps();
        });
        check(GameRenderer.nativePendingWork() == 0, "Chartboost's reports without a delegate wait for nothing");

        GameRenderer.nativeOnPause();
        GameRenderer.nativeOnResume();
        GameRenderer.nativeInit();  // the GL context came back
        GameRenderer.nativeSurfaceChanged(768, 1024);
        steps(2);
        List<String> calls = AdsHandler.snapshot();
        check(calls.stream().filter(c -> c.startsWith("GAStartServices")).count() == 1,
              "a second renderer initialisation does not launch again");
        System.out.println("JVM game library: all checks passed");
    }
}
