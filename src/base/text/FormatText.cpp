/*
 * Walks a pattern once, copying plain characters and replacing each printf place it recognises. A
 * place is first parsed into its parts, then a new format is built from those parts and the type
 * of the argument, so fmt never sees the pattern itself. A place that cannot be read or filled is
 * copied through as text.
 */
#include "base/text/FormatText.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include <fmt/printf.h>

namespace {

constexpr std::string_view FLAGS = "-+ #0";
constexpr std::string_view DIGITS = "0123456789";
constexpr std::string_view SIZE_LETTERS = "hljztL";
constexpr std::string_view INTEGER_LETTERS = "diuxXo";
constexpr std::string_view REAL_LETTERS = "fFeEgG";

/// Keeps a hostile text from asking for gigabytes of padding.
constexpr size_t MAX_NUMBER_DIGITS = 3;

struct Place {
    size_t length = 0;    ///< as written
    size_t number = 0;    ///< of its argument, from 1; 0 for the next one
    std::string options;  ///< flags, width and precision
    char letter = 0;
};

bool isAmong(char c, std::string_view set)
{
    return set.find(c) != set.npos;
}

// Cuts the leading run of characters from `set` off `text`, at most `most` of them. The run may be
// empty, which callers use as a test for an optional character.
std::string_view take(std::string_view& text, std::string_view set, size_t most = std::string_view::npos)
{
    const std::string_view taken = text.substr(0, std::min(text.find_first_not_of(set), most));
    text.remove_prefix(taken.size());
    return taken;
}

// Reads "2$" as 2. Without a "$", as in "05d", `text` stays untouched, since the same digits are
// then flags and width.
size_t takeArgumentNumber(std::string_view& text)
{
    std::string_view rest = text;
    const std::string_view digits = take(rest, DIGITS, MAX_NUMBER_DIGITS);
    size_t number = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (number == 0 || take(rest, "$", 1).empty())
        return 0;
    text = rest;
    return number;
}

/// `text` begins with the per cent sign.
std::optional<Place> readPlace(std::string_view text)
{
    std::string_view rest = text.substr(1);
    Place place;
    place.number = takeArgumentNumber(rest);
    place.options = take(rest, FLAGS);
    place.options += take(rest, DIGITS, MAX_NUMBER_DIGITS);
    if (!take(rest, ".", 1).empty())
        place.options.append(".").append(take(rest, DIGITS, MAX_NUMBER_DIGITS));
    // Dropped because integers are held as int64_t, for which `fill` adds its own "ll".
    take(rest, SIZE_LETTERS, 2);

    place.letter = rest.empty() ? '\0' : rest.front();
    if (place.letter != 's' && !isAmong(place.letter, INTEGER_LETTERS) && !isAmong(place.letter, REAL_LETTERS))
        return std::nullopt;
    // The 1 is for the letter, still in `rest`: for "%5d" that is 3 - 1 + 1 = 3.
    place.length = text.size() - rest.size() + 1;
    return place;
}

std::optional<std::string> fill(const Place& place, const FormatArgument& argument)
{
    const std::string format = "%" + place.options;
    if (const auto* text = std::get_if<std::string_view>(&argument.value))
        return place.letter == 's' ? std::optional(fmt::sprintf(format + 's', *text)) : std::nullopt;

    const auto* integer = std::get_if<int64_t>(&argument.value);
    // Comes before the integer test so that "%.1f" also takes an integer. Text has already
    // returned, so a value that is no integer must be a double.
    if (isAmong(place.letter, REAL_LETTERS))
        return fmt::sprintf(format + place.letter, integer ? double(*integer) : std::get<double>(argument.value));
    if (integer && isAmong(place.letter, INTEGER_LETTERS))
        return fmt::sprintf(format + "ll" + place.letter, *integer);
    return std::nullopt;
}

}  // namespace

std::string formatTextWith(std::string_view pattern, std::initializer_list<FormatArgument> arguments)
{
    std::string text;
    size_t next = 0;
    while (!pattern.empty()) {
        const auto place = pattern.front() == '%' ? readPlace(pattern) : std::nullopt;
        if (!place) {
            text += pattern.front();
            // "%%" shows one sign but uses up both.
            pattern.remove_prefix(pattern.starts_with("%%") ? 2 : 1);
            continue;
        }
        // Only places without a number move `next` on, and they do so even when they stay
        // unfilled.
        const size_t index = place->number > 0 ? place->number - 1 : next++;
        const auto filled = index < arguments.size() ? fill(*place, arguments.begin()[index]) : std::nullopt;
        text += filled ? *filled : pattern.substr(0, place->length);
        pattern.remove_prefix(place->length);
    }
    return text;
}

std::string groupedDigits(int64_t number)
{
    // Negated as unsigned, because the lowest int64_t has no positive counterpart.
    const uint64_t size = number < 0 ? 0 - static_cast<uint64_t>(number) : static_cast<uint64_t>(number);
    std::string digits = std::to_string(size);
    // Works from the right so that earlier positions stay valid: "1234567" gets commas at 4, then
    // 1. Stopping at 0 avoids a leading comma, and `at` is signed because it may fall below zero.
    for (auto at = static_cast<int64_t>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<size_t>(at), ",");
    return number < 0 ? "-" + digits : digits;
}
