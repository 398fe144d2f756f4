#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace rooms {

class Value;

/// Keys and values of any kind, in the order they were first set. A key keeps its kind: byte 1 and int 1 are two
/// keys. Tables are small, so lookups walk them.
class Table {
public:
    using Entry = std::pair<Value, Value>;

    Table();
    Table(std::initializer_list<Entry> entries);
    Table(const Table&);
    Table(Table&&) noexcept;
    Table& operator=(const Table&);
    Table& operator=(Table&&) noexcept;
    ~Table();

    /// Null when absent.
    const Value* find(const Value& key) const;
    bool contains(const Value& key) const { return find(key) != nullptr; }
    /// Replaces the value of a key that is there.
    void set(const Value& key, Value value);
    void erase(const Value& key);
    /// Sets every key of `changes`; a null value deletes its key.
    void merge(const Table& changes);

    size_t size() const;
    bool empty() const;
    const Entry* begin() const;
    const Entry* end() const;

    /// The same keys with equal values, in any order.
    bool operator==(const Table& other) const;

private:
    std::vector<Entry> _entries;
};

/// What travels through a room: null, a byte, a 32- or 64-bit integer, a text or a table.
class Value {
public:
    enum class Kind : uint8_t { Null, Byte, Int, Long, Text, Table };

    Value() = default;
    Value(std::nullptr_t) {}
    static Value byte(uint8_t value) { return Value(Storage(std::in_place_index<1>, value)); }
    Value(int32_t value) : _storage(std::in_place_index<2>, value) {}
    Value(int64_t value) : _storage(std::in_place_index<3>, value) {}
    Value(std::string value) : _storage(std::in_place_index<4>, std::move(value)) {}
    Value(const char* value) : _storage(std::in_place_index<4>, std::string(value)) {}
    Value(Table value) : _storage(std::in_place_index<5>, std::move(value)) {}

    Kind kind() const { return static_cast<Kind>(_storage.index()); }
    bool isNull() const { return kind() == Kind::Null; }

    /// Null when the value is of another kind.
    const uint8_t* asByte() const { return std::get_if<1>(&_storage); }
    const int32_t* asInt() const { return std::get_if<2>(&_storage); }
    const int64_t* asLong() const { return std::get_if<3>(&_storage); }
    const std::string* asText() const { return std::get_if<4>(&_storage); }
    const Table* asTable() const { return std::get_if<5>(&_storage); }

    bool operator==(const Value& other) const = default;

private:
    using Storage = std::variant<std::monostate, uint8_t, int32_t, int64_t, std::string, Table>;
    explicit Value(Storage storage) : _storage(std::move(storage)) {}

    Storage _storage;
};

inline size_t Table::size() const
{
    return _entries.size();
}

inline bool Table::empty() const
{
    return _entries.empty();
}

inline const Table::Entry* Table::begin() const
{
    return _entries.data();
}

inline const Table::Entry* Table::end() const
{
    return _entries.data() + _entries.size();
}

/// Reading a member of the kind that is expected; a missing member or one of another kind gives the fallback.
uint8_t byteOr(const Table& table, const Value& key, uint8_t fallback = 0);
int32_t intOr(const Table& table, const Value& key, int32_t fallback = 0);
int64_t longOr(const Table& table, const Value& key, int64_t fallback = 0);
std::string textOr(const Table& table, const Value& key, const std::string& fallback = {});
/// An empty table for a missing member or one of another kind.
Table tableOr(const Table& table, const Value& key);

}  // namespace rooms
