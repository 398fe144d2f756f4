/*
 * Shows the opponent's units as icons with their levels. `setup` turns the units into `_icons`
 * first, and `renew` then hangs those into the numbered places of the loaded layout.
 */
#include "screens/ranked/DialogEndContentsBattleOpponentInfo.h"
#include "screens/ranked/RankedWindow.h"

#include "base/sound/SoundUtils.h"
#include "base/text/SystemMessage.h"
#include "ui/Ui.h"
#include "ui/icons/chara/CharaIconNode.h"

#include <fmt/format.h>

using namespace engine;

namespace {

constexpr int32_t MESSAGE_TITLE = 200001;

}  // namespace

bool DialogEndContentsBattleOpponentInfo::setup(const std::array<UnitData, 4>& units)
{
    _content = ui::load(CSB_FILE);
    ranked::frameWindow(*this, _lock, ScrollFrameParts::FRAME_XS, "pq_ScrollFrame_XS", messageText(MESSAGE_TITLE),
                        "BattleOpponent");
    _backKeySound = SE_NONE;
    for (const UnitData& unit : units)
        _pushEnemyWork(unit);
    renew();
    ranked::openWindow(*this, [this] { onCloseButtonAction(); });
    return true;
}

void DialogEndContentsBattleOpponentInfo::onCloseButtonAction()
{
    closeScrollDialog();
}

void DialogEndContentsBattleOpponentInfo::_pushEnemyWork(const UnitData& unit)
{
    // An id of zero or less marks an empty slot. It adds no icon, so the later ones move up: ids
    // 10, 0, 12, 0 fill the first two places.
    if (unit.unitId <= 0)
        return;
    Ref<CharaIconNode> icon = CharaIconNode::create();
    icon->initSetup();
    icon->setupIconOnly(unit.unitId);
    icon->setupNewIconOnly(false);
    icon->setShadowVisible(true);
    icon->setupParamaterOnly(fmt::format("{}", unit.level), true);
    _icons.push_back(std::move(icon));
}

void DialogEndContentsBattleOpponentInfo::renew()
{
    for (size_t k = 0; k < _icons.size(); ++k)
        if (const ui::Element holder = _content.optional(fmt::format("//root/icon{:02}", k + 1)))
            holder.addChild(_icons[k].get());
}
