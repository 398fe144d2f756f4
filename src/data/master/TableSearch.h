#pragma once

// Searches of record vectors. Results point into the table, and keep its order.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace table {

template <class Record, class Predicate>
const Record* findIf(const std::vector<Record>& records, Predicate matches)
{
    const auto found = std::find_if(records.begin(), records.end(), matches);
    return found == records.end() ? nullptr : &*found;
}

template <class Record, class Key>
const Record* find(const std::vector<Record>& records, Key Record::*key, const Key& value)
{
    return findIf(records, [&](const Record& record) { return record.*key == value; });
}

template <class Record, class Key>
Record* findToChange(std::vector<Record>& records, Key Record::*key, const Key& value)
{
    return const_cast<Record*>(find(records, key, value));
}

template <class Record, class Predicate>
std::vector<const Record*> selectIf(const std::vector<Record>& records, Predicate matches)
{
    std::vector<const Record*> selected;
    for (const Record& record : records) {
        if (matches(record))
            selected.push_back(&record);
    }
    return selected;
}

template <class Record>
std::vector<const Record*> select(const std::vector<Record>& records, int32_t Record::*key, int32_t value)
{
    return selectIf(records, [&](const Record& record) { return record.*key == value; });
}

/// For a table that is sorted by the key.
template <class Record>
const Record* findSorted(const std::vector<Record>& records, int32_t Record::*key, int32_t value)
{
    const auto found =
        std::partition_point(records.begin(), records.end(), [&](const Record& record) { return record.*key < value; });
    return found != records.end() && (*found).*key == value ? &*found : nullptr;
}

/// The record with exactly that key or, unless `exact`, with the greatest key below it.
template <class Record>
const Record* findStep(const std::vector<Record>& records, int32_t Record::*key, int32_t value, bool exact)
{
    const Record* best = nullptr;
    for (const Record& record : records) {
        if (record.*key <= value && (!best || record.*key > best->*key))
            best = &record;
    }
    return best && exact && best->*key != value ? nullptr : best;
}

template <class Map>
const typename Map::mapped_type* findGroup(const Map& groups, int32_t key)
{
    const auto found = groups.find(key);
    return found == groups.end() ? nullptr : &found->second;
}

/// Sorts records, or pointers to them, by a member or a function. Equal ones keep their order.
template <class Element, class Key>
void sortBy(std::vector<Element>& elements, Key key)
{
    std::stable_sort(elements.begin(), elements.end(),
                     [&](const Element& a, const Element& b) { return std::invoke(key, a) < std::invoke(key, b); });
}

template <class Element, class Key>
std::vector<Element> sortedBy(std::vector<Element> elements, Key key)
{
    sortBy(elements, key);
    return elements;
}

}  // namespace table
