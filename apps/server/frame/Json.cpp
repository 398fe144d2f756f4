/*
 * Turns values into JSON text as they are constructed, so that lists and objects are built by
 * joining finished texts and no value is escaped twice.
 */
#include "server/frame/Json.h"

#include "engine/services/Clock.h"

#include <fmt/chrono.h>

#include <algorithm>
#include <cmath>

namespace server {

// JSON cannot write infinity or NaN, so both become null.
Json::Json(double number) : _text(std::isfinite(number) ? fmt::format("{}", number) : "null") {}

Json::Json(std::string_view text) : _text("\"")
{
    for (const unsigned char c : text) {
        if (c < ' ')
            _text += fmt::format("\\u{:04x}", c);
        else if (c == '"' || c == '\\')
            _text += {'\\', static_cast<char>(c)};
        else
            _text += static_cast<char>(c);
    }
    _text += '"';
}

Json::Json(const Object& object) : _text(object.text()) {}

Object& Object::set(std::string_view name, Json value)
{
    // A replaced member keeps its place: after setting a, b and a again, a is still written first.
    if (const auto member = std::ranges::find(_members, name, &Member::name); member != _members.end())
        member->value = std::move(value);
    else
        _members.push_back({std::string(name), std::move(value)});
    return *this;
}

Object& Object::merge(const Object& other)
{
    for (const auto& [name, value] : other._members)
        set(name, value);
    return *this;
}

std::string Object::text() const
{
    std::string text = "{";
    for (const auto& [name, value] : _members)
        text += fmt::format("{}{}:{}", text.size() > 1 ? "," : "", Json(name).text(), value.text());
    return text + '}';
}

std::string dateText(int64_t unixSeconds)
{
    return fmt::format("{:%Y-%m-%d %H:%M:%S}", engine::Clock::toLocal(unixSeconds));
}

}  // namespace server
