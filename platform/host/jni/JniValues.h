#pragma once

#include "host/Java.h"

#include <jni.h>

/// Conversions between our values and the virtual machine's. Texts cross as UTF-16, because the machine's own "UTF"
/// functions mangle zero bytes and everything beyond the first plane. A null reference reads as empty.
namespace host::jni {

std::string readString(JNIEnv* env, jobject text);
Strings readStrings(JNIEnv* env, jobject array);

/// Objects come as new local references.
jvalue toJava(JNIEnv* env, const JavaValue& value);

}  // namespace host::jni
