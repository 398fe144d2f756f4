#pragma once

#include "base/text/FormatText.h"

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

/// The game's fixed texts by id, in numbered groups. Screens use `messageText` and `formatMessage` below.
class SystemMessage {
public:
    /// Ids from here up name texts that are built into the program.
    static constexpr int32_t FIRST_LOCAL_ID = 1000000;

    static SystemMessage* getInstance();

    virtual ~SystemMessage() = default;

    bool init();

    /// From the lowest group that has the id. Null, and a recorded miss, when none has.
    const char* getMessage(int32_t id) const;
    const char* getMessage(int32_t id, int32_t group) const;

    /// False, with the group left unloaded, when there are no readable entries.
    bool loadFromFile(int32_t group, const std::string& path);
    bool loadFromString(int32_t group, const std::string& text);

    void unload(int32_t group);
    void unloadAll();

private:
    const char* _find(int32_t id, int32_t firstGroup, int32_t lastGroup) const;

    std::map<int32_t, std::unordered_map<int32_t, std::string>> _groups;
};

/// The message, or an empty text when there is none.
std::string messageText(int32_t id);

/// The message with its places filled; see `formatText`.
template <class... Arguments>
std::string formatMessage(int32_t id, const Arguments&... arguments)
{
    return formatText(messageText(id), arguments...);
}
