/*
 * Reads a variant as whichever type the caller wants, choosing by the type it holds. Numeric
 * readings meet in two functions: `asDouble` handles reals and text itself and leaves the rest to
 * `asInt64`. Vectors and maps sit behind shared pointers to constant data, so copies of a value
 * share them.
 */
#include "engine/services/Value.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

namespace engine {

namespace {

template <class Number>
Number leadingNumber(const std::string& text)
{
    Number number{};
    // Stops at the first character that does not fit, so "12px" gives 12. The number stays zero
    // when nothing matches or the value is out of range.
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

int64_t truncated(double real)
{
    constexpr double LIMIT = 9.2e18;
    // Casting a real beyond 64 bits is undefined, so the limit lies just under 2^63, about
    // 9.22e18. NaN fails the comparison and gives 0 too.
    return std::abs(real) < LIMIT ? static_cast<int64_t>(real) : 0;
}

}  // namespace

Value::Value(ValueVector value) : _data(std::make_shared<const ValueVector>(std::move(value))) {}

Value::Value(ValueMap value) : _data(std::make_shared<const ValueMap>(std::move(value))) {}

bool Value::asBool() const
{
    // Text is judged by its spelling: "0.0" is true, though the number 0.0 is false.
    if (const auto* text = std::get_if<std::string>(&_data))
        return !text->empty() && *text != "0" && *text != "false";
    return asDouble() != 0;
}

int64_t Value::asInt64() const
{
    switch (getType()) {
    case Type::Bool: return std::get<bool>(_data);
    case Type::Integer: return std::get<int64_t>(_data);
    case Type::Real: return truncated(std::get<double>(_data));
    case Type::String: return leadingNumber<int64_t>(std::get<std::string>(_data));
    default: return 0;
    }
}

double Value::asDouble() const
{
    switch (getType()) {
    case Type::Real: return std::get<double>(_data);
    case Type::String: return leadingNumber<double>(std::get<std::string>(_data));
    default: return static_cast<double>(asInt64());
    }
}

std::string Value::asString() const
{
    switch (getType()) {
    case Type::Bool: return asBool() ? "true" : "false";
    case Type::Integer: return fmt::to_string(asInt64());
    case Type::Real: return fmt::to_string(asDouble());
    case Type::String: return std::get<std::string>(_data);
    default: return {};
    }
}

const ValueVector& Value::asVector() const
{
    // Static, so that the returned reference stays valid.
    static const ValueVector none;
    return getType() == Type::Vector ? *std::get<SharedVector>(_data) : none;
}

const ValueMap& Value::asMap() const
{
    static const ValueMap none;
    return getType() == Type::Map ? *std::get<SharedMap>(_data) : none;
}

bool Value::operator==(const Value& other) const
{
    if (getType() != other.getType())
        return false;
    // Containers are compared by content, because the variant would compare their pointers.
    switch (getType()) {
    case Type::Vector: return asVector() == other.asVector();
    case Type::Map: return asMap() == other.asMap();
    default: return _data == other._data;
    }
}

}  // namespace engine
