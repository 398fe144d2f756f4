package app.orvn;

/** Loads the library as the phone's activity does, then lets the probe library call back and forth. */
public class GameActivity {
    private static String clipboard;

    static native int[] getNativeDesignSize();
    static native void getAdID(String id, boolean tracking);
    static native void probe();

    static boolean isOnCreateFinished() { return true; }
    static int getBatteryLevel() { return 10042; }
    static int getWifiLevel() { throw new IllegalStateException(); }
    static String getDeviceToken() { return null; }
    static void setClipBoardString(String text) { clipboard = text; }
    static String getClipBoardString() { return clipboard + clipboard.length(); }
    static void setStaminaNotification(long time, String message) { clipboard = time + message; }

    public static void main(String[] libraries) throws InterruptedException {
        System.load(libraries[0]);
        System.out.println("design " + java.util.Arrays.toString(getNativeDesignSize()));
        Thread advertising = new Thread(() -> getAdID("ad-1", true));
        advertising.start();
        advertising.join();

        System.load(libraries[1]);
        probe();
    }
}
