package org.brimble.sample;

import java.util.ArrayList;
import java.util.List;

/** What the library asked of the sample host: "method(args)@thread", in order. */
public final class Calls {
    private Calls() {}

    private static final List<String> calls = new ArrayList<>();

    public static synchronized void record(String method, Object... args) {
        StringBuilder call = new StringBuilder(method).append('(');
        for (int i = 0; i < args.length; i++) call.append(i > 0 ? "," : "").append(args[i]);
        calls.add(call.append(")@").append(Thread.currentThread().getName()).toString());
    }

    public static synchronized List<String> snapshot() { return new ArrayList<>(calls); }
}
