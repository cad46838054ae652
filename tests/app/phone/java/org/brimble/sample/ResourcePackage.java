package org.brimble.sample;

import java.io.IOException;
import java.io.InputStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.zip.ZipEntry;
import java.util.zip.ZipFile;

/**
 * The app's package as the sample host sees it: a zip (a jar here; a phone's APK is one
 * too) holding the game's resources under their names ("UI/Next.png",
 * "Sounds/SFX/Click.wav"), opened once at start. A phone's host reads the same names
 * through its AssetManager. Every name asked for is kept, so a test can tell what came
 * from the package. A folder may stand in for the zip (the benchmark compares the two).
 */
public final class ResourcePackage {
    private ResourcePackage() {}

    private static ZipFile zip;
    private static Path folder;
    private static final List<String> asked = new ArrayList<>();

    public static synchronized void open(Path file) throws IOException {
        if (zip != null) zip.close();
        zip = null;
        folder = null;
        if (Files.isDirectory(file)) folder = file;
        else zip = new ZipFile(file.toFile());
    }

    /** The resource's bytes; null when the package has no such file. */
    public static synchronized byte[] read(String name) {
        asked.add(name);
        InputStream in = stream(name);
        if (in == null) return null;
        try (InputStream input = in) {
            return input.readAllBytes();
        } catch (IOException e) {
            return null;
        }
    }

    /** An open stream of the resource, as a phone's player opens a sound; null when missing. */
    public static synchronized InputStream stream(String name) {
        if (folder != null) {
            Path path = folder.resolve(name);
            try {
                return Files.isRegularFile(path) ? Files.newInputStream(path) : null;
            } catch (IOException e) {
                return null;
            }
        }
        if (zip == null) return null;
        ZipEntry entry = zip.getEntry(name);
        if (entry == null || entry.isDirectory()) return null;
        try {
            return zip.getInputStream(entry);
        } catch (IOException e) {
            return null;
        }
    }

    public static synchronized List<String> asked() { return new ArrayList<>(asked); }
}
