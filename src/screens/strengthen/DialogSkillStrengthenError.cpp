/*
 * Fills a dialog that shows one dancer's skill level and leader skill level, each with its cap.
 * setup() loads the layout, sets the texts that do not depend on the dancer and wires the OK
 * button. renew() then writes the two level lines, so it has to come after setup().
 */
#include "screens/strengthen/DialogSkillStrengthenError.h"

#include "data/account/AccountData.h"
#include "data/account/records/UnitData.h"
#include "data/master/ConstData.h"
#include "data/master/records/UnitRecords.h"
#include "ui/Ui.h"

const std::string DialogSkillStrengthenError::CSB_FILE_NAME = "menu/07_chara/ui_07_DialogMaxTap.csb";
const std::string DialogSkillStrengthenError::NODE_NAME_NODE_SCROLL_FRAME = "pq_ScrollFrame_XS";
const std::string DialogSkillStrengthenError::NODE_NAME_NODE_FADE = "fade";
const std::string DialogSkillStrengthenError::NODE_NAME_TEXT_ACTIVE_SKILL_LEVEL = "SkillNode/pq_SkillCountText";
const std::string DialogSkillStrengthenError::NODE_NAME_TEXT_PASSIVE_SKILL_LEVEL =
    "LeaderSkillNode/pq_LeaderSkillCountText";
const std::string DialogSkillStrengthenError::NODE_NAME_BUTTON_OK = "OKButton/Button";
const std::string DialogSkillStrengthenError::NODE_NAME_TEXT_DESCRIPTION = "InfoText";

namespace {

enum : int32_t {
    MESSAGE_SKILLS_AT_TOP = 50473,
    MESSAGE_SKILL_LEVEL = 50474,
    MESSAGE_AWAKEN_FOR_MORE = 50475,
    MESSAGE_NO_SKILL = 50476,
};

// Level 3 with a top of 5 passes both numbers to the message in that order; without a skill the
// numbers are ignored and a fixed message takes their place.
std::string levelText(bool has, int32_t level, int32_t top)
{
    return has ? formatMessage(MESSAGE_SKILL_LEVEL, level, top) : messageText(MESSAGE_NO_SKILL);
}

}  // namespace

void DialogSkillStrengthenError::setup()
{
    // The node names used below belong to this layout, so it is loaded before they are set up.
    _content = ui::load(CSB_FILE_NAME);
    setupScrollWindow(ScrollFrameParts::FRAME_XS, NODE_NAME_NODE_SCROLL_FRAME, NODE_NAME_NODE_FADE,
                      messageText(MESSAGE_SKILLS_AT_TOP), false, true);
    setupText(NODE_NAME_TEXT_DESCRIPTION, messageText(MESSAGE_AWAKEN_FOR_MORE));
    setupButton(NODE_NAME_BUTTON_OK, [this] {
        SoundUtils::playSe(SE_SYS_CANSEL);
        closeScrollDialog();
    });
}

void DialogSkillStrengthenError::renew(int32_t unitId)
{
    const UnitData* unit = AccountData::getInstance()->getUnitDataFromUBID(unitId);
    const UnitDataBase* base = unit ? unit->getUnitBase() : nullptr;
    // Covers a missing master record as well as a missing unit, and leaves before either line is
    // written, so the two texts change together or not at all.
    if (!base)
        return;
    // Whether the skill exists is decided by its master record, not by the stored level.
    setupText(NODE_NAME_TEXT_ACTIVE_SKILL_LEVEL,
              levelText(ConstData::getInstance()->getSkillBase(base->skill_id) != nullptr, unit->skill_level,
                        unit->getMaxSkillLv()));
    setupText(NODE_NAME_TEXT_PASSIVE_SKILL_LEVEL,
              levelText(ConstData::getInstance()->getAbilityBase(base->ability_id) != nullptr, unit->leader_skill_level,
                        unit->getMaxAbilityLv()));
}
