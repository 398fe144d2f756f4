#pragma once

// The project's JSON layer. A record lists its fields once, for reading and writing alike:
//
//     struct Reward {
//         int32_t item_id = 0, num = 0, bonus = 1;
//         int32_t classId = 0;
//
//         void serialize(json::Archive& ar)
//         {
//             JSON_FIELDS(ar, item_id, num);  // required, and named as in C++
//             JSON_OPTIONAL(ar, bonus);       // keeps its value when absent
//             ar("class", classId);
//         }
//     };
//
//     json::read(text, reward);                            // false when it does not fit
//     json::write(reward, json::Style::Compact);
//     json::Document(text).root().read("rewards", list);   // throws json::Error

#include <array>
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#define JSON_FIELDS(archive, ...) (archive).fields(#__VA_ARGS__, {__VA_ARGS__})
#define JSON_OPTIONAL(archive, ...) (archive).optionalFields(#__VA_ARGS__, {__VA_ARGS__})

namespace json {

class Archive;

/// Text that is not JSON, a missing member, or a value of the wrong type.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class Style {
    Pretty,   ///< Four spaces a level: the form of everything saved on the device.
    Compact,  ///< No white space.
};

/// A function that lists the members of an object, in place of a record with `serialize`.
template <class T>
concept MemberList = std::invocable<T&, Archive&>;

/// A reference to anything that can be read and written: bool, an integer, an enumeration, float, double, std::string,
/// a record (`serialize` as a member, or free as `serialize(Archive&, T&)`), a member list, or a vector, fixed array,
/// pair ({"first", "second"}) or map ([{"key", "value"}]) of those. Null reads as zero or empty.
class Field {
public:
    template <class T>
    requires(!std::is_const_v<T> && !std::same_as<T, Field> && !MemberList<T>) Field(T& target)
        : _target(&target), _transfer(&transferAs<T>)
    {}

    template <MemberList T>
    Field(const T& members) : _target(const_cast<T*>(&members)), _transfer(&transferAs<T>)
    {}

    void transfer(Archive& ar) const { _transfer(ar, _target); }

private:
    template <class T>
    static void transferAs(Archive& ar, void* target);

    void* _target;
    void (*_transfer)(Archive&, void*);
};

/// A view of one value inside a Document, which must outlive it.
class Value {
public:
    bool isNull() const;
    bool isBool() const;
    bool isNumber() const;
    bool isInteger() const;
    bool isString() const;
    bool isArray() const;
    bool isObject() const;

    /// False when this is not an object.
    bool has(std::string_view name) const;
    /// Throws when there is no such member.
    Value operator[](std::string_view name) const;
    /// The member, or a null value when there is none.
    Value find(std::string_view name) const;
    /// Empty when this is not an array.
    std::vector<Value> elements() const;
    /// In the order of the text; empty when this is not an object.
    std::vector<std::pair<std::string_view, Value>> members() const;

    /// Throws when the value does not fit, leaving in the target what was read until then.
    void readInto(Field target) const;
    void read(std::string_view name, Field target) const { (*this)[name].readInto(target); }
    /// False, with the target untouched, when there is no such member.
    bool optional(std::string_view name, Field target) const;

    template <class T>
    T as() const
    {
        T result{};
        readInto(result);
        return result;
    }

    template <class T>
    T get(std::string_view name) const
    {
        return (*this)[name].as<T>();
    }

    template <class T>
    T get(std::string_view name, T whenAbsent) const
    {
        optional(name, whenAbsent);
        return whenAbsent;
    }

    std::string text(Style style = Style::Compact) const;

private:
    friend class Archive;
    friend class Document;

    explicit Value(const void* node) : _node(node) {}

    const void* _node;
};

/// A parsed text.
class Document {
public:
    /// Throws when the text is not JSON.
    explicit Document(std::string_view text);
    explicit Document(const char* text) : Document(std::string_view(text)) {}
    /// The same, parsing the text where it lies rather than in a copy.
    explicit Document(std::string&& text);
    Document(Document&&) noexcept;
    Document& operator=(Document&&) noexcept;
    ~Document();

    Value root() const;
    /// Takes a member out of the root object; the others keep their order.
    void removeMember(std::string_view name);

private:
    struct Tree;
    std::unique_ptr<Tree> _tree;
};

/// The object that a record is being read from or written to.
class Archive {
public:
    bool isReading() const { return _output == nullptr; }

    /// A required member.
    void operator()(std::string_view name, Field field);
    /// A member that is always written but may be absent when read; answers whether it was there.
    bool optional(std::string_view name, Field field);
    /// Written under the name, but read from the object's first member, whatever that is called.
    void first(std::string_view name, Field field);

    /// Writes a constant or a computed value. Does nothing when reading.
    template <class T>
    void put(std::string_view name, const T& value)
    {
        if (!isReading())
            (*this)(name, const_cast<T&>(value));
    }

    /// Whether the object being read has the member; true when writing.
    bool has(std::string_view name) const { return !isReading() || _source.has(name); }
    /// The object being read, for testing a member's type; null when writing.
    Value source() const { return _source; }

    /// See JSON_FIELDS and JSON_OPTIONAL.
    void fields(std::string_view names, std::initializer_list<Field> fields);
    void optionalFields(std::string_view names, std::initializer_list<Field> fields);

private:
    friend class Field;
    friend class Value;
    friend std::string writeField(Field field, Style style);
    class Output;

    explicit Archive(Value source) : _source(source) {}
    explicit Archive(Output& output);

    void _transfer(bool& value);
    void _transfer(int32_t& value);
    void _transfer(uint32_t& value);
    void _transfer(int64_t& value);
    void _transfer(uint64_t& value);
    void _transfer(float& value);
    void _transfer(double& value);
    void _transfer(std::string& value);

    template <class T>
    void _transfer(T& value)
    {
        if constexpr (std::is_enum_v<T>) {
            _transferThrough<int32_t>(value);
        } else if constexpr (std::is_integral_v<T>) {
            _transferThrough<std::conditional_t<(sizeof(T) < sizeof(int32_t)), int32_t, int64_t>>(value);
        } else {
            _beginObject();
            if constexpr (MemberList<T>)
                value(*this);
            else if constexpr (requires { value.serialize(*this); })
                value.serialize(*this);
            else
                serialize(*this, value);
            _end();
        }
    }

    template <class T>
    void _transfer(std::vector<T>& list)
    {
        list.resize(_beginArray(list.size()));
        _elements(list.data(), list.size());
    }

    template <class T, size_t N>
    void _transfer(std::array<T, N>& list)
    {
        _beginArray(N);
        _elements(list.data(), N);
    }

    template <class T, size_t N>
    void _transfer(T (&list)[N])
    {
        _beginArray(N);
        _elements(list, N);
    }

    template <class First, class Second>
    void _transfer(std::pair<First, Second>& pair)
    {
        _beginObject();
        fields("first, second", {pair.first, pair.second});
        _end();
    }

    template <class Key, class T>
    void _transfer(std::map<Key, T>& map)
    {
        const size_t count = _beginArray(map.size());
        if (isReading())
            map.clear();
        auto written = map.begin();
        for (size_t index = 0; index < count; ++index) {
            std::pair<Key, T> entry{};
            if (!isReading())
                entry = *written++;
            _element(index, [&](Archive& ar) { ar.fields("key, value", {entry.first, entry.second}); });
            if (isReading())
                map.insert(std::move(entry));
        }
        _end();
    }

    template <class Stored, class T>
    void _transferThrough(T& value)
    {
        auto stored = isReading() ? Stored{} : static_cast<Stored>(value);
        _transfer(stored);
        if (isReading())
            value = static_cast<T>(stored);
    }

    template <class T>
    void _elements(T* elements, size_t count)
    {
        for (size_t index = 0; index < count; ++index)
            _element(index, elements[index]);
        _end();
    }

    template <class T>
    void _scalar(T& value);
    void _beginObject();
    /// The number of elements there are to read, or the given number when writing.
    size_t _beginArray(size_t written);
    void _element(size_t index, Field field);
    void _end();

    Value _source;
    Output* _output = nullptr;
    uint32_t _nextMember = 0;  // where the search for a name starts: members mostly come in the order they are read
};

template <class T>
void Field::transferAs(Archive& ar, void* target)
{
    ar._transfer(*static_cast<T*>(target));
}

/// Runs some reading and carries on after a failure in it, keeping what was read before. False on a failure.
template <class Reading>
bool attempt(Reading&& reading)
{
    try {
        reading();
        return true;
    } catch (const Error&) {
        return false;
    }
}

/// False when the text is not JSON or does not fit; what was read before the failure stays in the target.
bool read(std::string_view text, Field target);

std::string writeField(Field field, Style style);

/// The text of a record, a member list or a container.
template <class T>
std::string write(const T& value, Style style = Style::Pretty)
{
    return writeField(const_cast<T&>(value), style);
}

}  // namespace json
