#pragma once

#include "host/Java.h"

#include <jni.h>

namespace host {

/// The real Java side. It is installed when a virtual machine loads the library, and answers on the threads that the
/// machine knows, which the frame loop's is.
class JniJava : public Java {
public:
    explicit JniJava(JavaVM* machine) : _machine(machine) {}

    std::optional<JavaValue> invoke(const Method& method, const Arguments& arguments) override;

private:
    JavaVM* _machine;
};

}  // namespace host
