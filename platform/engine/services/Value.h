#pragma once

#include <concepts>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::map<std::string, Value, std::less<>>;

/// A value of any simple type. The `as` functions convert between numbers, flags and text, and answer zero or empty
/// where no conversion makes sense.
class Value {
public:
    enum class Type { Null, Bool, Integer, Real, String, Vector, Map };

    Value() = default;
    Value(bool value) : _data(value) {}
    template <class T>
    requires std::integral<T> || std::is_enum_v<T> Value(T value) : _data(static_cast<int64_t>(value)) {}
    Value(double value) : _data(value) {}
    Value(const char* value) : _data(std::string(value)) {}
    Value(std::string value) : _data(std::move(value)) {}
    Value(ValueVector value);
    Value(ValueMap value);
    Value(const void*) = delete;  // would silently become a flag

    Type getType() const { return static_cast<Type>(_data.index()); }
    bool isNull() const { return getType() == Type::Null; }

    bool asBool() const;
    int32_t asInt() const { return static_cast<int32_t>(asInt64()); }
    int64_t asInt64() const;
    float asFloat() const { return static_cast<float>(asDouble()); }
    double asDouble() const;
    std::string asString() const;
    const ValueVector& asVector() const;
    const ValueMap& asMap() const;

    /// Converts to the type of the caller's choice, enumerations included.
    template <class T>
    T as() const
    {
        if constexpr (std::is_same_v<T, bool>)
            return asBool();
        else if constexpr (std::is_floating_point_v<T>)
            return static_cast<T>(asDouble());
        else if constexpr (std::is_same_v<T, std::string>)
            return asString();
        else
            return static_cast<T>(asInt64());
    }

    bool operator==(const Value& other) const;

private:
    using SharedVector = std::shared_ptr<const ValueVector>;
    using SharedMap = std::shared_ptr<const ValueMap>;

    std::variant<std::monostate, bool, int64_t, double, std::string, SharedVector, SharedMap> _data;
};

/// The map's entry converted to the fallback's type, or the fallback when there is no such key.
template <class T>
T valueOr(const ValueMap& map, std::string_view key, T fallback)
{
    const auto found = map.find(key);
    return found == map.end() ? fallback : found->second.as<T>();
}

}  // namespace engine
