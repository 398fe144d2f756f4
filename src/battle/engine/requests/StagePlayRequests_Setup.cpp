// What the continue, give-up and turn-save records copy from the battle or its snapshot.

#include "battle/engine/requests/StagePlayRequests.h"
#include "battle/engine/suspend/StageSaveData.h"
#include "battle/engine/variants/StageControllerBattle.h"

#include <fmt/format.h>

// A null controller leaves both numbers at zero.
void PostDataKVS_stageContinue::setup(const StageController* controller)
{
    if (!controller)
        return;
    m_stage_id = controller->getStageID();
    continue_num = controller->getRecord().continues;
}

void PostDataKVS_stageGiveUp::setup(const StageController* controller)
{
    if (controller)
        m_stage_id = controller->getStageID();
}

// Stands beside the overload for a running battle. A derived record that overrides just one of the
// two hides the other by name, so both are overridden together. A bare nullptr fits both and does
// not compile.
void PostDataKVS_stageGiveUp::setup(const StageSaveData* saved)
{
    if (saved)
        m_stage_id = saved->mStage.mNo;
}

void PostDataKVS_liveStageGiveUp::setup(const StageController* controller)
{
    PostDataKVS_stageGiveUp::setup(controller);
    if (controller)
        event_id = controller->getEventID();
}

void PostDataKVS_liveStageGiveUp::setup(const StageSaveData* saved)
{
    PostDataKVS_stageGiveUp::setup(saved);
    if (saved)
        event_id = saved->mEventID;
}

void PostDataKVS_adventGiveUp::setup(const StageController* controller)
{
    PostDataKVS_stageGiveUp::setup(controller);
    if (!controller)
        return;
    event_id = controller->getEventID();
    // The number comes from the team that the battle was started with, as held in the player's
    // data set. It is 1 when that set has no team, and the default stays when there is no set.
    if (const StageUserDataSet* player = controller->getUserDataSet(TeamIndex::Player))
        team_no = player->getTeamSetNo();
}

void PostDataKVS_adventGiveUp::setup(const StageSaveData* saved)
{
    PostDataKVS_stageGiveUp::setup(saved);
    if (!saved)
        return;
    event_id = saved->mEventID;
    // The snapshot keeps its own copy of the team number; if the player is not in it, the default
    // of 1 goes out.
    if (const suspend::_UserDataSet* player = saved->getUserDataSetFromTeamIndex(TeamIndex::Player))
        team_no = player->mTeamNo;
}

// Builds the text by hand as two arrays, the player's units and then the opponent's. Without a
// controller it is still well formed: "[[{},{},{},{}],[]]".
void PostDataKVS_saveTurnInfo::setPlayInfo(const StageController* controller)
{
    // Looks at the last character to decide on the comma: right after "{" there is none, after an
    // earlier member there is one. The object must therefore be open before the first call. Names
    // are written without escaping, so they have to be plain.
    const auto member = [](std::string& text, const char* name, int32_t value) {
        text += fmt::format("{}\"{}\":{}", text.back() == '{' ? "" : ",", name, value);
    };
    std::string text = "[[";
    const StageUserDataSet* player = controller ? controller->getUserDataSet(TeamIndex::Player) : nullptr;
    for (int32_t position = 0; position < UNITS_PER_TEAM; ++position) {
        // A position without a unit still writes "{}", so the place in the array goes on matching
        // the position.
        text += position == 0 ? "{" : ",{";
        const StageUnitData* unit = player ? player->getUnitData(position) : nullptr;
        if (unit) {
            // Stands in for a missing unit record, so its members go out with their default
            // values. It must live as long as the reference below, hence its place in this block.
            const UnitData blank;
            const UnitData& record = unit->unitData ? *unit->unitData : blank;
            member(text, "m_unit_id", unit->getUBID());
            member(text, "unit_level", record.unit_level);
            member(text, "hp_bonus", record.hp_bonus);
            member(text, "power_bonus", record.power_bonus);
            member(text, "heal_bonus", record.heal_bonus);
            member(text, "luck_bonus", record.luck_bonus);
            member(text, "phase", record.phase);
            member(text, "leader_skill_level", unit->getAbilityLevel());
            member(text, "skill_level", unit->getSkillLevel());
            // Every slot is written, even when the unit's list is shorter: a slot without an
            // accessory sends id 0 and level 0.
            for (size_t slot = 0; slot < std::tuple_size_v<AccessorySlots>; ++slot) {
                const AccessoryData* accessory = slot < unit->accessories.size() ? unit->accessories[slot] : nullptr;
                const int32_t id = !accessory             ? 0
                                   : unit->isHelperUnit() ? accessory->user_accessory_id
                                                          : accessory->m_accessory_id;
                // Slots count from 0 but the names from 01: slot 0 gives "m_accessory_id01" and
                // slot 9 would give "m_accessory_id10".
                const std::string number = fmt::format("{:02d}", slot + 1);
                member(text, ("m_accessory_id" + number).c_str(), id);
                member(text, ("accessory_level" + number).c_str(), accessory ? accessory->accessory_level : 0);
            }
        }
        text += "}";
    }
    text += "],[";
    // The mode is tested before the cast, and the cast still gives null for a controller of
    // another class. In either case the second array stays empty.
    const auto* ranked = controller && controller->getGameMode() == eGameMode::EndContents
                             ? dynamic_cast<const StageControllerBattle*>(controller)
                             : nullptr;
    if (ranked) {
        // The opponent's list has no fixed length, so a flag rather than an index decides on the
        // comma between objects.
        bool first = true;
        for (const ResponseEndContentsUnitData& unit : ranked->getOpponent().unit_data) {
            text += first ? "{" : ",{";
            first = false;
            member(text, "m_unit_id", unit.unitId);
            member(text, "level", unit.level);
            member(text, "hp", unit.hp);
            member(text, "atk", unit.atk);
            member(text, "heal", unit.heal);
            member(text, "luck", unit.luck);
            text += "}";
        }
    }
    play_info = text + "]]";
}
