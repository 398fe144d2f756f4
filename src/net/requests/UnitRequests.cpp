/*
 * Turns the fields of the larger unit and accessory records into the key and value pairs of a
 * request, flattening lists into single strings.
 */
#include "net/requests/UnitRequests.h"

#include "base/text/Encoding.h"

#include <fmt/format.h>

void PostDataKVS_setTeam::addPairs()
{
    // Three parallel lists with one entry per team: teams 1 and 2 give team_no "1|2". Names go
    // through base64, whose alphabet has no "|", so a name cannot split its list.
    std::string team_no, team_names, team_unit_nos;
    const char* separator = "";
    for (const Team& team : teams) {
        team_no += separator + std::to_string(team.team_no);
        team_names += separator + Encoding::base64Encode(team.team_name);
        team_unit_nos += separator + join(team.unit_nos);
        separator = "|";
    }
    POST_FIELDS(team_no, team_names, team_unit_nos);
    addUnlessZero("is_tutorial", is_tutorial);
}

void PostDataKVS_enhance::addPairs()
{
    std::vector<std::string> items;
    // Stops at the end of the shorter list: ids {7, 8} with counts {3} give the single entry
    // "7:3".
    for (size_t index = 0; index < std::min(itemIds.size(), itemCounts.size()); ++index)
        items.push_back(fmt::format("{}:{}", itemIds[index], itemCounts[index]));

    // Drops the pairs gathered so far, so it has to come before the first add.
    _pairs.clear();
    add("enhance_type", static_cast<int32_t>(enhance_type));
    POST_FIELDS(m_unit_id);
    add("item", join(items));
    addUnlessZero("is_tutorial", is_tutorial);
}

void PostDataKVS_equipAccessoryVariable::addPairs()
{
    POST_FIELDS(m_unit_id);
    add("user_accessory_id", user_accessory_id.empty() ? "0" : join(user_accessory_id));
    add("slot_no", slot_no.empty() ? "1" : join(slot_no));
}

void PostDataKVS_evolveAccessory::addPairs()
{
    POST_FIELDS(target_user_accessory_id);
    add("material_user_accessory_id",
        positiveOnly({material_user_accessory_id.begin(), material_user_accessory_id.end()}));
}
