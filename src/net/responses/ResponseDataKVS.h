#pragma once

#include <map>
#include <string>

/// What a call leaves for its screen. "is_ok" is "true" when the handler read everything, "response" holds the whole
/// body where a screen reads that itself, and "message" is the server's reason for a refusal.
struct ResponseDataKVS : std::map<std::string, std::string> {
    using std::map<std::string, std::string>::map;

    /// Empty when there is no such key.
    std::string get(const std::string& key) const { return contains(key) ? at(key) : std::string(); }
    bool isOk() const { return get("is_ok") == "true"; }
};
