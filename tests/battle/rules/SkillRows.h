/*
 * Builds rows for the sample skill tables as JSON members without their enclosing braces, ready to
 * hand to RulesRig. A test names just the members it cares about and the rest get neutral values.
 * Both functions write the id as "skill_lv_id", so a skill finds its level row when the two calls
 * are given the same id.
 */
#pragma once

#include <fmt/format.h>

#include <map>
#include <string>

/// A row of the skill table with every member that the rules read, and one of its level table. `others` holds
/// members as "name": value pairs joined by ", ", which replace the plain ones.
inline std::string skillRow(int32_t id, int32_t category, const std::string& others = {})
{
    // A sorted map, so an override replaces the plain value instead of adding a second member of
    // that name.
    std::map<std::string, std::string> members = {{"skill_id", std::to_string(id)},
                                                  {"skill_lv_id", std::to_string(id)},
                                                  {"ef_type", std::to_string(category)},
                                                  {"ef_color", "0"},
                                                  {"ef_durability_bit", "1"},
                                                  {"ef_target", "0"},
                                                  {"ef_condition", "0"},
                                                  {"ef_judge1", "0"},
                                                  {"ef_judge2", "0"},
                                                  {"ef_judge3", "0"},
                                                  {"ef_judge4", "0"},
                                                  {"overlay_id", "0"},
                                                  {"charge_id", "0"},
                                                  {"charge_lv_id", "0"},
                                                  {"ignore_guard", "0"},
                                                  {"not_kill", "0"},
                                                  {"contribution_id", "0"},
                                                  {"non_target_percent", "0"}};
    // At the last pair find gives npos, which min cuts to the size; end + 2 then passes the size
    // and ends the loop. A value must not itself contain ", ".
    for (size_t start = 0; start < others.size();) {
        const size_t end = std::min(others.find(", ", start), others.size());
        const std::string pair = others.substr(start, end - start);
        const size_t colon = pair.find(':');
        // For "charge_id": 5 the colon is at 11, so the 9 characters from 1 are the name and what
        // follows from 13 is the value.
        members[pair.substr(1, colon - 2)] = pair.substr(colon + 2);
        start = end + 2;
    }
    std::string row;
    for (const auto& [name, value] : members)
        row += fmt::format("{}\"{}\": {}", row.empty() ? "" : ", ", name, value);
    return row;
}

inline std::string skillLevelRow(int32_t id, int32_t value, int32_t seconds = 10)
{
    // The value fills both "ef_value" and "ef_value_multi", and the seconds both "ef_time" and
    // "cool_time".
    return fmt::format(R"("skill_lv_id": {}, "skill_lv": 1, "power_cost": 10, "ef_value": {}, "ef_time": {},
        "need_ticket_num": 0, "cool_time": {}, "ef_value_multi": {})",
                       id, value, seconds, seconds, value);
}
