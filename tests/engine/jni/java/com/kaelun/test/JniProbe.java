package com.kaelun.test;

import java.lang.ref.WeakReference;
import java.util.ArrayList;

// One static method per call shape the engine offers, each leaving a trace
// the tests read back through plain JNI.
public final class JniProbe {
    public static int pings;
    public static int intCalls;
    public static int lastInt;
    public static int pairCalls;
    public static String lastA;
    public static String lastB;
    public static String answer;
    // Every string that crossed into or out of Java, held weakly: after a
    // full collection only those that something still holds survive, and on
    // the game's side that something can only be a forgotten local reference.
    private static final ArrayList<WeakReference<String>> crossed = new ArrayList<>();

    private JniProbe() {}

    public static void reset() {
        pings = 0;
        intCalls = 0;
        lastInt = 0;
        pairCalls = 0;
        lastA = null;
        lastB = null;
        answer = null;
        crossed.clear();
    }

    private static String track(String s) {
        if (s != null) {
            crossed.add(new WeakReference<>(s));
        }
        return s;
    }

    // How many tracked strings are still reachable after a full collection.
    public static int survivorsAfterCollection() {
        lastA = null;
        lastB = null;
        answer = null;
        for (int i = 0; i < 3; ++i) {
            System.gc();
        }
        int alive = 0;
        for (WeakReference<String> ref : crossed) {
            if (ref.get() != null) {
                ++alive;
            }
        }
        return alive;
    }

    public static void ping() {
        ++pings;
    }

    public static void takeInt(int value) {
        ++intCalls;
        lastInt = value;
    }

    public static void takePair(String a, String b) {
        ++pairCalls;
        lastA = track(a);
        lastB = track(b);
    }

    public static String answer() {
        return answer;
    }

    public static String bracket(String a) {
        track(a);
        return track("[" + a + "]");
    }

    public static String nothingFor(String a) {
        return null;
    }

    public static void fail() {
        throw new IllegalStateException("the host refuses");
    }

    public static String failString() {
        throw new IllegalStateException("the host refuses");
    }

    public static String failFor(String a) {
        throw new IllegalStateException("the host refuses " + a);
    }

    // Every thread the VM knows of, attached native threads included.
    public static int liveThreads() {
        return Thread.getAllStackTraces().size();
    }
}
