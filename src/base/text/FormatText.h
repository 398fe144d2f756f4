#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

/// One value for a place in a text.
class FormatArgument {
public:
    template <class T>
    requires std::integral<T> || std::is_enum_v<T> FormatArgument(T number) : value(static_cast<int64_t>(number)) {}
    FormatArgument(double number) : value(number) {}
    FormatArgument(const char* text) : value(std::string_view(text ? text : "")) {}
    FormatArgument(std::string_view text) : value(text) {}
    FormatArgument(const std::string& text) : value(std::string_view(text)) {}

    std::variant<int64_t, double, std::string_view> value;
};

std::string formatTextWith(std::string_view pattern, std::initializer_list<FormatArgument> arguments);

/// Fills the printf places of a text that comes from data, and is safe whatever the text says.
///
/// Places take the arguments in order, or by number ("%2$s"), with flags, width and precision; size letters make no
/// difference. d, i, u, x, X and o take an integer, f, e and g any number, and s a text. A place that has no argument,
/// or one of the wrong kind, stays as written.
template <class... Arguments>
std::string formatText(std::string_view pattern, const Arguments&... arguments)
{
    return formatTextWith(pattern, {FormatArgument(arguments)...});
}

/// A whole number with a comma between each group of three digits: "132,778", "-1,000".
std::string groupedDigits(int64_t number);
