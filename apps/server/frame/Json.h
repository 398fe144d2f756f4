#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace server {

class Object;

/// A finished JSON value. The server writes its answers with this and not with the game's records, so that a key that
/// is misspelt on one side shows.
class Json {
public:
    Json(std::nullptr_t = nullptr) : _text("null") {}
    Json(std::same_as<bool> auto flag) : _text(flag ? "true" : "false") {}
    template <class Integer>
    requires(std::integral<Integer> && !std::same_as<Integer, bool>) || std::is_enum_v<Integer> Json(Integer number)
        : _text(std::to_string(static_cast<int64_t>(number)))
    {}
    Json(double number);
    Json(std::string_view text);
    Json(const std::string& text) : Json(std::string_view(text)) {}
    Json(const char* text) : Json(std::string_view(text)) {}
    Json(const Object& object);
    /// A value written before, as its text.
    static Json written(std::string text)
    {
        Json json;
        json._text = std::move(text);
        return json;
    }

    /// A list of anything that converts to Json.
    template <class Item>
    Json(const std::vector<Item>& items) : _text("[")
    {
        for (const Item& item : items)
            _text += (_text.size() > 1 ? "," : "") + Json(item).text();
        _text += ']';
    }

    const std::string& text() const { return _text; }

private:
    std::string _text;
};

using Array = std::vector<Json>;

/// Members in the order in which they were set: `Object{{"id", 5}, {"tags", Array{"a", "b"}}}`.
class Object {
public:
    struct Member {
        std::string name;
        Json value;
    };

    Object() = default;
    Object(std::initializer_list<Member> members) : _members(members) {}

    /// Each replaces members of the same name.
    Object& set(std::string_view name, Json value);
    Object& merge(const Object& other);

    std::string text() const;
    const std::vector<Member>& members() const { return _members; }

private:
    std::vector<Member> _members;
};

/// A list with one value for each item of a range: `listOf(units, unitJson)`.
template <class Range, class Convert>
Array listOf(const Range& items, Convert convert)
{
    Array list;
    for (const auto& item : items)
        list.emplace_back(std::invoke(convert, item));
    return list;
}

/// "2026-01-31 23:59:59", in the local time zone, which the game shares.
std::string dateText(int64_t unixSeconds);

}  // namespace server
