package com.kaelun.test;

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

    private JniProbe() {}

    public static void reset() {
        pings = 0;
        intCalls = 0;
        lastInt = 0;
        pairCalls = 0;
        lastA = null;
        lastB = null;
        answer = null;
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
        lastA = a;
        lastB = b;
    }

    public static String answer() {
        return answer;
    }

    public static String bracket(String a) {
        return "[" + a + "]";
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
