/*
 * Keeps a table as a plain vector of pairs, searched from the front by key equality. Setting,
 * merging, comparing and the typed readers all rest on that walk, and setting through it keeps
 * each key unique.
 */
#include "rooms/Value.h"

#include <algorithm>

namespace rooms {

// These are defined here because the header declares the table before `Value` is complete, and the
// vector of pairs needs the complete type.
Table::Table() = default;
Table::Table(std::initializer_list<Entry> entries)
{
    for (const Entry& entry : entries)
        set(entry.first, entry.second);
}
Table::Table(const Table&) = default;
Table::Table(Table&&) noexcept = default;
Table& Table::operator=(const Table&) = default;
Table& Table::operator=(Table&&) noexcept = default;
Table::~Table() = default;

// The pointer leads into the vector, so adding or erasing an entry may invalidate it.
const Value* Table::find(const Value& key) const
{
    for (const Entry& entry : _entries) {
        if (entry.first == key)
            return &entry.second;
    }
    return nullptr;
}

void Table::set(const Value& key, Value value)
{
    for (Entry& entry : _entries) {
        if (entry.first == key) {
            entry.second = std::move(value);
            return;
        }
    }
    _entries.emplace_back(key, std::move(value));
}

void Table::erase(const Value& key)
{
    std::erase_if(_entries, [&](const Entry& entry) { return entry.first == key; });
}

void Table::merge(const Table& changes)
{
    // Merging {a: null, c: 3} into {a: 1, b: 2} leaves {b: 2, c: 3}. A nested table is replaced
    // whole, not merged.
    for (const Entry& change : changes) {
        if (change.second.isNull())
            erase(change.first);
        else
            set(change.first, change.second);
    }
}

bool Table::operator==(const Table& other) const
{
    if (size() != other.size())
        return false;
    // With equal sizes and unique keys, checking one direction is enough.
    return std::all_of(begin(), end(), [&](const Entry& entry) {
        const Value* theirs = other.find(entry.first);
        return theirs && *theirs == entry.second;
    });
}

uint8_t byteOr(const Table& table, const Value& key, uint8_t fallback)
{
    const Value* value = table.find(key);
    const uint8_t* byte = value ? value->asByte() : nullptr;
    return byte ? *byte : fallback;
}

int32_t intOr(const Table& table, const Value& key, int32_t fallback)
{
    const Value* value = table.find(key);
    const int32_t* integer = value ? value->asInt() : nullptr;
    return integer ? *integer : fallback;
}

int64_t longOr(const Table& table, const Value& key, int64_t fallback)
{
    // Kinds are not converted: an `Int` 5 read here gives the fallback.
    const Value* value = table.find(key);
    const int64_t* integer = value ? value->asLong() : nullptr;
    return integer ? *integer : fallback;
}

std::string textOr(const Table& table, const Value& key, const std::string& fallback)
{
    const Value* value = table.find(key);
    const std::string* text = value ? value->asText() : nullptr;
    return text ? *text : fallback;
}

Table tableOr(const Table& table, const Value& key)
{
    const Value* value = table.find(key);
    const Table* nested = value ? value->asTable() : nullptr;
    return nested ? *nested : Table();
}

}  // namespace rooms
