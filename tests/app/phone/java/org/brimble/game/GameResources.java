package org.brimble.game;

import org.brimble.sample.ResourcePackage;

/**
 * The library's resources: it asks for each picture, particle description, font and text
 * by its name under the game's resource folder, on the render thread, and takes the bytes
 * or null when the package lacks it. A phone's host answers from its AssetManager
 * (assets/Images/ in the APK); this sample from the zip it opened.
 */
public final class GameResources {
    private GameResources() {}

    public static byte[] read(String path) { return ResourcePackage.read(path); }
}
