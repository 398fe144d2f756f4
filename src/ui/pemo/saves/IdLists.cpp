/*
 * Handles a list by splitting its text, so that a search or a removal matches whole items: "1" is
 * not found in "12,3".
 */
#include "ui/pemo/saves/IdLists.h"

#include <algorithm>

namespace Pemo {

std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> items;
    for (size_t start = 0; start < text.size();) {
        // With no further separator find gives npos, which is cut to the end of the text. "3,,5"
        // keeps its empty middle item.
        const size_t end = std::min(text.find(separator, start), text.size());
        items.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return items;
}

bool isRegisteredInString(const std::string& list, char separator, const std::string& item)
{
    return std::ranges::count(split(list, separator), item) > 0;
}

bool registerInStringIfNotRegistered(std::string& list, char separator, const std::string& item)
{
    if (isRegisteredInString(list, separator, item))
        return false;
    list += list.empty() ? item : separator + item;
    return true;
}

bool removeFromStringIfRegistered(std::string& list, char separator, const std::string& item)
{
    std::vector<std::string> items = split(list, separator);
    // Every duplicate goes: removing "5" from "5,3,5" leaves "3".
    const bool removed = std::erase(items, item) > 0;
    list.clear();
    for (const std::string& kept : items)
        list += &kept == &items.front() ? kept : separator + kept;
    return removed;
}

}  // namespace Pemo
