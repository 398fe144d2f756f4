/*
 * Plays a day's login bonus as a chain of steps: the title, the stamp, a shift of the sheet if one
 * is needed, then a wait for a tap. Setup builds the parts and collects the rewards, and the frame
 * update moves the steps on by polling the animations. A tap or the back key during the chain
 * skips to its end, and one after it opens the reward dialog. When that closes, this dialog closes
 * too and runs the stored callback.
 */
#include "screens/home/loginbonus/DialogLogInBonus.h"

#include "base/sound/SoundUtils.h"
#include "base/text/SystemMessage.h"
#include "data/master/ConstData.h"
#include "data/master/records/LoginBonusRecords.h"
#include "engine/actions/Actions.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Panel.h"
#include "parts/rewards/DialogReceiveRewards.h"
#include "screens/home/loginbonus/LogInBonusSheet.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/nodes/LayoutCache.h"
#include "ui/nodes/NodeUtils.h"

using namespace engine;

namespace {

constexpr int32_t CACHE_PRIORITY = 1234;
constexpr float TITLE_DELAY = 0.5f;
constexpr float SHIFT_PAUSE = 1.0f;
constexpr float BUTTON_ZOOM = 0.03f;
constexpr const char* NO_BANNER = "-1";
constexpr int32_t MESSAGE_REWARDS_TITLE = 210001;
constexpr int32_t MESSAGE_REWARDS_TEXT_1 = 210002;
constexpr int32_t MESSAGE_REWARDS_TEXT_2 = 210003;

}  // namespace

DialogLogInBonus* DialogLogInBonus::create()
{
    return engine::create<DialogLogInBonus>();
}

bool DialogLogInBonus::init()
{
    return DialogBase::init();
}

// Meant to run once per dialog, since the rewards are appended to `_rewards` without clearing it.
// Without a record nothing is built and no update is scheduled.
void DialogLogInBonus::setup(const LoginBonus* record, int32_t day)
{
    if (!record)
        return closeDialog(false);

    _layout = LayoutCache::createNodeAndTimeline(CSB_FILE_NAME, CACHE_PRIORITY);
    if (_layout)
        addChild(_layout);
    ui::Element layout(_layout);

    _banner = _layout ? _layout->tryFind<Sprite>("//" + std::string(NODE_NAME_SPRITE_BANNER)) : nullptr;
    if (_banner) {
        const std::string& file = record->banner_filename;
        // The picture is loaded only when the record names one, and a failed load hides the banner
        // as well.
        _banner->setVisible(!file.empty() && file != NO_BANNER && _banner->setPicture(file));
    }
    if (_layout) {
        _titleTimeline = LayoutCache::getTimelineFromNode(_layout->tryFind(NODE_NAME_NODE_TITLE_TEXT));
        _tapTimeline = LayoutCache::getTimelineFromNode(_layout->tryFind(NODE_NAME_NODE_TAP_SCREEN));
    }

    _sheet = LogInBonusSheet::create();
    _sheet->setup(_layout ? _layout->tryFind(NODE_NAME_NODE_SHEET) : nullptr, record->m_login_bonus_group,
                  record->detail_group_id, day);
    addChild(_sheet);

    const ConstData* data = ConstData::getInstance();
    // The group holds entries for several days. Every entry of the given day adds its rewards, and
    // a day without an entry leaves the list empty.
    for (const LoginBonusGroup* entry : data->getLoginBonusGroupListFromGroupId(record->m_login_bonus_group)) {
        if (entry->day != day)
            continue;
        for (const LoginBonusReward* reward : data->getLoginBonusRewardListFromRewardId(entry->reward_group))
            _rewards.push_back({"", reward->type, reward->value, reward->num});
    }

    Panel* touch = NodeUtils::createTouchLayout();
    touch->setOnTouch([this](TouchPhase phase) {
        if (phase == TouchPhase::Ended)
            onTap();
    });
    addChild(touch);
    onBackKey([this] { onTap(); }, {.sound = SE_NONE});
    scheduleUpdate();
}

void DialogLogInBonus::setupButton(const std::string& name, std::function<void()> action)
{
    auto* button = _layout ? _layout->tryFind<Widget>("//" + name) : nullptr;
    if (!button)
        return;
    button->setOnTouch([this, action = std::move(action)](Widget* sender, TouchPhase phase) {
        switch (phase) {
        case TouchPhase::Began: return touchButtonBegan(sender);
        case TouchPhase::Moved: return;
        case TouchPhase::Cancelled: return touchButtonEnd();
        case TouchPhase::Ended: {
            // The held state is read before the press is ended, and the action runs last, so the
            // press is already settled if the action closes the dialog.
            const bool held = getTouchAction();
            touchButtonEnd();
            if (held && action)
                action();
            return;
        }
        }
    });
    // Other widgets still react to touches but get no press zoom.
    if (auto* pressable = dynamic_cast<Button*>(button)) {
        pressable->setPressZoomEnabled(true);
        pressable->setZoomScale(BUTTON_ZOOM);
    }
    _buttons.add(button);
}

void DialogLogInBonus::update(float dt)
{
    // The sheet advances first, so the step below judges its animations as they stand in this
    // frame.
    if (_sheet)
        _sheet->executeUpdate(dt);
    _steps.run(dt, [this](State state) { _runStep(state); });
}

// The stamp, pause and shift steps use the sheet without a null check because the title step does
// not move on without one. Skip can be entered from any step before the end, so it checks for
// itself.
void DialogLogInBonus::_runStep(State state)
{
    switch (state) {
    case State::Wait:
        if (_steps.time() <= TITLE_DELAY)
            return;
        _steps.set(State::Title);
        if (_titleTimeline)
            _titleTimeline->play(ANIMATION_TITLE_TEXT);
        return;
    case State::Title:
        // A missing title timeline counts as one that has finished, so the stamp follows at once.
        if ((_titleTimeline && _titleTimeline->isPlaying()) || !_sheet)
            return;
        _steps.set(State::Stamp);
        _sheet->playStampAnimation();
        SoundUtils::playSe(SE_SYS_RES_TRES);
        return;
    case State::Stamp:
        if (_sheet->isPlayingTargetIconAnimation())
            return;
        if (!_sheet->isNeedSheetShift())
            return setStateFinish();
        return _steps.set(State::Pause);
    case State::Pause:
        if (_steps.time() < SHIFT_PAUSE)
            return;
        _steps.set(State::Shift);
        _sheet->playSheetShiftAnimation();
        return;
    case State::Shift:
        if (!_sheet->isPlayingSheetShiftAnimation())
            setStateFinish();
        return;
    case State::Skip:
        if (_sheet)
            _sheet->skip();
        if (_titleTimeline && _titleTimeline->hasAnimation(ANIMATION_TITLE_TEXT)) {
            // Starts the title animation and holds it one frame before its end, so an end of 60
            // would hold frame 59. This shows the finished title even if the tap came before it
            // had started.
            _titleTimeline->play(ANIMATION_TITLE_TEXT);
            _titleTimeline->pauseAt(_titleTimeline->getAnimation(ANIMATION_TITLE_TEXT).end - 1);
        }
        return setStateFinish();
    case State::Finished:
    case State::Rewards: return;
    }
}

void DialogLogInBonus::setStateFinish()
{
    _steps.set(State::Finished);
    if (_tapTimeline)
        _tapTimeline->playFrom(0, true);
}

// A tap during the chain only requests the skip, which the next update carries out. Opening the
// rewards therefore takes a further tap after that.
void DialogLogInBonus::onTap()
{
    switch (_steps.state()) {
    case State::Finished: openRewardDialog(); break;
    case State::Rewards:
        if (_rewardDialog)
            _rewardDialog->closeSomething();
        break;
    default: _steps.set(State::Skip); break;
    }
}

void DialogLogInBonus::openRewardDialog()
{
    // The state changes first, so later taps go to the reward dialog instead of opening a second
    // one.
    _steps.set(State::Rewards);
    _rewardDialog = ui::addDialog<DialogReceiveRewards>(this, getTouchManager());
    _rewardDialog->setArgWithText(DialogReceiveRewards::MODE_PLAIN, _rewards, messageText(MESSAGE_REWARDS_TITLE),
                                  messageText(MESSAGE_REWARDS_TEXT_1), messageText(MESSAGE_REWARDS_TEXT_2), nullptr);
    _rewardDialog->closedFunc = [this] { _afterRewardDialog(); };
    _rewardDialog->openDialog();
    SoundUtils::playSe(SE_SYS_POPUP);
    SoundUtils::playSe(SE_SYS_OK);
    // Only the layout is hidden. The reward dialog is attached to this dialog, so hiding the whole
    // dialog would hide it too.
    if (_layout)
        _layout->setVisible(false);
}

void DialogLogInBonus::_afterRewardDialog()
{
    // Closing removes this dialog from its parent, which may drop the last other reference.
    // Holding one here keeps `_afterRewards` valid until the callback returns.
    const Ref<DialogLogInBonus> held = this;
    SoundUtils::playSe(SE_SYS_OK);
    closeDialog(false);
    if (_afterRewards)
        _afterRewards();
}

void DialogLogInBonus::closeDialog(bool)
{
    // Stops the steps even when the removal below is not started. `_removing` makes a repeated
    // call harmless, so the removal is queued only once.
    unscheduleUpdate();
    if (!getParent() || _removing)
        return;
    _removing = true;
    runAction(act::removeSelf());
}
