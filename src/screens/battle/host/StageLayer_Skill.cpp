#include "screens/battle/host/StageLayer_Skill.h"

#include "base/text/StringFormatter.h"
#include "battle/engine/controller/StageController.h"
#include "data/account/records/UnitData.h"
#include "data/master/ConstData.h"
#include "data/master/records/SkillRecords.h"
#include "ui/Ui.h"

namespace {

constexpr int32_t POPUP_PRIORITY = 1234;
constexpr int32_t NO_SKILL_NAME = 50302;
constexpr int32_t NO_SKILL_TEXT = 50303;
constexpr auto NAME_SIZES = static_cast<eTextSizeVariableScreenId>(17);
constexpr auto TEXT_SIZES = static_cast<eTextSizeVariableScreenId>(18);
constexpr engine::Rgba INK{43, 35, 56, 255};

// Picks the font size from the master data by the text itself. A size of 0 or less, or a node that
// is no text, leaves the font as it is.
void sizeByText(engine::Node* node, eTextSizeVariableScreenId screen, const std::string& text)
{
    auto* label = dynamic_cast<engine::Text*>(node);
    const int32_t size = ConstData::getInstance()->getTextSizeFromString(screen, text);
    if (label && size > 0)
        label->setFontSize(static_cast<float>(size));
}

}  // namespace

StageLayer_Skill* StageLayer_Skill::create(StageController* controller)
{
    auto* layer = engine::make<StageLayer_Skill>();
    return layer->init() && layer->setup(controller) ? layer : nullptr;
}

bool StageLayer_Skill::setup(StageController* controller)
{
    _controller = controller;
    LayoutCache::loadData("stage/ui_05_skill.csb", POPUP_PRIORITY);
    _layout = LayoutCache::createNode("stage/ui_05_skill.csb");
    if (!_layout)
        return false;
    addChild(_layout);
    return true;
}

void StageLayer_Skill::updateShowParameter(const StageUnitData* unit, bool multi)
{
    const ui::Element layout(_layout);
    const SkillDataBase* skill = unit ? unit->getSkillBase() : nullptr;
    // The level falls back to 0 for a unit without account data.
    const int32_t level = unit && unit->unitData ? unit->unitData->skill_level : 0;

    engine::SpriteFrame* icon = skill ? NodeUtils::loadSkillIconFrame(skill->skill_icon) : nullptr;
    if (auto* sprite = layout["//SkillIconNode/pq_SkillIcon"].as<engine::Sprite>()) {
        // Without an icon the sprite keeps its old frame, so it must be hidden or the previous
        // unit's icon would remain.
        if (icon)
            sprite->setFrame(icon);
        sprite->setVisible(icon != nullptr);
    }
    const std::string name = skill ? skill->getName(level) : messageText(NO_SKILL_NAME);
    layout["//pq_SkillName"].setText(name).show();
    sizeByText(layout["//pq_SkillName"], NAME_SIZES, name);
    _layout->enumerate("//LevelImage.*", [](engine::Node* node) {
        node->setVisible(false);
        return false;
    });
    layout.optional("//pq_SkillLevel").hide();
    // The cost is hidden rather than emptied: without a skill its text stays stale until the next
    // skill writes it.
    layout["//cost"].setVisible(skill != nullptr);
    layout["//pq_Charge"].setVisible(skill != nullptr);
    if (skill)
        layout["//pq_Charge"].setText(skill->getCost(level));

    // The placeholders are replaced before the size is chosen, so the size fits the text the
    // player reads and not its template.
    const std::string text =
        skill ? StringFormatter().replaceSkillText(skill, level, multi) : messageText(NO_SKILL_TEXT);
    layout["//pq_SkillDiscription"].setText(text).setTextColor(INK);
    sizeByText(layout["//pq_SkillDiscription"], TEXT_SIZES, text);
}
