/*
 * Runs a player's battle from entry to settlement. readEntry turns a command into an Entry, and
 * begin charges for it, stores the battle with its nonce and draws all its drops. saveTurnInfo and
 * continueBattle then update that row. end picks from the stored drops by what the game reports,
 * grants them and deletes the battle. endOnce wraps end and keeps its answer, so that a repeated
 * command gets the same answer without a second grant. Without the row that begin writes, end and
 * continueBattle refuse.
 */
#include "server/areas/stages/Battles.h"

#include "data/master/ConstData.h"
#include "data/master/MasterTables.h"
#include "server/areas/Deeds.h"
#include "server/areas/Helpers.h"
#include "server/areas/Player.h"
#include "server/areas/Teams.h"
#include "server/areas/Units.h"
#include "server/areas/stages/Drops.h"
#include "server/areas/stages/TurnTags.h"
#include "server/frame/Area.h"

#include <algorithm>

namespace server::stages {

namespace {

constexpr const char* MAP_MODE = "map";
/// Abilities raise the chips that a boss yields, but never beyond this many times its own.
constexpr int32_t MOST_CHIP_FACTOR = 4;
// Limits each entry of the reported skill list, not their sum.
constexpr int32_t MOST_USES_OF_A_SKILL = 999;

// The later texts build on the earlier ones, so their order matters. With user_id as its primary
// key, battles holds one battle for each player. The -1 in continued_turn means that no continue
// was paid for yet: it can never equal saved_turn, which starts at 0 and only rises.
const Schema schema("battles", {R"(
    CREATE TABLE battles (
        user_id INTEGER PRIMARY KEY REFERENCES accounts,
        stage_id INTEGER NOT NULL,
        mode TEXT NOT NULL,
        event_id INTEGER NOT NULL,
        nonce INTEGER NOT NULL,
        team_attribute INTEGER NOT NULL,
        saved_turn INTEGER NOT NULL DEFAULT 0,
        continues INTEGER NOT NULL DEFAULT 0);
    CREATE TABLE battle_drops (
        user_id INTEGER NOT NULL REFERENCES battles ON DELETE CASCADE,
        part INTEGER NOT NULL,
        kind INTEGER NOT NULL,
        type INTEGER NOT NULL,
        id INTEGER NOT NULL,
        num INTEGER NOT NULL,
        is_rare INTEGER NOT NULL);
)",
                                R"(
    CREATE TABLE ended_battles (
        user_id INTEGER PRIMARY KEY REFERENCES accounts,
        stage_id INTEGER NOT NULL,
        nonce INTEGER NOT NULL,
        mode TEXT NOT NULL);
    CREATE TABLE ended_battle_answers (
        user_id INTEGER NOT NULL REFERENCES ended_battles ON DELETE CASCADE,
        name TEXT NOT NULL,
        value TEXT NOT NULL);
)",
                                R"(
    ALTER TABLE battles ADD COLUMN continued_turn INTEGER NOT NULL DEFAULT -1;
)"});

// What a battle needs to know of one place in the team, whether a character of the player or a
// helper stands there.
struct Fighter {
    int32_t attribute;
    int32_t luck;
};

const StageInfo& namedStage(const Call& call)
{
    const StageInfo* stage = call.master.getStageInfoFromStageID(call.integer("m_stage_id"));
    require(stage, ResultCode::BadArgument, "There is no such stage.");
    return *stage;
}

Row runningBattle(Context& c)
{
    const auto battle = c.db.row("SELECT * FROM battles WHERE user_id = ?", c.userId);
    require(battle, ResultCode::NotAvailable, "This battle is already over.");
    return *battle;
}

Row namedBattle(Call& call)
{
    const Row battle = runningBattle(call);
    // A device may send a command for an older battle while another one runs. The stage has to
    // match, or that command would act on the wrong battle.
    require(battle.integer("stage_id") == call.integer("m_stage_id"), ResultCode::NotAvailable,
            "This battle is already over.");
    return battle;
}

/// The player's last battle that an end command closed, when no battle has begun since.
std::optional<Row> endedBattle(Context& c)
{
    // While a battle runs, the ended one does not count, so a repeated end command cannot be taken
    // for the running battle's.
    if (c.db.row("SELECT 1 FROM battles WHERE user_id = ?", c.userId))
        return std::nullopt;
    return c.db.row("SELECT * FROM ended_battles WHERE user_id = ?", c.userId);
}

void closeBattle(Context& c)
{
    // The drawn drops go with the row through the cascade, so they have to be read before this.
    c.db.run("DELETE FROM battles WHERE user_id = ?", c.userId);
}

/// Only a helper of the list that the player was last shown, with the owner that it had there, in a place of the team.
std::optional<helpers::Helper> namedHelper(Context& c, const Entry& entry)
{
    // Both values are 0 when the command names no helper. If only one of them is 0, the checks
    // below still apply.
    if (entry.helperListNo == 0 && entry.helperUserId == 0)
        return std::nullopt;
    const auto helper = helpers::offered(c, entry.helperListNo);
    require(helper && helper->ownerId == entry.helperUserId, ResultCode::BadArgument,
            "That helper was not offered to you.");
    // Places count from 1. A place outside the team would otherwise drop the helper without a
    // word, since lineUp would never reach it.
    require(entry.helperSlot >= 1 && entry.helperSlot <= teams::SLOTS, ResultCode::BadArgument,
            "There is no such place in a team.");
    return helper;
}

std::vector<Fighter> lineUp(Context& c, const Entry& entry)
{
    const std::optional<helpers::Helper> helper = namedHelper(c, entry);
    std::vector<Fighter> fighters;
    int32_t slot = 0;
    for (const std::optional<Row>& unit : teams::members(c, entry.teamNo)) {
        // The count has to rise for empty places too, so the increment stands first in the
        // condition. The helper takes the place even if a character of the player stands there:
        // with A, nothing, B and helperSlot 2, the line-up is A, helper, B.
        if (++slot == entry.helperSlot && helper) {
            fighters.push_back({units::master(c, helper->unitId).attribute, helper->luck});
        } else if (unit) {
            fighters.push_back({units::master(c, unit->integer("m_unit_id")).attribute, units::luck(c, *unit)});
        }
    }
    // sharedAttribute reads the first fighter without a check, so an empty line-up must not get
    // past this point.
    require(!fighters.empty(), ResultCode::NotAvailable, "This team has no dancers.");
    return fighters;
}

void useLuckItem(Context& c, int32_t itemId, std::vector<Fighter>& fighters)
{
    const ItemDataBase* item = c.master.getItemBase(itemId);
    const ItemDataDetailUnka* charm = c.master.getItemDetailUnkaFromItemID(itemId);
    // The item has to be a luck item with charm details before one is charged.
    require(item && item->effect_type == ItemDataBase::LuckUp && charm, ResultCode::BadArgument,
            "That is not a charm.");
    assets::charge(c, {ServerObjectType_Item, itemId, 1});
    for (Fighter& fighter : fighters) {
        // Attribute 1 is the lowest bit: an elem_bit of 5 raises attributes 1 and 3. The test for
        // an attribute above 0 comes first, because 0 would make the shift negative.
        if (fighter.attribute > 0 && (charm->elem_bit >> (fighter.attribute - 1) & 1))
            fighter.luck += charm->luck_add;
    }
}

int32_t sharedAttribute(const std::vector<Fighter>& fighters)
{
    const int32_t attribute = fighters.front().attribute;
    // Compares with the full team size, not with the number of fighters: three fighters of
    // attribute 2 and an empty place give 0, four give 2.
    return std::ranges::count(fighters, attribute, &Fighter::attribute) == teams::SLOTS ? attribute : 0;
}

std::vector<Drop> drawnDrops(Context& c)
{
    std::vector<Drop> drops;
    // The order of insertion is the order of drawing, and wonDrops numbers the treasures of a part
    // by it. Another order would match the flags with the wrong treasures.
    for (const Row& row : c.db.rows("SELECT * FROM battle_drops WHERE user_id = ? ORDER BY rowid", c.userId))
        drops.push_back({row.integer("part"), static_cast<Drop::Kind>(row.integer("kind")),
                         assets::of(row.integer("type"), row.integer("id"), row.integer("num")),
                         row.integer("is_rare") != 0});
    return drops;
}

std::vector<std::vector<int32_t>> optionalGroups(const Call& call, std::string_view key)
{
    return call.has(key) ? call.groups(key) : std::vector<std::vector<int32_t>>();
}

Report readReport(const Call& call, const Row& battle)
{
    // Continues and the team's attribute come from the stored battle, not from the command. The
    // members read with a default count as 0 when the command lacks them.
    Report report{.turns = call.integers("turn", '|'),
                  .score = call.has("score") ? call.integer64("score") : 0,
                  .fevers = call.integer("fever_num"),
                  .continues = battle.integer("continues"),
                  .longestChain = call.integerOr("max_chain_num", 0),
                  .largestBurst = call.integerOr("max_burst_num", 0),
                  .targetBursts = call.integerOr("total_inspiration_burst_num", 0),
                  .noiseBursts = call.integerOr("total_noise_burst_num", 0),
                  .noiseDamage = call.integerOr("noise_damage", 0),
                  .hpPercent = call.integerOr("fun_gage", 0),
                  .teamAttribute = battle.integer("team_attribute")};
    for (const std::vector<int32_t>& skill : optionalGroups(call, "skill")) {
        require(skill.size() == 2, ResultCode::BadArgument, "\"skill\" is not a list of pairs.");
        // The second number of each pair is the count of uses: 5 adds 5, 2000 adds only 999, and a
        // negative count adds nothing.
        report.skillUses += std::clamp(skill[1], 0, MOST_USES_OF_A_SKILL);
    }
    return report;
}

/// What a clear leaves of the drawn drops: the treasures that were caught, and the prizes of quick wins.
std::vector<Drop> wonDrops(Call& call, const StageInfo& stage, const Report& report)
{
    const auto groups = call.master.getStageDropGroupFromStageID(stage.stage_id);
    const auto caught = optionalGroups(call, "noise_drop_flgs");
    // Counts, for each part, the treasures met so far, which gives the place of the next one in
    // that part's flags.
    std::map<size_t, size_t> treasuresSeen;

    std::vector<Drop> won;
    for (const Drop& drop : drawnDrops(call)) {
        const auto part = static_cast<size_t>(drop.part);
        bool isWon = true;
        if (drop.kind == Drop::Kind::Treasure) {
            // The count rises whether or not the treasure was caught. With the flags 1, 0, 1 for a
            // part, its first and third treasures are won. A treasure without a flag is lost.
            const size_t index = treasuresSeen[part]++;
            isWon = part < caught.size() && index < caught[part].size() && caught[part][index] != 0;
        } else if (drop.kind == Drop::Kind::Speed) {
            // Reaching the limit exactly still wins: with a speed_clear_turn of 5, five turns are
            // enough and six are not. A part without reported turns wins no prize. Drops of the
            // other kinds keep isWon as true.
            isWon = part < report.turns.size() && report.turns[part] <= groups.at(part)->speed_clear_turn;
        }
        if (isWon)
            won.push_back(drop);
    }
    return won;
}

/// A defeat leaves a share of the jewels of the bosses that fell before it.
std::vector<Drop> consolation(Context& c, const Report& report)
{
    std::vector<Drop> drops = drawnDrops(c);
    // The last entry of the turns belongs to the part where the team fell, so it does not count.
    // With three entries, the jewels of parts 0 and 1 stay and those of part 2 go.
    std::erase_if(drops, [&report](const Drop& drop) {
        return drop.kind != Drop::Kind::Boss || drop.asset.type != ServerObjectType_Jewel ||
               drop.part + 1 >= std::ssize(report.turns);
    });
    // Whole numbers round down: at a rate of 25, ten jewels leave 2 and three leave none.
    for (Drop& drop : drops)
        drop.asset.num = drop.asset.num * player::constants(c).lose_unit_exp_rate / 100;
    return drops;
}

int32_t creditedChips(const Call& call, const StageInfo& stage)
{
    int32_t most = 0;
    // The ceiling adds up all parts of the stage: a clear_chip of 100 and one of 150 allow 1000
    // chips, so a report of 1200 is credited as 1000 and one of 700 stays as it is.
    for (const StageDropGroupInfo* groups : call.master.getStageDropGroupFromStageID(stage.stage_id))
        most += groups->clear_chip * MOST_CHIP_FACTOR;
    return std::min(call.integerOr("chip", 0), most);
}

/// Answers the drops, which are yet to be granted.
std::vector<Drop> settleClear(Call& call, const StageInfo& stage, const Report& report)
{
    std::vector<Drop> drops = wonDrops(call, stage, report);
    const auto* firstRewards = call.master.getStageClearRewardFromStageID(stage.stage_id);
    // Asked before noteClear, so that the clear being settled cannot count as an earlier one and
    // cost the player the first rewards.
    if (firstRewards && !isCleared(call, stage.stage_id)) {
        // First rewards join as boss drops of part 0, so they are granted and listed with the
        // others in drop_list.
        for (const StageClearReward& reward : *firstRewards)
            drops.push_back({0, Drop::Kind::Boss, assets::of(reward.obj_type, reward.item_id, reward.num), true});
    }
    noteClear(call, stage, report);
    // Chips and experience are granted here, while the drops are left to grantDrops; they do not
    // appear in the drop lists.
    assets::grant(call, {ServerObjectType_Chip, 0, creditedChips(call, stage)});
    player::addExperience(call, stage.clear_player_exp);
    return drops;
}

Object grantDrops(Context& c, const std::vector<Drop>& drops)
{
    std::map<Drop::Kind, Array> lists;
    // Every drop is granted and listed in the same pass, so the answer names exactly what the
    // player received.
    for (const Drop& drop : drops) {
        assets::grant(c, drop.asset);
        lists[drop.kind].push_back(drop.json());
    }
    // Looking up a kind without drops creates an empty list, so these four members are present
    // even after a battle that yields nothing.
    Object answer{{"drop_list", lists[Drop::Kind::Boss]},
                  {"noise_drop_list", lists[Drop::Kind::Treasure]},
                  {"speed_drop_list", lists[Drop::Kind::Speed]},
                  {"luck_drop_list", lists[Drop::Kind::Luck]}};
    // Only a room's battles have these.
    for (const Drop::Kind kind : {Drop::Kind::Host, Drop::Kind::Mvp})
        if (!lists[kind].empty())
            answer.set(Drop::listName(kind), lists[kind]);
    return answer;
}

Object beginStage(Call& call)
{
    const Entry entry = readEntry(call, MAP_MODE);
    // Keeps stages that belong to no known area out of this command, whatever begin itself would
    // say of them.
    require(call.master.getAreaInfoFromAreaID(entry.stage->area_id), ResultCode::NotAvailable,
            "This stage is not on the map.");
    return begin(call, entry);
}

Object saveTurnInfo(Call& call)
{
    // The turns of a battle that has ended change nothing, but a battle resumed after its end may still send them.
    if (const auto ended = endedBattle(call)) {
        // The ended battle's own nonce is used here, since its row in battles is gone. The turn
        // number is dropped, as there is nothing left to update.
        verifyTurnRecords(call.text("turn_data"), ended->integer64("nonce"), call.userId);
        return {{"result", true}};
    }
    const int32_t turn = verifyTurnRecords(call.text("turn_data"), runningBattle(call).integer64("nonce"), call.userId);
    // Turns may arrive again or late: with 6 saved, a record for turn 4 leaves 6.
    call.db.run("UPDATE battles SET saved_turn = max(saved_turn, ?) WHERE user_id = ?", turn, call.userId);
    return {{"result", true}};
}

const Command commands[] = {
    {"beginStage", beginStage},
    {"saveTurnInfo", saveTurnInfo},
    {"stageContinue", continueBattle},
    {"stageGiveUp", giveUp},
    {"endStage",
     [](Call& call) { return endOnce(call, MAP_MODE, [](Call& call) { return end(call, MAP_MODE).answer; }); }},
};

// The aggregate yields a row even without a battle, so battle reads 0 then; saved_turn has no such
// fallback.
const AccountValue values[] = {
    {"battle", "SELECT coalesce(max(stage_id), 0) FROM battles WHERE user_id = ?1"},
    {"saved_turn", "SELECT saved_turn FROM battles WHERE user_id = ?1"},
};

}  // namespace

Entry readEntry(Call& call, std::string mode)
{
    const StageInfo& stage = namedStage(call);
    const std::vector<int32_t> itemIds = call.has("m_item_id") ? call.integers("m_item_id") : std::vector<int32_t>();
    require(itemIds.size() <= 1, ResultCode::BadArgument, "A team can carry only one charm.");
    // The price starts as the stage's stamina. begin takes price and isUnlockChecked from the
    // entry, so a caller with other rules can change them in between.
    return {.stage = &stage,
            .mode = std::move(mode),
            .eventId = call.integerOr("event_id", 0),
            .price = {ServerObjectType_Stamina, 0, stage.stamina},
            .teamNo = call.integer("team_no"),
            .luckItemId = itemIds.empty() ? 0 : itemIds.front(),
            .helperListNo = call.integerOr("help_list_no", 0),
            .helperSlot = call.integerOr("help_pos", 0),
            .helperUserId = call.has("help_user_id") ? call.integer64("help_user_id") : 0};
}

Object begin(Call& call, const Entry& entry)
{
    const StageInfo& stage = *entry.stage;
    // A caller that has checked the unlocking by its own rules sets isUnlockChecked, and isOpen is
    // then not asked.
    require(entry.isUnlockChecked || isOpen(call, stage), ResultCode::NotAvailable, "This stage is not open yet.");
    // The team and helper are checked before the price is charged. The charm comes after that, as
    // it changes the luck of the fighters found here.
    std::vector<Fighter> fighters = lineUp(call, entry);
    assets::charge(call, entry.price);
    if (entry.luckItemId != 0)
        useLuckItem(call, entry.luckItemId, fighters);

    // An unfinished battle is given up without a reward. Its row has to go first, as the insert
    // below would clash with its primary key.
    closeBattle(call);
    // Without this, giving up the new battle would bring the previous one back as the last ended,
    // and endOnce would answer from it.
    call.db.run("DELETE FROM ended_battles WHERE user_id = ?", call.userId);
    notePlay(call, stage.stage_id);
    // The nonce of this command stays with the battle, and the records of its turns are verified
    // against it. saved_turn, continues and continued_turn start from their defaults.
    call.db.run(
        "INSERT INTO battles (user_id, stage_id, mode, event_id, nonce, team_attribute) VALUES (?, ?, ?, ?, ?, ?)",
        call.userId, stage.stage_id, entry.mode, entry.eventId, call.nonce, sharedAttribute(fighters));

    int32_t luck = 0;
    for (const Fighter& fighter : fighters)
        luck += fighter.luck;
    // All drops are settled now, with the luck of the whole line-up including charm and helper.
    // The end can only choose among them. Their rows refer to the battle's row, so that one has to
    // be written first.
    const std::vector<Drop> drops = drawDrops(call, stage, luck);
    for (const auto& [part, kind, asset, isRare] : drops)
        call.db.run("INSERT INTO battle_drops VALUES (?, ?, ?, ?, ?, ?, ?)", call.userId, part, kind, asset.type,
                    asset.id, asset.num, isRare);
    return {{"drop_list", announcedJson(drops, countParts(call, stage))}};
}

Outcome end(Call& call, std::string_view mode, std::optional<bool> isCleared)
{
    // The row is read once and used to the end of the method, because closeBattle deletes it
    // before the outcome is built.
    const Row battle = namedBattle(call);
    require(battle.text("mode") == mode, ResultCode::BadArgument, "This is another kind of battle.");
    const StageInfo& stage = namedStage(call);
    const Report report = readReport(call, battle);
    // A caller that knows the result passes isCleared, which then outweighs the "result" that the
    // game reports.
    const bool hasWon = isCleared.value_or(call.flag("result"));

    // Fevers and skill uses count for the player's deeds in a defeat as well as in a clear.
    deeds::note(call, Deed::StartFever, report.fevers);
    deeds::note(call, Deed::UseSkill, report.skillUses);
    std::vector<Drop> drops = hasWon ? settleClear(call, stage, report) : consolation(call, report);
    const Object answer = grantDrops(call, drops);
    // Comes after the drops have been read and granted, as closing the battle deletes the stored
    // ones too.
    closeBattle(call);
    return {&stage, battle.integer("event_id"), hasWon, report, answer, std::move(drops)};
}

Object endOnce(Call& call, std::string_view mode, const std::function<Object(Call&)>& end)
{
    const auto ended = endedBattle(call);
    // Only a command for the same stage and mode is a repeat. Anything else goes on and is refused
    // below if no battle is running.
    if (ended && ended->integer("stage_id") == call.integer("m_stage_id") && ended->text("mode") == mode) {
        Object answer;
        // Members are read back in the order in which they were stored, and each text is turned
        // into its value again, so the repeat matches the first answer.
        for (const Row& member :
             call.db.rows("SELECT name, value FROM ended_battle_answers WHERE user_id = ? ORDER BY rowid", call.userId))
            answer.set(member.text("name"), Json::written(member.text("value")));
        return answer;
    }

    // Has to be read before end runs, since that deletes the battle. saveTurnInfo needs it later
    // for turns that arrive after the end.
    const int64_t nonce = runningBattle(call).integer64("nonce");
    const Object answer = end(call);
    call.db.run("DELETE FROM ended_battles WHERE user_id = ?", call.userId);
    // Written only once end has succeeded, so a refused end leaves no answer to repeat. The
    // members below refer to this row and have to follow it.
    call.db.run("INSERT INTO ended_battles VALUES (?, ?, ?, ?)", call.userId, call.integer("m_stage_id"), nonce, mode);
    for (const auto& [name, value] : answer.members())
        call.db.run("INSERT INTO ended_battle_answers VALUES (?, ?, ?)", call.userId, name, value.text());
    return answer;
}

Object continueBattle(Call& call)
{
    const Row battle = namedBattle(call);
    const StageContinueInfo* price = call.master.getContinueInfoFromStageID(battle.integer("stage_id"));
    require(price, ResultCode::NotAvailable, "This stage cannot be continued.");
    const Object answer{{"result", true}, {"continue_turn", battle.integer("saved_turn")}};
    // A game that ended before it heard the answer goes back into the battle from its snapshot, which was taken as the
    // team fell, and asks for the same continue again: the game counts one fewer, and no turn has been saved since.
    const int32_t continues = battle.integer("continues");
    // Example: the server counts 2 continues, with continued_turn and saved_turn both 7. A request
    // with a continue_num of 1 is then a repeat and costs nothing. Once turn 8 is saved, the turns
    // differ and a continue is charged. Without continue_num, the default never equals one less
    // than itself, so the request counts as new.
    if (call.integerOr("continue_num", continues) == continues - 1 &&
        battle.integer("continued_turn") == battle.integer("saved_turn"))
        return answer;
    assets::charge(call, assets::of(price->obj_type, price->param00, price->param01));
    // Recording the turn together with the count is what lets the check above recognise a repeat
    // of this continue.
    call.db.run("UPDATE battles SET continues = continues + 1, continued_turn = saved_turn WHERE user_id = ?",
                call.userId);
    return answer;
}

// A device may hold the snapshot of a battle that has ended here, and must still be able to drop it.
Object giveUp(Call& call)
{
    // A battle that is no longer there gives a result of false instead of a refusal. The stage in
    // the condition keeps an old snapshot from ending a battle that now runs on another stage.
    return {{"result", call.db.run("DELETE FROM battles WHERE user_id = ? AND stage_id = ?", call.userId,
                                   call.integer("m_stage_id")) > 0}};
}

}  // namespace server::stages
