#pragma once

#include <string>
#include <vector>

// Lists kept in one text, their items joined by a separator.
namespace Pemo {

/// An empty text has no items, and a separator at the end adds none.
std::vector<std::string> split(const std::string& text, char separator);

bool isRegisteredInString(const std::string& list, char separator, const std::string& item);
/// These two tell whether the list changed.
bool registerInStringIfNotRegistered(std::string& list, char separator, const std::string& item);
bool removeFromStringIfRegistered(std::string& list, char separator, const std::string& item);

}  // namespace Pemo
