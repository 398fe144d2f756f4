/*
 * Stores each player's teams and gives them back to the game and to other areas. Requests name
 * dancers by the id of their present form, but the table keeps base ids, and the way out
 * translates them back, so a team survives a dancer's evolution. Requests, new accounts and the
 * veteran fixture all write through the same checked function, which needs the dancers to be owned
 * already. Reading goes through members, which the JSON list uses as well.
 */
#include "server/areas/Teams.h"

#include "base/text/Encoding.h"
#include "server/areas/Player.h"
#include "server/areas/Tutorial.h"
#include "server/areas/Units.h"
#include "server/frame/Area.h"

#include <fmt/format.h>

#include <algorithm>

namespace server::teams {

namespace {

constexpr int32_t TEAM_COUNT = 5;
constexpr size_t LONGEST_NAME = 20;
// Serves as both the units a new account receives and the slots of its teams, so it must hold
// exactly SLOTS ids, with the leader first.
const std::vector<int32_t> STARTERS = {1, 2, 3, 4};

/// A slot holds a character's base id, or 0.
const Schema schema("teams", {R"(
    CREATE TABLE teams (
        user_id INTEGER NOT NULL REFERENCES accounts,
        team_no INTEGER NOT NULL,
        team_name TEXT NOT NULL,
        slot1 INTEGER NOT NULL,
        slot2 INTEGER NOT NULL,
        slot3 INTEGER NOT NULL,
        slot4 INTEGER NOT NULL,
        PRIMARY KEY (user_id, team_no));
)"});

// Takes form ids, where 0 or less means an empty slot, and writes the whole team, replacing any
// earlier one of that number.
void save(Context& c, int32_t teamNo, const std::string& name, const std::vector<int32_t>& unitIds)
{
    require(teamNo >= 1 && teamNo <= TEAM_COUNT && unitIds.size() == SLOTS, ResultCode::BadArgument,
            "That is not a team.");
    require(unitIds[0] > 0, ResultCode::BadArgument, "A team needs a leader.");
    std::array<int32_t, SLOTS> slots{};
    for (size_t slot = 0; slot < slots.size(); ++slot) {
        if (unitIds[slot] <= 0)
            continue;
        const int32_t baseId = units::owned(c, unitIds[slot]).integer("base_id");
        // Comparing base ids, not the ids sent, also catches two forms of one dancer. Slots not
        // filled yet hold 0 and match no real dancer. For 22, 0, 23, 24 the second slot simply
        // stays 0.
        require(std::ranges::count(slots, baseId) == 0, ResultCode::BadArgument, "A dancer can join a team only once.");
        slots[slot] = baseId;
    }
    c.db.run("INSERT OR REPLACE INTO teams VALUES (?, ?, ?, ?, ?, ?, ?)", c.userId, teamNo,
             player::checkedName(name, LONGEST_NAME), slots[0], slots[1], slots[2], slots[3]);
}

Object getTeamList(Call& call)
{
    return {{"u_team", json(call)}};
}

Object setTeam(Call& call)
{
    const std::vector<int32_t> numbers = call.integers("team_no", '|');
    const std::vector<std::vector<int32_t>> unitIds = call.groups("team_unit_nos");
    std::vector<std::string_view> names = split(call.text("team_names"), '|');
    // The three lists belong together by position. Names may be fewer than teams, as the missing
    // ones are filled with empty text, but every team number needs its group of units.
    require(unitIds.size() == numbers.size() && names.size() <= numbers.size(), ResultCode::BadArgument,
            "Those are not teams.");
    names.resize(numbers.size());  // a lone empty name reads as none

    for (size_t index = 0; index < numbers.size(); ++index)
        save(call, numbers[index], Encoding::base64Decode(names[index]), unitIds[index]);
    tutorial::noteLesson(call);
    // Answers with all the teams as they now stand, not just those that were sent.
    return getTeamList(call);
}

const Command commands[] = {{"getTeamList", getTeamList}, {"setTeam", setTeam}};

const NewAccount start(30, [](Context& c) {
    // The units must be added before the teams are saved, since save looks up each one among those
    // the player owns.
    for (const int32_t unitId : STARTERS)
        units::add(c, unitId);
    for (int32_t teamNo = 1; teamNo <= TEAM_COUNT; ++teamNo)
        save(c, teamNo, fmt::format("Team {}", teamNo), STARTERS);
});

const Fixture veteran("veteran", 40, [](Context& c) {
    save(c, 2, "Headliners", {22, 21, 23, 24});
    save(c, 3, "Riverside", {21, 13, 17, 9});
    save(c, 4, "Bonfire", {23, 15, 19, 11});
});

const AccountValue values[] = {
    {"team", "SELECT printf('%d,%d,%d,%d', slot1, slot2, slot3, slot4) FROM teams WHERE user_id = ?1 AND team_no = ?2"},
    {"team_name", "SELECT team_name FROM teams WHERE user_id = ?1 AND team_no = ?2"},
};

}  // namespace

// Keeps the position of each dancer: an empty slot stays an empty optional, so slots 5, 0, 7, 0
// give dancers at indexes 0 and 2 only.
Members members(Context& c, int32_t teamNo)
{
    const auto team = c.db.row("SELECT * FROM teams WHERE user_id = ? AND team_no = ?", c.userId, teamNo);
    require(team, ResultCode::NotOwned, "You do not have this team.");
    Members found;
    for (int32_t slot = 0; slot < SLOTS; ++slot) {
        if (const int32_t baseId = team->integer(fmt::format("slot{}", slot + 1)); baseId != 0)
            found[slot] = units::find(c, baseId);
    }
    return found;
}

Array json(Context& c)
{
    const auto teams = c.db.rows("SELECT team_no, team_name FROM teams WHERE user_id = ? ORDER BY team_no", c.userId);
    return listOf(teams, [&c](const Row& team) {
        Object object = team.json();
        int32_t slot = 0;
        // Sends the dancer's present form id, the kind of id setTeam accepts, and 0 for an empty
        // slot. The counter rises before use, so the keys run from unit1_no.
        for (const std::optional<Row>& unit : members(c, team.integer("team_no")))
            object.set(fmt::format("unit{}_no", ++slot), unit ? unit->integer("m_unit_id") : 0);
        return object;
    });
}

}  // namespace server::teams
