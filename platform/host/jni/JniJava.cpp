/*
 * Calls static Java methods by class, name and signature. `invoke` finds the thread's environment
 * and opens a frame for local references, `callStatic` makes the call, and `invoke` then turns any
 * exception into an empty answer.
 */
#include "host/jni/JniJava.h"

#include "host/jni/JniValues.h"

namespace host {

namespace {

constexpr jint LOCAL_REFERENCES = 16;

/// Returns with any exception still pending.
std::optional<JavaValue> callStatic(JNIEnv* env, const Method& method, const Arguments& arguments)
{
    jclass owner = env->FindClass(method.className.c_str());
    jmethodID id = owner ? env->GetStaticMethodID(owner, method.name.c_str(), method.signature.c_str()) : nullptr;
    if (!id)
        return std::nullopt;

    std::vector<jvalue> values;
    for (const auto& argument : arguments)
        values.push_back(jni::toJava(env, argument));

    // What follows the bracket is the return type: "(I)Z" gives "Z".
    const std::string result = method.signature.substr(method.signature.find(')') + 1);
    if (result == "V") {
        env->CallStaticVoidMethodA(owner, id, values.data());
        // An empty value, unlike `nullopt`, says that the call was made.
        return JavaValue();
    }
    if (result == "Z")
        return env->CallStaticBooleanMethodA(owner, id, values.data()) != JNI_FALSE;
    if (result == "I")
        return static_cast<int32_t>(env->CallStaticIntMethodA(owner, id, values.data()));
    if (result == "J")
        return static_cast<int64_t>(env->CallStaticLongMethodA(owner, id, values.data()));
    if (result != "Ljava/lang/String;")
        return std::nullopt;
    jobject text = env->CallStaticObjectMethodA(owner, id, values.data());
    // With an exception pending, the string functions may not be called.
    return env->ExceptionCheck() ? std::string() : jni::readString(env, text);
}

}  // namespace

std::optional<JavaValue> JniJava::invoke(const Method& method, const Arguments& arguments)
{
    JNIEnv* env = nullptr;
    // Fails on a thread that the machine does not know; none is attached here.
    if (_machine->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK)
        return std::nullopt;
    if (env->PushLocalFrame(LOCAL_REFERENCES) != JNI_OK) {
        env->ExceptionClear();
        return std::nullopt;
    }

    auto answer = callStatic(env, method, arguments);
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        answer.reset();
    }
    // The answer is already a C++ value, so every local reference can go.
    env->PopLocalFrame(nullptr);
    return answer;
}

}  // namespace host
