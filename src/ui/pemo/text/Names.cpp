/*
 * Looks up display texts: skill, ability and difficulty names from the master data, and dialog
 * texts from the system messages. The functions that take a player's unit pass its master record
 * and level on to those that take the record. A missing unit, skill, ability or difficulty gives
 * an empty text, so callers need no check of their own.
 */
#include "ui/pemo/text/Names.h"

#include "base/text/SystemMessage.h"
#include "data/account/records/UnitData.h"
#include "data/master/ConstData.h"
#include "data/master/MasterTables.h"
#include "ui/CommonMessages.h"

namespace Pemo {
namespace {

constexpr int32_t MESSAGE_QUESTION_TITLE = 80002;
constexpr int32_t MESSAGE_NO_ABILITY = 150033;

}  // namespace

std::string getDetailedSkillNameStringFromUnitDataBase(const UnitDataBase* unit, int32_t level)
{
    const SkillDataBase* skill = unit ? ConstData::getInstance()->getSkillBase(unit->skill_id) : nullptr;
    return skill ? skill->getName(level) : std::string();
}

std::string getDetailedSkillNameStringFromUnitData(const UnitData* unit)
{
    // A null master record needs no check here, because the called function handles it.
    return unit ? getDetailedSkillNameStringFromUnitDataBase(unit->getUnitBase(), unit->skill_level) : "";
}

std::string getDetailedAbilityNameStringFromUnitDataBase(const UnitDataBase* unit, int32_t level)
{
    const AbilityDataBase* ability = unit ? ConstData::getInstance()->getAbilityBase(unit->ability_id) : nullptr;
    return ability ? ability->getName(level) : std::string();
}

std::string getDetailedAbilityNameStringFromUnitData(const UnitData* unit)
{
    // The ability's level is kept in leader_skill_level, not in skill_level, which belongs to the
    // skill.
    return unit ? getDetailedAbilityNameStringFromUnitDataBase(unit->getUnitBase(), unit->leader_skill_level) : "";
}

std::string getDifficultyString(int32_t difficultyId)
{
    const auto& difficulties = ConstData::getInstance()->tables().difficulties;
    // Searches from the end, so if two rows share an id, the later one gives the name.
    const auto last =
        std::ranges::find(difficulties.rbegin(), difficulties.rend(), difficultyId, &Difficulty::difficulty_id);
    return last == difficulties.rend() ? std::string() : last->difficulty_name;
}

std::string getNotifyDialogTitleText_mono()
{
    return messageText(MESSAGE_WINDOW_TITLE);
}

std::string getNotifyDialogOkButtonText()
{
    return messageText(MESSAGE_OK);
}

std::string getNotifyDialogTitleText_di()
{
    return messageText(MESSAGE_QUESTION_TITLE);
}

std::string getNotifyDialogYesButtonText()
{
    // The Yes and No buttons use the general decide and cancel messages, so changing those changes
    // these too.
    return messageText(MESSAGE_DECIDE);
}

std::string getNotifyDialogNoButtonText()
{
    return messageText(MESSAGE_CANCEL);
}

std::string getAbilitilesDescriptionText_nothing()
{
    return messageText(MESSAGE_NO_ABILITY);
}

}  // namespace Pemo
