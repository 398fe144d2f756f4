package app.orvn;

public class FileUtility {
    static long getFreeSpace() { return 5L << 32; }
}
