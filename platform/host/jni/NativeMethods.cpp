// What the library exports to the virtual machine. Each method hands its arguments to the handler of the same name.

#include "host/jni/JniJava.h"
#include "host/jni/JniValues.h"

using host::Natives;
using host::jni::readString;
using host::jni::readStrings;

extern "C" {

// The machine calls this once on loading the library, before it can call the methods below. The
// version returned is the one that `JniJava` asks `GetEnv` for.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* machine, void*)
{
    host::Java::install(std::make_shared<host::JniJava>(machine));
    return JNI_VERSION_1_6;
}

// The machine finds these functions by package, class and method, so a rename on either side must
// be made on both.
JNIEXPORT jobject JNICALL Java_app_orvn_GameActivity_getNativeDesignSize(JNIEnv* env, jclass)
{
    // `.l` is the object member of the union, so the handler has to answer with a text, a list or
    // nothing, not a flag or a number.
    return host::jni::toJava(env, Natives::call("getNativeDesignSize")).l;
}

JNIEXPORT void JNICALL Java_app_orvn_GameActivity_getAdID(JNIEnv* env, jclass, jstring id, jboolean tracking)
{
    // The comparison makes a real `bool` of the `jboolean`, which is an integer type.
    Natives::call("getAdID", {readString(env, id), tracking != JNI_FALSE});
}

JNIEXPORT void JNICALL Java_app_orvn_Store_j2nOnInitialized(JNIEnv*, jclass, jboolean succeeded)
{
    Natives::call("j2nOnInitialized", {succeeded != JNI_FALSE});
}

JNIEXPORT void JNICALL Java_app_orvn_Store_j2nOnProductRequestSuccess(JNIEnv* env, jclass, jobjectArray products,
                                                                      jobjectArray receipts)
{
    // A null array reaches the handler as an empty list.
    Natives::call("j2nOnProductRequestSuccess", {readStrings(env, products), readStrings(env, receipts)});
}

JNIEXPORT void JNICALL Java_app_orvn_Store_j2nOnPaymentSuccess(JNIEnv* env, jclass, jstring productId, jstring data,
                                                               jstring signature)
{
    // The texts are passed on untrimmed, since a receipt's signature covers its data to the
    // letter.
    Natives::call("j2nOnPaymentSuccess",
                  {readString(env, productId), readString(env, data), readString(env, signature)});
}

JNIEXPORT void JNICALL Java_app_orvn_Store_j2nOnPaymentFailure(JNIEnv* env, jclass, jint code, jstring text)
{
    // The cast names the value's own integer type, whatever `jint` is on the platform.
    Natives::call("j2nOnPaymentFailure", {static_cast<int32_t>(code), readString(env, text)});
}

JNIEXPORT void JNICALL Java_app_orvn_Store_j2nOnProductRequestFailure(JNIEnv* env, jclass, jstring text)
{
    Natives::call("j2nOnProductRequestFailure", {readString(env, text)});
}

JNIEXPORT void JNICALL Java_app_orvn_Store_j2nOnPaymentCanceled(JNIEnv* env, jclass, jstring text)
{
    // A cancellation has a handler of its own and carries no code, unlike a failure.
    Natives::call("j2nOnPaymentCanceled", {readString(env, text)});
}

JNIEXPORT void JNICALL Java_app_orvn_Store_j2nOnConsumeSuccess(JNIEnv* env, jclass, jstring text)
{
    // With the desktop store this text is the product id.
    Natives::call("j2nOnConsumeSuccess", {readString(env, text)});
}

JNIEXPORT void JNICALL Java_app_orvn_Store_j2nOnConsumeFailure(JNIEnv* env, jclass, jstring text)
{
    Natives::call("j2nOnConsumeFailure", {readString(env, text)});
}

}  // extern "C"
