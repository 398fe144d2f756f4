/*
 * Keeps message texts in numbered groups, each loaded from JSON and replaced or dropped as a
 * whole. Lookups with and without a group share one search over a range of groups, while high ids
 * go to a built-in array instead. `messageText` wraps the lookup for callers who want a string and
 * no null.
 */
#include "base/text/SystemMessage.h"

#include "base/app/SingletonSlot.h"
#include "data/json/Json.h"
#include "engine/services/Files.h"
#include "engine/services/Misses.h"

#include <limits>

namespace {

constexpr std::array<const char*, 1> gLocalSystemMessage = {""};

struct SystemMessageJsonContainer {
    int32_t sysmes_id = 0;
    std::string text;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, sysmes_id, text); }
};

// Accepts either a bare array or the rows under "sysmes" and "entry". Any JSON error gives an
// empty list, which the loader reports as a failure.
std::vector<SystemMessageJsonContainer> readEntries(const std::string& text)
{
    try {
        const json::Document document(text);
        const json::Value root = document.root();
        return (root.isArray() ? root : root["sysmes"]["entry"]).as<std::vector<SystemMessageJsonContainer>>();
    } catch (const json::Error&) {
        return {};
    }
}

}  // namespace

SystemMessage* SystemMessage::getInstance()
{
    return SingletonSlot<SystemMessage>::current();
}

bool SystemMessage::init()
{
    unloadAll();
    return true;
}

const char* SystemMessage::getMessage(int32_t id) const
{
    // The full range takes in every group, and the map's order makes the lowest one win.
    return _find(id, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
}

const char* SystemMessage::getMessage(int32_t id, int32_t group) const
{
    return _find(id, group, group);
}

const char* SystemMessage::_find(int32_t id, int32_t firstGroup, int32_t lastGroup) const
{
    if (id < FIRST_LOCAL_ID) {
        // With both ends equal, as for a single group, the range holds that group or nothing.
        for (auto group = _groups.lower_bound(firstGroup); group != _groups.upper_bound(lastGroup); ++group) {
            // The pointer is into the table and lasts only until the group is loaded again or
            // unloaded.
            if (const auto found = group->second.find(id); found != group->second.end())
                return found->second.c_str();
        }
    } else if (const size_t index = id - FIRST_LOCAL_ID; index < gLocalSystemMessage.size()) {
        return gLocalSystemMessage[index];
    }
    engine::Misses::record("message", std::to_string(id));
    return nullptr;
}

bool SystemMessage::loadFromFile(int32_t group, const std::string& path)
{
    return loadFromString(group, engine::Files::readText(path));
}

bool SystemMessage::loadFromString(int32_t group, const std::string& text)
{
    // Done before reading, so old and new texts never mix, but a failed load also loses the old
    // ones.
    unload(group);
    // When an id is repeated, the last entry stays. The group is created by its first entry, so
    // the test below is false for an empty list.
    for (auto& entry : readEntries(text))
        _groups[group][entry.sysmes_id] = std::move(entry.text);
    return _groups.contains(group);
}

void SystemMessage::unload(int32_t group)
{
    _groups.erase(group);
}

void SystemMessage::unloadAll()
{
    _groups.clear();
}

std::string messageText(int32_t id)
{
    const SystemMessage* table = SystemMessage::getInstance();
    const char* text = table ? table->getMessage(id) : nullptr;
    // Returns a copy, which stays valid when the group is unloaded.
    return text ? text : "";
}
