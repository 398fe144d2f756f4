/*
 * Turns a command's text arguments into checked numbers and lists. The accessors fetch their text
 * through `Call::text`, which refuses a missing key, and the number parsers share `parse`, so a
 * malformed argument ends in `refuseArgument` with its key named.
 */
#include "server/frame/Call.h"

#include "base/text/Encoding.h"

#include <fmt/format.h>

#include <charconv>

namespace server {

namespace {

[[noreturn]] void refuseArgument(std::string_view key, const char* fault)
{
    refuse(ResultCode::BadArgument, fmt::format("\"{}\" is {}.", key, fault));
}

template <class Integer>
Integer parse(std::string_view text, std::string_view key)
{
    Integer number = 0;
    // `from_chars` reports overflow and stops at the first character that does not fit, so the end
    // must be checked too: "12a", " 12", "+12" and an empty text are all refused.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size())
        refuseArgument(key, "not a number");
    return number;
}

std::vector<int32_t> parseList(std::string_view text, char separator, std::string_view key)
{
    std::vector<int32_t> numbers;
    for (const std::string_view item : split(text, separator))
        numbers.push_back(parse<int32_t>(item, key));
    return numbers;
}

}  // namespace

std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> pieces;
    // A start equal to the size still yields a piece, so "a," gives "a" and an empty one. The
    // pieces are views into `text`, which must outlive them.
    for (size_t start = 0; !text.empty() && start <= text.size(); start += pieces.back().size() + 1)
        pieces.push_back(text.substr(start, text.find(separator, start) - start));
    return pieces;
}

const std::string& Call::text(std::string_view key) const
{
    const auto found = _arguments.find(key);
    if (found == _arguments.end())
        refuseArgument(key, "missing");
    return found->second;
}

std::string Call::decodedText(std::string_view key) const
{
    std::string decoded = Encoding::base64Decode(text(key));
    // Encoding again and comparing accepts only the exact spelling that the encoder itself would
    // produce.
    if (Encoding::base64Encode(decoded) != text(key))
        refuseArgument(key, "not Base64");
    return decoded;
}

int32_t Call::integer(std::string_view key) const
{
    return parse<int32_t>(text(key), key);
}

int32_t Call::integer(std::string_view key, int32_t least, int32_t most) const
{
    const int32_t number = integer(key);
    if (number < least || number > most)
        refuseArgument(key, "out of range");
    return number;
}

int64_t Call::integer64(std::string_view key) const
{
    return parse<int64_t>(text(key), key);
}

std::vector<int32_t> Call::integers(std::string_view key, char separator) const
{
    return parseList(text(key), separator, key);
}

std::vector<std::vector<int32_t>> Call::groups(std::string_view key) const
{
    std::vector<std::vector<int32_t>> groups;
    // "1||2" gives {{1}, {}, {2}}, but "1,,2" is refused, as an empty item is not a number.
    for (const std::string_view group : split(text(key), '|'))
        groups.push_back(parseList(group, ',', key));
    return groups;
}

}  // namespace server
