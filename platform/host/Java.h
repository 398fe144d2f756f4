#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace host {

using Strings = std::vector<std::string>;
using Integers = std::vector<int32_t>;

/// void, boolean, int, long, String, String[] or int[].
using JavaValue = std::variant<std::monostate, bool, int32_t, int64_t, std::string, Strings, Integers>;
using Arguments = std::vector<JavaValue>;

/// The classes of the app's Java part.
inline constexpr const char* ACTIVITY_CLASS = "app/orvn/GameActivity";
inline constexpr const char* FILE_CLASS = "app/orvn/FileUtility";
inline constexpr const char* UTILITY_CLASS = "app/orvn/EngineUtility";
inline constexpr const char* STORE_CLASS = "app/orvn/Store";
inline constexpr const char* ACHIEVEMENT_CLASS = "app/orvn/Achievements";
inline constexpr const char* ATTRIBUTION_CLASS = "app/orvn/Attribution";

/// A static Java method.
struct Method {
    std::string className;
    std::string name;
    std::string signature;

    auto operator<=>(const Method&) const = default;
};

/// The phone's Java side, or whatever stands in for it.
class Java {
public:
    /// The installed side; a DesktopJava when there is no other.
    static std::shared_ptr<Java> current();
    static void install(std::shared_ptr<Java> side);

    virtual ~Java() = default;

    /// Nothing when the method cannot be found or throws. The arguments must fit the signature.
    virtual std::optional<JavaValue> invoke(const Method& method, const Arguments& arguments) = 0;
};

/// Calls a method for its effect; false when there is none.
bool call(const Method& method, const Arguments& arguments = {});

/// Calls a method for its result.
template <class T>
T ask(const Method& method, T fallback, const Arguments& arguments = {})
{
    const auto answer = Java::current()->invoke(method, arguments);
    const T* result = answer ? std::get_if<T>(&*answer) : nullptr;
    return result ? *result : fallback;
}

/// The other direction: the native methods that the Java side calls, by name and from any thread.
class Natives {
public:
    using Handler = std::function<JavaValue(const Arguments&)>;

    /// Null removes the handler.
    static void bind(const std::string& name, Handler handler);

    /// Does nothing when no handler is bound.
    static JavaValue call(const std::string& name, const Arguments& arguments = {});
};

}  // namespace host
