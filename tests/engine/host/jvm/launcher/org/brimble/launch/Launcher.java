package org.brimble.launch;

import java.lang.reflect.Method;
import java.net.URL;
import java.net.URLClassLoader;
import java.nio.file.Paths;

/**
 * Runs the JVM test as a phone runs an app: the host's classes (args[0], a folder) are
 * loaded by a class loader of their own, not by the system class loader, so a native
 * thread attached to the JVM cannot find them by name. args[1] is the test library.
 */
public final class Launcher {
    private Launcher() {}

    public static void main(String[] args) throws Exception {
        URL classes = Paths.get(args[0]).toUri().toURL();
        try (URLClassLoader app = new URLClassLoader(new URL[] {classes}, ClassLoader.getPlatformClassLoader())) {
            Method main = app.loadClass("org.brimble.test.Main").getMethod("main", String[].class);
            main.invoke(null, (Object) new String[] {args[1]});
        }
    }
}
