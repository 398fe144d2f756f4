/*
 * Draws what a stage can yield from the weighted groups of the master tables and turns drops into
 * JSON. drawDrops walks the stage's group rows and drawFromGroup makes a single draw; both go
 * through drawOne, which asks takePinned for a pinned drop first and otherwise picks by weight. A
 * draw uses up the pin it takes, so the order of the draws decides which group gets it.
 */
#include "server/areas/stages/Drops.h"

#include "base/logic/GameLogic.h"
#include "data/master/ConstData.h"
#include "data/master/MasterTables.h"
#include "engine/services/Random.h"
#include "server/frame/Area.h"

namespace server::stages {

namespace {

// An account may hold several equal rows, one for each pinned drop. The growing key gives the
// order in which pins are tried.
const Schema schema("stage drops", {R"(
    CREATE TABLE pinned_drops (
        pin INTEGER PRIMARY KEY,
        user_id INTEGER NOT NULL REFERENCES accounts,
        drop_type INTEGER NOT NULL,
        object_id INTEGER NOT NULL);
)"});

// The entry's weight at the stage's difficulty. A difficulty outside 0 to 2 takes the nearest
// column, so 3 reads hard_wait, and a negative weight counts as 0, which keeps the running sums in
// drawOne from going backwards.
int32_t weightOf(const StageDropInfo& entry, const StageInfo& stage)
{
    const std::array weights = {entry.easy_wait, entry.normal_wait, entry.hard_wait};
    return std::max(0, weights[std::clamp(stage.difficult, 0, 2)]);
}

/// A drop that a test has pinned for the account is the next one of a group that holds it, in place of chance.
const StageDropInfo* takePinned(Context& c, const std::vector<StageDropInfo>& group, const StageInfo& stage)
{
    for (const Row& pin :
         c.db.rows("SELECT pin, drop_type, object_id FROM pinned_drops WHERE user_id = ? ORDER BY pin", c.userId)) {
        // An entry of weight 0 cannot be forced by a pin. A pin that this group cannot serve stays
        // in the table for a later draw, and the next pin is tried.
        const auto held = std::ranges::find_if(group, [&](const StageDropInfo& entry) {
            return entry.drop_type == pin.integer("drop_type") && entry.param00 == pin.integer("object_id") &&
                   weightOf(entry, stage) > 0;
        });
        if (held != group.end()) {
            c.db.run("DELETE FROM pinned_drops WHERE pin = ?", pin.integer64("pin"));
            // Points into the master table's own group, not into a copy, as does the result of
            // drawOne.
            return &*held;
        }
    }
    return nullptr;
}

/// Null when the group holds nothing at the stage's difficulty.
const StageDropInfo* drawOne(Context& c, const StageInfo& stage, int32_t groupId)
{
    const auto group = c.master.tables().drops.find(groupId);
    if (group == c.master.tables().drops.end())
        return nullptr;
    if (const StageDropInfo* pinned = takePinned(c, group->second, stage))
        return pinned;

    int32_t total = 0;
    for (const StageDropInfo& entry : group->second)
        total += weightOf(entry, stage);
    // Each entry owns as many lots as its weight. With weights 5, 3 and 2 the lot runs from 1 to
    // 10; a 6 leaves 1 after the first entry and -2 after the second, which is drawn. When the
    // total is 0 the lot stays at 1 through the whole loop, so the result is null.
    int32_t lot = total > 0 ? c.random.integer(1, total) : 1;
    for (const StageDropInfo& entry : group->second) {
        lot -= weightOf(entry, stage);
        if (lot <= 0)
            return &entry;
    }
    return nullptr;
}

/// How many of the account's next drops are pinned to the object of that id, by its kind; tests set it, as a journey
/// that builds on what a stage drops must get it under every seed.
AccountValue pinnedDrops(const char* name, eServerObjectType type)
{
    // Reading counts the pins of that object, and writing replaces them: 2 over an earlier 5
    // leaves 2, and 0 removes them all. The new rows come after the account's remaining pins of
    // other objects.
    return AccountValue(
        name,
        [type](Context& c, int64_t id) {
            return c.db.value("SELECT count(*) FROM pinned_drops WHERE user_id = ? AND drop_type = ? AND object_id = ?",
                              c.userId, type, id);
        },
        [type](Context& c, int64_t id, int32_t num) {
            if (num < 0)
                throw std::runtime_error("a drop is pinned for no stage or more");
            c.db.run("DELETE FROM pinned_drops WHERE user_id = ? AND drop_type = ? AND object_id = ?", c.userId, type,
                     id);
            for (int32_t pinned = 0; pinned < num; ++pinned)
                c.db.run("INSERT INTO pinned_drops (user_id, drop_type, object_id) VALUES (?, ?, ?)", c.userId, type,
                         id);
        });
}

const AccountValue pinnedJewels = pinnedDrops("pinned_drop_jewel", ServerObjectType_Jewel);
const AccountValue pinnedItems = pinnedDrops("pinned_drop_item", ServerObjectType_Item);
const AccountValue pinnedAccessories = pinnedDrops("pinned_drop_accessory", ServerObjectType_Accessory);
const AccountValue pinnedPieces = pinnedDrops("pinned_drop_piece", ServerObjectType_Piece);

}  // namespace

Object Drop::json() const
{
    return {{"drop_type", asset.type}, {"param00", asset.id}, {"param01", asset.num}, {"is_rare", isRare ? 1 : 0}};
}

// The reference id goes first, followed by the same four fields as the plain form.
Object Drop::json(int64_t referenceId) const
{
    return Object{{"reference_id", referenceId}}.merge(json());
}

const char* Drop::listName(Kind kind)
{
    switch (kind) {
    case Kind::Boss: return "drop_list";
    case Kind::Treasure: return "noise_drop_list";
    case Kind::Speed: return "speed_drop_list";
    case Kind::Luck: return "luck_drop_list";
    case Kind::Host: return "host_drop_list";
    case Kind::Mvp: return "mvp_drop_list";
    }
    return "drop_list";
}

std::optional<Drop> drawFromGroup(Context& c, const StageInfo& stage, int32_t groupId, Drop::Kind kind)
{
    const StageDropInfo* entry = drawOne(c, stage, groupId);
    if (!entry)
        return std::nullopt;
    // The part is fixed at 0, since a single draw belongs to no particular boss.
    return Drop{0, kind, assets::of(entry->drop_type, entry->param00, entry->param01), entry->is_rare != 0};
}

int32_t countParts(const Context& c, const StageInfo& stage)
{
    return static_cast<int32_t>(c.master.getBossActionBase(stage.stage_id).size());
}

std::vector<Drop> drawDrops(Context& c, const StageInfo& stage, int32_t teamLuck)
{
    std::vector<Drop> drops;
    int32_t part = 0;
    // Captures part by reference, so each drop carries the part that the loop below has reached. A
    // group that holds nothing at the difficulty adds no drop, so fewer than count may come out.
    const auto draw = [&](Drop::Kind kind, int32_t groupId, int32_t count) {
        for (int32_t drawn = 0; drawn < count; ++drawn) {
            if (const StageDropInfo* entry = drawOne(c, stage, groupId))
                drops.push_back(
                    {part, kind, assets::of(entry->drop_type, entry->param00, entry->param01), entry->is_rare != 0});
        }
    };

    // Luck drops are drawn before the loop and so carry part 0. They also get the first chance at
    // a pinned drop.
    draw(Drop::Kind::Luck, stage.luck_drop, GameLogic::calcTreasureCountFromTotalLuck(teamLuck));
    for (const StageDropGroupInfo* groups : c.master.getStageDropGroupFromStageID(stage.stage_id)) {
        const int32_t least = groups->noise_drop_min_num;
        draw(Drop::Kind::Boss, groups->clear_drop, groups->clear_drop_num);
        // The upper bound is raised to the lower one if the row has it smaller, which keeps the
        // range valid: a minimum of 2 with a maximum of 0 gives exactly 2 draws.
        draw(Drop::Kind::Treasure, groups->noise_drop,
             c.random.integer(least, std::max(least, groups->noise_drop_max_num)));
        draw(Drop::Kind::Speed, groups->speed_drop, groups->speed_drop_num);
        ++part;
    }
    return drops;
}

Array announcedJson(const std::vector<Drop>& drops, int32_t parts)
{
    // Relies on Boss, Treasure and Speed being the first three values of Kind, as the kind is used
    // as the index of the inner list. Luck, Host and Mvp drops are left out, as are drops of a
    // part beyond the given count. Parts without drops still get their three empty lists.
    constexpr size_t announcedKinds = 3;
    std::vector<std::vector<Array>> lists(parts, std::vector<Array>(announcedKinds));
    for (const Drop& drop : drops) {
        if (static_cast<size_t>(drop.kind) < announcedKinds && drop.part < parts)
            lists[drop.part][static_cast<size_t>(drop.kind)].push_back(drop.json());
    }
    return listOf(lists, std::identity());
}

}  // namespace server::stages
