/*
 * Shows another player's team as unit icons in a small window. setup() builds the window, turns
 * each of the four entries into an icon or an empty place, hangs the icons into the layout and
 * wires the button and the back key to the same closing method. It is meant to run once per
 * dialog, because _members is only added to.
 */
#include "parts/live/DialogLiveRankingTeam.h"

#include "base/sound/SoundUtils.h"
#include "base/text/FormatText.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listeners.h"
#include "engine/widgets/Panel.h"
#include "ui/dialogs/ScrollWindow.h"
#include "ui/icons/chara/CharaIconNode.h"
#include "ui/nodes/LayoutCache.h"
#include "ui/nodes/NodeUtils.h"

using namespace engine;

namespace {

constexpr int32_t LAYOUT_PRIORITY = 1234;

}  // namespace

bool DialogLiveRankingTeam::setup(const std::array<UnitData, 4>& team)
{
    _body = LayoutCache::createNodeAndTimeline(CSB_BODY, LAYOUT_PRIORITY);
    _frame = ui::buildScrollWindow(*this, {.size = ScrollFrameParts::FRAME_XS,
                                           .name = "HiscoreTeam",
                                           .title = TITLE,
                                           .lock = &_lock,
                                           .shade = ui::HALF_SHADE,
                                           .content = _body})
                 .frame;
    _frame->playAnimCovered(this, ScrollFrameParts::Cover::UntilEnd);

    for (const UnitData& unit : team)
        _pushMemberWork(unit);
    _renew();
    // Silent here because onCloseButtonAction() plays the sound itself, for the back key as well.
    _buttons.wire(_body["root/pq_Button1/Button"], [this] { onCloseButtonAction(); }, {.sound = SE_NONE});

    // While it is open, every key is its own.
    auto* keys = make<KeyListener>();
    keys->onReleased = [this](KeyEvent& event) {
        event.stopPropagation();
        if (event.key == Key::Back && isVisible())
            onCloseButtonAction();
    };
    events().add(keys, this);
    return true;
}

void DialogLiveRankingTeam::_pushMemberWork(const UnitData& unit)
{
    // The empty reference keeps the place, so later members stay in their own slots: with the
    // second entry empty, the third still lands in icon03. An id whose level is not above 0 counts
    // as empty too.
    if (unit.unitId == 0 || unit.level <= 0) {
        _members.emplace_back();
        return;
    }
    auto* icon = CharaIconNode::create();
    icon->setName("member");
    icon->initSetup();
    icon->setupIconOnly(unit.unitId);
    icon->setupEffectiveIconOnly(EffectiveIconEnable_Live);
    icon->setupNewIconOnly(false);
    icon->setShadowVisible(true);
    icon->setupParamaterOnly(formatText("%d", unit.level), true);
    _members.emplace_back(icon);
}

void DialogLiveRankingTeam::_renew()
{
    for (size_t i = 0; i < _members.size(); ++i) {
        // Slots are numbered from 1 with two digits, so index 0 goes to icon01. An icon whose slot
        // the layout lacks is not shown.
        const ui::Element slot = _body.optional(formatText("//root/icon%02d", static_cast<int32_t>(i) + 1));
        if (_members[i] && slot)
            slot.addChild(_members[i].get());
    }
}

void DialogLiveRankingTeam::onCloseButtonAction()
{
    SoundUtils::playSe(SE_SYS_KIRIKAE);
    removeFromParent();
}
