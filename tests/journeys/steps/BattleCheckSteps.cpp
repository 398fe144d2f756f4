/*
 * Steps that remember a figure of the running game and later check how it moved, or check the
 * state of the battle outright. Numbers read from nodes, counts, battle records and the boss's hit
 * points go into the session under a prefixed key; target positions and the music's time stay in a
 * static Notes object. A remembering step has to run before the check that uses its key, and the
 * checks on session numbers fail when that key is absent. Comparisons in words pass through
 * compare and changedAs, and a mismatch ends the step by throwing Failure.
 */
#include "base/sound/SoundUtils.h"
#include "battle/engine/controller/StageController.h"
#include "battle/engine/records/StageTeamData.h"
#include "battle/engine/records/StageUnitData.h"
#include "data/account/records/UnitData.h"
#include "journeys/runner/Screen.h"
#include "journeys/runner/Step.h"
#include "screens/battle/board/InspirationNode.h"
#include "screens/battle/host/StageLayer.h"

#include <fmt/ranges.h>

#include <algorithm>
#include <map>

namespace journey {
namespace {

/// Where the targets stood and how far the music was, noted down to compare with later. The numbers that nodes show
/// are noted in the session, so that they outlast a restart.
struct Notes {
    // Keyed by the target's ID, so that the same target can be found again after the board has
    // changed.
    std::map<uint32_t, engine::Vec2> targets;
    int64_t musicTime = 0;
};

Notes& notes()
{
    // Built at the first call, so no step depends on the order in which static objects of
    // different files are set up.
    static Notes kept;
    return kept;
}

size_t visibleCount(const std::string& pattern)
{
    // Without a running scene the count is 0 rather than a failure, so a count can be remembered
    // or compared between scenes.
    const engine::Node* scene = engine::director().getRunningScene();
    if (!scene)
        return 0;
    const std::vector<engine::Node*> matches = scene->findAll(pattern);
    return static_cast<size_t>(std::ranges::count_if(matches, &engine::Node::isVisibleInTree));
}

// Walks the tree depth first and gathers into one map; should an ID turn up twice, the position
// found first stays.
void collectTargets(engine::Node* node, std::map<uint32_t, engine::Vec2>& found)
{
    // Also covers the call from targetsNow when no scene is running: the map then stays empty.
    if (!node)
        return;
    if (auto* target = dynamic_cast<InspirationNode*>(node)) {
        if (target->isAliveStatus())
            found.emplace(target->getID(), target->getPosition());
        // The walk ends at a target, alive or not: its children are not searched.
        return;
    }
    for (engine::Node* child : node->getChildren())
        collectTargets(child, found);
}

std::map<uint32_t, engine::Vec2> targetsNow()
{
    std::map<uint32_t, engine::Vec2> found;
    collectTargets(engine::director().getRunningScene(), found);
    return found;
}

/// Milliseconds of the battle's music that the mixer has played.
int64_t musicTime()
{
    // Zero or less counts as not playing, so both music steps fail then, whichever motion the
    // journey expects.
    const int64_t played = SoundUtils::getBgmTime(SoundUtils::getBgmPlayer(BGM_STG));
    if (played <= 0)
        throw Failure("the battle's music is not playing");
    return played;
}

// Compares exactly, with no tolerance: from 120 to 90 is "fell", from 120 to 120 is "kept" and
// neither of the others. An unknown word throws instead of giving false, so a misspelt journey
// does not pass for a mere mismatch.
bool changedAs(double before, double now, const std::string& expected)
{
    return expected == "fell"   ? now < before
           : expected == "rose" ? now > before
           : expected == "kept" ? now == before
                                : throw Failure("\"{}\" is none of fell, rose and kept", expected);
}

void compare(const std::string& what, double before, double now, const std::string& expected)
{
    if (!changedAs(before, now, expected))
        throw Failure("{} was {} and is {} now", what, before, now);
}

const Step rememberNode("remember node PATH", [](Session& session, const Arguments& args) {
    // The prefix keeps a node's number apart from a count remembered for the same path.
    session.noteNumber("node " + args.text(0), shownNumber(args.text(0)));
});

const Step rememberCount("remember count PATH", [](Session& session, const Arguments& args) {
    session.noteNumber("count " + args.text(0), static_cast<double>(visibleCount(args.text(0))));
});

const Step expectNodeChange("expect node PATH CHANGE", [](Session& session, const Arguments& args) {
    const std::optional<double> before = session.notedNumber("node " + args.text(0));
    if (!before)
        throw Failure("remember the node first");
    compare(args.text(0), *before, shownNumber(args.text(0)), args.text(1));
});

// For a number that another player's doing changes, which reaches this game when the room's messages arrive.
const Step waitNodeChange("wait node PATH CHANGE", [](Session& session, const Arguments& args) {
    const std::optional<double> before = session.notedNumber("node " + args.text(0));
    if (!before)
        throw Failure("remember the node first");
    // Called for its throw alone: a misspelt word fails here at once, before any waiting. The
    // result is dropped.
    changedAs(*before, *before, args.text(1));
    session.waitUntil([&] {
        const engine::Node* node = findNode(args.text(0));
        // The order matters: the number is read only once the node exists and is visible, so a
        // node that is absent for some frames just prolongs the wait.
        return node && node->isVisibleInTree() && changedAs(*before, shownNumber(args.text(0)), args.text(1));
    });
});

const Step expectCountChange("expect count PATH CHANGE", [](Session& session, const Arguments& args) {
    const std::optional<double> before = session.notedNumber("count " + args.text(0));
    if (!before)
        throw Failure("remember the count first");
    // Nodes that have gone count as 0 here, so 3 remembered and none visible now is "fell".
    compare("the count of " + args.text(0), *before, static_cast<double>(visibleCount(args.text(0))), args.text(1));
});

// Whether the targets on the board stand still, or move on, since they were remembered.
const Step rememberBoard("remember board", [](Session&, const Arguments&) {
    notes().targets = targetsNow();
    // An empty board would leave nothing to compare, and "still" would then hold whatever
    // happened.
    if (notes().targets.empty())
        throw Failure("there are no targets on the board");
});

const Step expectBoard("expect board MOTION", [](Session&, const Arguments& args) {
    const std::map<uint32_t, engine::Vec2> now = targetsNow();
    bool moved = false;
    for (const auto& [id, position] : notes().targets)
        if (const auto found = now.find(id); found == now.end() || found->second.distance(position) > 0.01f)
            moved = true;
    if (args.text(0) == "still") {
        if (moved)
            throw Failure("the targets moved");
    } else if (args.text(0) == "moving") {
        if (!moved)
            throw Failure("the targets stood still");
    } else {
        throw Failure("\"{}\" is neither still nor moving", args.text(0));
    }
});

}  // namespace
}  // namespace journey

namespace journey {
namespace {

// Searches the scene's direct children only and takes the first stage that has a controller. The
// steps ask anew at each use instead of keeping the reference, since the battle may have been
// replaced between two steps.
StageController& runningBattle()
{
    if (engine::Scene* scene = engine::director().getRunningScene())
        for (engine::Node* child : scene->getChildren())
            if (auto* stage = dynamic_cast<StageLayer*>(child); stage && stage->getController())
                return *stage->getController();
    throw Failure("no battle is on screen");
}

/// The tallies of the battle that a journey may check, to see what the bot's touches came to.
int32_t recordOf(const std::string& name)
{
    // Maps the journey's word to a pointer to member, so a further tally needs just one more entry
    // here.
    static const std::map<std::string, int32_t StageRecordData::*> fields = {
        {"bursts", &StageRecordData::totalBursts},      {"maxChain", &StageRecordData::maxChain},
        {"maxCombo", &StageRecordData::maxCombo},       {"noiseTouches", &StageRecordData::noiseTouches},
        {"noiseDamage", &StageRecordData::noiseDamage}, {"continues", &StageRecordData::continues},
        {"fevers", &StageRecordData::fevers},
    };
    const auto field = fields.find(name);
    if (field == fields.end())
        throw Failure("the battle keeps no record called \"{}\"", name);
    // The name has been checked by now, so an unknown one is reported even when no battle is on
    // screen.
    return runningBattle().getRecord().*(field->second);
}

/// The value is a number, or how the record moved since it was remembered: fell, rose or kept.
const Step expectRecord("expect battle record NAME VALUE", [](Session& session, const Arguments& args) {
    const std::string& expected = args.text(1);
    if (expected == "fell" || expected == "rose" || expected == "kept") {
        const std::optional<double> before = session.notedNumber("record " + args.text(0));
        if (!before)
            throw Failure("remember the record first");
        // Three words are reserved for comparison; other text is read as an integer that must
        // match exactly.
        compare("the battle record " + args.text(0), *before, recordOf(args.text(0)), expected);
    } else if (const int32_t value = recordOf(args.text(0)); value != args.integer(1)) {
        throw Failure("it is {}", value);
    }
});

const Step rememberRecord("remember battle record NAME", [](Session& session, const Arguments& args) {
    session.noteNumber("record " + args.text(0), recordOf(args.text(0)));
});

/// The boss's hit points as its gauge will show them, once the hits on their way have landed; of a room's battle,
/// each game's own, so that one game can compare with what another remembered.
double bossHp()
{
    const StageTeamData* boss = runningBattle().getEnemyTeam();
    if (!boss)
        throw Failure("the battle has no boss");
    // With 500 points and 120 on their way this gives 380; with 600 on their way it gives 0, not
    // -100.
    return std::max(static_cast<double>(boss->hp) - boss->pendingDamage, 0.0);
}

const Step rememberBossHp("remember boss hp",
                          [](Session& session, const Arguments&) { session.noteNumber("boss hp", bossHp()); });

const Step expectBossHp("expect boss hp CHANGE", [](Session& session, const Arguments& args) {
    const std::optional<double> before = session.notedNumber("boss hp");
    if (!before)
        throw Failure("remember the boss's hit points first");
    compare("the boss's hit points", *before, bossHp(), args.text(0));
});

const Step expectRecordAtLeast("expect battle record NAME at least VALUE", [](Session&, const Arguments& args) {
    // The bound itself passes: a record of 5 satisfies "at least 5".
    if (const int32_t value = recordOf(args.text(0)); value < args.integer(1))
        throw Failure("it is {}", value);
});

/// Slots count from 1, as the player sees them.
const Step expectHelper("expect battle helper in slot SLOT", [](Session&, const Arguments& args) {
    const int32_t slot = args.integer(0);
    // Positions run from 0 to 3 and slots from 1 to 4, so a helper at position 3 is in slot 4. The
    // first helper found settles the check.
    for (int32_t position = 0; position < 4; ++position) {
        const StageUnitData* unit = runningBattle().getUnitData(TeamIndex::Player, position);
        if (unit && unit->isHelperUnit()) {
            if (position + 1 != slot)
                throw Failure("the helper is in slot {}", position + 1);
            return;
        }
    }
    throw Failure("the team has no helper");
});

/// Slots count from 1; the accessory is the player's own id of it, as the server counts it.
const Step expectWorn("expect battle slot SLOT wears ACCESSORY", [](Session&, const Arguments& args) {
    const int32_t slot = args.integer(0), accessory = args.integer(1);
    const StageUnitData* unit = runningBattle().getUnitData(TeamIndex::Player, slot - 1);
    if (!unit)
        throw Failure("slot {} is empty", slot);
    // Gathered only for the failure message; a match returns before the list is used. Empty
    // accessory places are skipped.
    std::vector<int32_t> worn;
    for (const AccessoryData* each : unit->accessories) {
        if (each && each->user_accessory_id == accessory)
            return;
        if (each)
            worn.push_back(each->user_accessory_id);
    }
    if (worn.empty())
        throw Failure("slot {} wears nothing", slot);
    throw Failure("slot {} wears {}", slot, fmt::join(worn, ", "));
});

// Kept in whole milliseconds, and above zero, since musicTime throws otherwise.
const Step rememberMusic("remember music", [](Session&, const Arguments&) { notes().musicTime = musicTime(); });

const Step expectMusic("expect music MOTION", [](Session&, const Arguments& args) {
    const int64_t now = musicTime();
    if (args.text(0) == "still") {
        // Even one millisecond of difference counts as moving.
        if (now != notes().musicTime)
            throw Failure("the music went on from {} ms to {} ms", notes().musicTime, now);
    } else if (args.text(0) == "moving") {
        if (now == notes().musicTime)
            throw Failure("the music stands at {} ms", now);
    } else {
        throw Failure("\"{}\" is neither still nor moving", args.text(0));
    }
});

}  // namespace
}  // namespace journey
