package org.brimble.game;

import org.brimble.sample.Calls;

/**
 * The library's sound output: one static method per command of its audio player, called
 * on the render thread. A phone's host plays music with a media player and effects with a
 * sound pool, from the paths given (the sound files under the library's resource folder);
 * effect ids are the library's. This sample records each call.
 */
public final class GameAudio {
    private GameAudio() {}

    public static void preloadMusic(String path) { Calls.record("preloadMusic", path); }
    public static void playMusic(String path, boolean loop) { Calls.record("playMusic", path, loop); }
    public static void pauseMusic() { Calls.record("pauseMusic"); }
    public static void resumeMusic() { Calls.record("resumeMusic"); }
    public static void stopMusic() { Calls.record("stopMusic"); }
    public static void setMusicVolume(float volume) { Calls.record("setMusicVolume", volume); }

    public static void preloadEffect(String path) { Calls.record("preloadEffect", path); }
    public static void playEffect(int id, String path, boolean loop) { Calls.record("playEffect", id, path, loop); }
    public static void pauseEffect(int id) { Calls.record("pauseEffect", id); }
    public static void resumeEffect(int id) { Calls.record("resumeEffect", id); }
    public static void stopEffect(int id) { Calls.record("stopEffect", id); }
    public static void setEffectsVolume(float volume) { Calls.record("setEffectsVolume", volume); }
    public static void unloadEffect(String path) { Calls.record("unloadEffect", path); }
}
