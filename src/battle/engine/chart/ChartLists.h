#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

/// Helpers for the lists that charts are made of.
namespace chart {

template <class T>
using Owned = std::vector<std::unique_ptr<T>>;

template <class List>
int32_t countOf(const List& list)
{
    return static_cast<int32_t>(list.size());
}

template <class List>
bool hasIndex(const List& list, int32_t index)
{
    return index >= 0 && index < countOf(list);
}

/// The record at an index of a list of smart pointers; null outside the list.
template <class List>
auto* recordAt(const List& list, int32_t index)
{
    return hasIndex(list, index) ? list[index].get() : nullptr;
}

/// Draws an index in proportion to its weight. Draws nothing when the weights do not add up to 1 or more.
std::optional<int32_t> drawWeighted(std::span<const int32_t> weights);

/// Draws one of the values, which must not be empty.
int32_t drawOneOf(std::span<const int32_t> values);

}  // namespace chart
