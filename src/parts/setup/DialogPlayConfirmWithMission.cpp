/*
 * Asks whether to play a stage, listing its missions beside what a play costs and what the player
 * has: stamina in normal mode, tickets in live mode. `setup` builds the window and fills it
 * through `renew`; `openDialog` then plays the opening animation, so it has to follow `setup`.
 * Both buttons and the back key end in `onButtonAction`, which runs the matching callback and then
 * closes.
 */
#include "parts/setup/DialogPlayConfirmWithMission.h"

#include "data/account/AccountData.h"
#include "data/events/LiveEventData.h"
#include "data/master/ConstData.h"
#include "data/master/records/StageRecords.h"
#include "parts/setup/DialogPlayStageConfirm.h"
#include "parts/setup/StageMissionList.h"
#include "ui/Ui.h"
#include "ui/dialogs/ScrollWindow.h"
#include "ui/icons/IconLongPressEvent.h"

using namespace engine;

namespace {

constexpr int32_t MESSAGE_MISSIONS = 40319;
constexpr const char* TICKET_ICON = "menu/00_common/ui_00_common/00_Sankasyo.png";

}  // namespace

void DialogPlayConfirmWithMission::setup(int32_t stageId, eGameMode mode)
{
    _stageId = stageId;
    _mode = mode;
    // Comes before the window is built, because the window takes `getTouchManager()` as its lock.
    useOwnTouchManager();
    _layout = ui::load(CSB_FILE_NAME);
    if (!_layout)
        return;
    _layout.add<IconLongPressEventReceiver>(std::string());
    addChild(_layout);
    _fade = _layout["fade"];

    _frame = ui::buildScrollWindow(*this, {.layout = _layout,
                                           .frame = "//pq_ScrollFrame_XL",
                                           .title = messageText(MESSAGE_MISSIONS),
                                           .lock = getTouchManager()})
                 .frame;
    renew();
    _message = (_frame ? ui::Element(_frame->getJointNode()) : _layout).optional("pq_Text");

    _buttons.wire(_layout["//pq_YesButton/Button"], [this] { onButtonAction(BUTTON_YES); }, {.sound = SE_NONE});
    _buttons.wire(_layout["//pq_NoButton/Button"], [this] { onButtonAction(BUTTON_NO); }, {.sound = SE_NONE});
    if (auto* fade = _fade.as<Widget>())
        fade->setTouchEnabled(true);
    if (auto* panel = _layout.optional("//Panel").as<Widget>())
        panel->setTouchEnabled(false);

    onBackKey([this] { onButtonAction(BUTTON_NO); }, {.sound = SE_NONE});
}

void DialogPlayConfirmWithMission::renew()
{
    const StageInfo* stage = ConstData::getInstance()->getStageInfoFromStageID(_stageId);
    if (!stage)
        return;
    // Other modes get no mission list, and `_setNumbers` returns early for them too, so their
    // numbers stay as the layout has them.
    if (_mode == eGameMode::Normal || _mode == eGameMode::Live)
        StageMissionList::fill(_frame ? _frame->getJointNode() : _layout.get(), _layout, *stage,
                               StageMissionList::Icons::Added);
    _setNumbers();
}

void DialogPlayConfirmWithMission::_setNumbers()
{
    // Parts are looked up under the frame's joint node if the window was built, otherwise in the
    // layout itself.
    const ui::Element paper = _frame ? ui::Element(_frame->getJointNode()) : _layout;
    int32_t need = 0;
    int32_t have = 0;
    if (_mode == eGameMode::Normal) {
        const StageInfo* stage = ConstData::getInstance()->getStageInfoFromStageID(_stageId);
        need = stage ? stage->stamina : 0;
        have = AccountData::getInstance()->getStamina();
    } else if (_mode == eGameMode::Live) {
        paper["NeedNode/text_sutamina"].hide();
        paper["OwnNode/text_sutamina"].hide();
        // If the ticket picture is not loaded, the icon nodes are left untouched.
        if (spriteFrames().find(TICKET_ICON)) {
            paper["NeedNode/pq_IconNode"].show().add<Sprite>(TICKET_ICON);
            paper["OwnNode/pq_IconNode"].show().add<Sprite>(TICKET_ICON);
        }
        const LiveEventData* live = LiveEventData::getInstance();
        const LiveEventInfo* event = live ? live->getEventInfoFromStageID(_stageId) : nullptr;
        need = event ? event->tickets_num : 0;
        have = live ? live->userData.live_ticket : 0;
    } else {
        return;
    }
    paper["NeedNode/pq_Num"].setText(DialogPlayStageConfirm::formatNumber(need, true));
    // Only the owned amount is capped, at HAVE_LIMIT; the cost is shown in full.
    paper["OwnNode/pq_Num"].setText(DialogPlayStageConfirm::formatNumber(std::min(have, HAVE_LIMIT), true));
}

void DialogPlayConfirmWithMission::openDialog()
{
    if (!_layout || !_frame)
        return;
    // While the window opens, only the frame and the fade are visible; the callback below shows
    // the other children once the animation ends.
    for (Node* child : _layout->getChildren())
        child->setVisible(child == _frame->getRoot() || child == _fade.get());
    Panel* blocker = NodeUtils::createTouchLayout();
    // Order 100 puts the blocker above the layout, so that no button can be pressed during the
    // animation.
    addChild(blocker, 100);
    // Held weakly because the blocker may already be gone when the animation ends.
    const Weak<Panel> weakBlocker = blocker;
    _frame->playAnim([this, weakBlocker] {
        for (Node* child : _layout->getChildren())
            child->setVisible(true);
        if (weakBlocker)
            weakBlocker->removeFromParent();
    });
}

void DialogPlayConfirmWithMission::closeDialog(bool)
{
    runAction(act::removeSelf());
}

void DialogPlayConfirmWithMission::onButtonAction(eButton button)
{
    // A callback may remove this dialog; the reference keeps it alive until `closeDialog` has run.
    const Ref<DialogPlayConfirmWithMission> held = this;
    if (button == BUTTON_YES) {
        SoundUtils::playSe(SE_SYS_OK);
        if (_onDecided)
            _onDecided();
    } else {
        SoundUtils::playSe(SE_SYS_CANSEL);
        if (_onCanceled)
            _onCanceled();
    }
    closeDialog();
}
