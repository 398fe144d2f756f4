package app.orvn;

/** Answers a refresh with every result that a store can report. */
public class Store {
    static native void j2nOnInitialized(boolean succeeded);
    static native void j2nOnProductRequestSuccess(String[] products, String[] receipts);
    static native void j2nOnProductRequestFailure(String text);
    static native void j2nOnPaymentSuccess(String productId, String data, String signature);
    static native void j2nOnPaymentFailure(int code, String text);
    static native void j2nOnPaymentCanceled(String text);
    static native void j2nOnConsumeSuccess(String text);
    static native void j2nOnConsumeFailure(String text);

    static void n2jRefresh(String[] ids) {
        j2nOnInitialized(true);
        j2nOnProductRequestSuccess(ids, null);
        j2nOnProductRequestFailure("a");
        j2nOnPaymentSuccess("b", "c", "d");
        j2nOnPaymentFailure(7, "e");
        j2nOnPaymentCanceled(null);
        j2nOnConsumeSuccess("f");
        j2nOnConsumeFailure("g");
    }
}
