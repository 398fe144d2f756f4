/*
 * Turns our values into JNI ones and back. `toJava` picks the `Converter` overload for the type a
 * value holds; the readers copy Java strings and arrays into our own, so their results outlive the
 * references.
 */
#include "host/jni/JniValues.h"

#include "engine/services/Utf.h"

namespace host::jni {

namespace {

jstring newString(JNIEnv* env, const std::string& text)
{
    const std::u16string units = engine::utf::toUtf16(text);
    return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

// Every type that a `JavaValue` can hold needs an overload here, or `std::visit` does not compile.
struct Converter {
    JNIEnv* env;

    jvalue operator()(std::monostate) const { return {.l = nullptr}; }
    jvalue operator()(bool flag) const { return {.z = flag}; }
    jvalue operator()(int32_t number) const { return {.i = number}; }
    jvalue operator()(int64_t number) const { return {.j = number}; }
    jvalue operator()(const std::string& text) const { return {.l = newString(env, text)}; }

    jvalue operator()(const Strings& texts) const
    {
        const auto count = static_cast<jsize>(texts.size());
        jobjectArray array = env->NewObjectArray(count, env->FindClass("java/lang/String"), nullptr);
        // A null array means that the allocation failed, with an exception left pending for the
        // caller.
        for (jsize i = 0; array && i < count; ++i) {
            jstring element = newString(env, texts[i]);
            env->SetObjectArrayElement(array, i, element);
            // The array keeps the string alive. Without this a long list would pile up one local
            // reference per element.
            env->DeleteLocalRef(element);
        }
        return {.l = array};
    }

    jvalue operator()(const Integers& numbers) const
    {
        const auto count = static_cast<jsize>(numbers.size());
        jintArray array = env->NewIntArray(count);
        if (array)
            env->SetIntArrayRegion(array, 0, count, numbers.data());
        return {.l = array};
    }
};

}  // namespace

std::string readString(JNIEnv* env, jobject text)
{
    if (!text)
        return {};
    const jsize length = env->GetStringLength(static_cast<jstring>(text));
    std::u16string units(length, u'\0');
    // Copies the units into our buffer, so nothing has to be released afterwards.
    env->GetStringRegion(static_cast<jstring>(text), 0, length, reinterpret_cast<jchar*>(units.data()));
    return engine::utf::toUtf8(units);
}

Strings readStrings(JNIEnv* env, jobject array)
{
    // A null array gives an empty list, and a null element an empty string.
    Strings texts(array ? env->GetArrayLength(static_cast<jarray>(array)) : 0);
    for (size_t i = 0; i < texts.size(); ++i) {
        jobject element = env->GetObjectArrayElement(static_cast<jobjectArray>(array), static_cast<jsize>(i));
        texts[i] = readString(env, element);
        // Released in each round, so the array's length does not strain the local reference table.
        env->DeleteLocalRef(element);
    }
    return texts;
}

jvalue toJava(JNIEnv* env, const JavaValue& value)
{
    return std::visit(Converter{env}, value);
}

}  // namespace host::jni
