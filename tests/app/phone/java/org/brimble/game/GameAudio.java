package org.brimble.game;

import java.io.IOException;
import java.io.InputStream;
import org.brimble.sample.Calls;
import org.brimble.sample.ResourcePackage;

/**
 * The library's sound output: one static method per command of its audio player, called
 * on the render thread. A phone's host plays music with a media player and effects with a
 * sound pool, opening each sound itself from its package by the name given (the game's
 * resource name, "Sounds/SFX/Click.wav"); effect ids are the library's. This sample
 * records each call and opens each sound it is asked to ready or play from its zip,
 * recording soundMissing(name) for one the zip lacks.
 */
public final class GameAudio {
    private GameAudio() {}

    private static void open(String path) {
        InputStream in = ResourcePackage.stream(path);
        if (in == null) {
            Calls.record("soundMissing", path);
            return;
        }
        try {
            in.close();
        } catch (IOException e) {
            Calls.record("soundMissing", path);
        }
    }

    public static void preloadMusic(String path) {
        Calls.record("preloadMusic", path);
        open(path);
    }
    public static void playMusic(String path, boolean loop) {
        Calls.record("playMusic", path, loop);
        open(path);
    }
    public static void pauseMusic() { Calls.record("pauseMusic"); }
    public static void resumeMusic() { Calls.record("resumeMusic"); }
    public static void stopMusic() { Calls.record("stopMusic"); }
    public static void setMusicVolume(float volume) { Calls.record("setMusicVolume", volume); }

    public static void preloadEffect(String path) {
        Calls.record("preloadEffect", path);
        open(path);
    }
    public static void playEffect(int id, String path, boolean loop) {
        Calls.record("playEffect", id, path, loop);
        open(path);
    }
    public static void pauseEffect(int id) { Calls.record("pauseEffect", id); }
    public static void resumeEffect(int id) { Calls.record("resumeEffect", id); }
    public static void stopEffect(int id) { Calls.record("stopEffect", id); }
    public static void setEffectsVolume(float volume) { Calls.record("setEffectsVolume", volume); }
    public static void unloadEffect(String path) { Calls.record("unloadEffect", path); }
}
