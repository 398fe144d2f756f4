/*
 * Builds the booth under a player's unit. init picks one of three layouts from the unit's
 * position, ability and skill, loads it, keeps the timelines of booth and gauge for callers, and
 * colours the parts by the unit's attribute. _dressSkill then fills in the skill's icon, name and
 * gauge, or hides that area. A part or frame that is not found is skipped.
 */
#include "screens/battle/chara/PlayerBoothNode.h"

#include "base/text/FormatText.h"
#include "battle/engine/records/StageUnitData.h"
#include "data/master/records/SkillRecords.h"
#include "engine/widgets/ImageView.h"
#include "engine/widgets/LoadingBar.h"
#include "engine/widgets/Text.h"
#include "ui/nodes/LayoutCache.h"
#include "ui/nodes/NodeUtils.h"

using namespace engine;

namespace {

constexpr int32_t CACHE_PRIORITY = 10000;

SpriteFrame* colouredFrame(const char* pattern, int32_t color)
{
    return spriteFrames().find(formatText(pattern, color));
}

}  // namespace

const char* PlayerBoothNode::getLayoutName(const StageUnitData* unit)
{
    // Position 0 alone is not enough: a leader without an ability gets the skill or plain booth
    // like anyone else.
    if (unit->position == 0 && unit->getAbilityBase())
        return LEADER_LAYOUT;
    return unit->getSkillBase() ? SKILL_LAYOUT : PLAIN_LAYOUT;
}

bool PlayerBoothNode::init(const StageUnitData* unit)
{
    if (!Node::init() || !unit)
        return false;
    const std::string file = getLayoutName(unit);
    LayoutCache::loadData(file, CACHE_PRIORITY);
    mLayout = LayoutCache::createNodeAndTimeline(file);
    if (!mLayout)
        return false;
    mBoothTimeline = Timeline::of(mLayout);
    if (Node* gauge = mLayout->tryFind("//node/max"))
        mGaugeTimeline = Timeline::of(gauge);
    if (mGaugeTimeline) {
        // The callback is kept by the timeline itself, so it captures a plain pointer; a counted
        // reference would make the timeline hold itself alive.
        Timeline* gauge = mGaugeTimeline.get();
        gauge->setOnEnd("in", [gauge] { gauge->play("loop", true); });
    }
    addChild(mLayout);

    const int32_t color = unit->getAttribute();
    // Attribute 2 asks for 05_015_02.png.
    if (SpriteFrame* frame = colouredFrame("stage/parts/05_015_%02d.png", color))
        if (auto* upset = mLayout->tryFind<Sprite>("//pq_upset"))
            upset->setFrame(frame);
    if (SpriteFrame* frame = colouredFrame("stage/parts/05_014_%02d.png", color))
        if (auto* logo = mLayout->tryFind<Sprite>("pq_leader_logo"))
            logo->setFrame(frame);

    _dressSkill(*unit, color);
    return true;
}

void PlayerBoothNode::_dressSkill(const StageUnitData& unit, int32_t color)
{
    Node* skillRoot = mLayout->tryFind("pq_skill_root");
    if (!skillRoot)
        return;
    const SkillDataBase* skill = unit.getSkillBase();
    // The layout may have a skill area although the unit has no skill, as with a leader chosen for
    // its ability.
    skillRoot->setVisible(skill != nullptr);
    if (!skill)
        return;

    const std::string tableFrame = formatText("stage/parts/05_016_%02d.png", color);
    // setPicture takes a name, not a frame, so the frame is looked up first and the old picture
    // stays if there is none.
    if (auto* table = skillRoot->tryFind<ImageView>("//pq_icon_table"); table && spriteFrames().find(tableFrame))
        table->setPicture(tableFrame);
    SpriteFrame* icon = NodeUtils::loadSkillIconFrame(skill->skill_icon);
    if (Node* iconRoot = skillRoot->tryFind("//pq_icon_root"))
        for (Sprite* sprite : iconRoot->findAll<Sprite>("pq_spr_.*")) {
            if (icon)
                sprite->setFrame(icon);
            // Without an icon the sprites are hidden, so the layout's own picture does not pass
            // for the skill's.
            sprite->setVisible(icon != nullptr);
        }
    if (auto* name = skillRoot->tryFind<Text>(std::string("//") + SKILL_NAME_NODE))
        name->setString(skill->omit_name);

    // The gauges are searched for in the whole layout, not just under the skill root, but a unit
    // without a skill never gets this far.
    const std::string barFrame = formatText("stage/parts/05_009_%02d.png", color);
    if (spriteFrames().find(barFrame))
        for (LoadingBar* bar : mLayout->findAll<LoadingBar>("//pq_gauge"))
            bar->setPicture(barFrame);
}
