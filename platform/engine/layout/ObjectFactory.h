#pragma once

#include "engine/base/Object.h"

#include <functional>
#include <string>

namespace engine {

/// Makes objects by class name. Classes may register during static initialisation.
class ObjectFactory {
public:
    using Creator = std::function<Object*()>;

    /// Replaces an earlier creator of that name.
    static void add(const std::string& className, Creator creator);
    /// Null for an unknown name.
    static Object* create(const std::string& className);
};

}  // namespace engine
