package org.brimble.game;

/** A host class the library is not told about at load: it is found on first use. */
public final class LateClass {
    private LateClass() {}

    public static int answer() { return 42; }
}
