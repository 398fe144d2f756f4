/*
 * Shows one active buff as an icon with a label, which `update` rewrites from the buff's current
 * state: the turns or seconds left, or the value of a charge skill.
 */
#include "screens/battle/board/BuffIcon.h"

#include "battle/engine/records/DamageRecords.h"
#include "data/master/records/SkillRecords.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"
#include "ui/nodes/LayoutCache.h"
#include "ui/nodes/NodeUtils.h"

#include <cmath>
#include <fmt/format.h>

namespace {

constexpr const char* LAYOUT = "stage/ui_05_buff_icon.csb";
constexpr float POP_SCALE = 2.0f;
constexpr float POP_DELAY = 0.2f;
constexpr float POP_SECONDS = 0.1f;

}  // namespace

bool BuffIcon::init(StageSkillBuffData* buff, int32_t iconNo)
{
    if (!buff || iconNo < 1 || !Node::init())
        return false;
    _buff = buff;
    if (_layout)
        _layout.remove();
    _layout = LayoutCache::createNode(LAYOUT);
    if (!_layout)
        return false;
    // Hidden until a picture is found, so a missing one leaves no empty frame.
    _layout.hide();
    addChild(_layout);
    _label = _layout["pq_label"];
    if (engine::SpriteFrame* picture = NodeUtils::loadSkillIconFrame(iconNo)) {
        if (auto* icon = _layout.find<engine::Sprite>("pq_icon"))
            icon->setFrame(picture);
        _layout.show();
    }
    // A new buff appears at double size, waits 0.2 seconds and shrinks within 0.1. The flag is
    // cleared on the shared buff, so an icon made for it later does not pop again.
    if (buff->isNew) {
        setScale(POP_SCALE);
        runAction(engine::act::sequence(engine::act::delay(POP_DELAY), engine::act::scaleTo(POP_SECONDS, 1.0f)));
        buff->isNew = false;
    }
    // Fills the label at once, before the first frame.
    update(0);
    return true;
}

bool BuffIcon::init(StageSkillBuffData* buff)
{
    const SkillDataBase* skill = buff ? buff->getSkillBase() : nullptr;
    return skill && init(buff, skill->skill_icon);
}

void BuffIcon::update(float seconds)
{
    if (!_buff)
        return;
    const SkillDataBase* skill = _buff->getSkillBase();
    const bool countsTurns = isTurnSkill(skill);
    if (!_buff->isChargeSkill()) {
        const double elapsed = countsTurns ? _buff->elapsedTurns : _buff->elapsedSeconds;
        // Rounded up and held at 1 or more: 10 seconds with 7.4 elapsed show 3, and an overdue
        // buff still shows 1.
        const int32_t remaining = truncateToInt(std::ceil(_buff->getSkillDuration() - elapsed));
        _label.setText(fmt::format("{}", std::max(remaining, 1)))
            .setTextColor(countsTurns ? engine::colors::yellow : engine::colors::white);
        return;
    }
    const int32_t charge = _buff->chargeValue;
    // Only positive charges need a sign added: 5 gives "+5", while 0 and -5 are written as they
    // are.
    _label.setText(charge < 1 ? fmt::format("{}", charge) : fmt::format("+{}", charge))
        .setTextColor(NodeUtils::getParameterTextColor(charge));
    if (countsTurns) {
        const int32_t turnsLeft = truncateToInt(_buff->getSkillDuration() - _buff->elapsedTurns);
        // On the last turn the icon blinks by half seconds of the value passed in: 0.7 gives 1 and
        // shows it, 1.2 gives 2 and hides it.
        setVisible(turnsLeft > 1 || truncateToInt(2 * seconds) % 2 == 1);
    }
}
