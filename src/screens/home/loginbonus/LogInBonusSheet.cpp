/*
 * Shows ten days of a login bonus as a card and turns it to the next ten. setup binds the nodes,
 * and renew fills them from master data for a given first day, working out on the way where today
 * is and whether a turn is due. playSheetShiftAnimation starts the steps Out, In, Flash and Done,
 * which advance only while executeUpdate is called. playStampAnimation relies on the index left by
 * the latest renew, so it has to come before the turn replaces the card.
 */
#include "screens/home/loginbonus/LogInBonusSheet.h"

#include "base/text/FormatText.h"
#include "base/text/SystemMessage.h"
#include "data/master/ConstData.h"
#include "data/master/records/LoginBonusRecords.h"
#include "engine/layout/Timeline.h"
#include "engine/widgets/Text.h"
#include "screens/home/loginbonus/LogInBonusIcon.h"
#include "ui/nodes/LayoutCache.h"

#include <algorithm>

using namespace engine;

namespace {

constexpr int32_t MESSAGE_FEATURED_TITLE = 210000;

}  // namespace

// A null node leaves the sheet without slots and with no shift due, since renew is not reached.
// The icons are made without a reward because the closing renew fills them, with today still
// unstamped for playStampAnimation to stamp.
void LogInBonusSheet::setup(Node* node, int32_t group, int32_t detailGroup, int32_t day)
{
    _group = group;
    _detailGroup = detailGroup;
    _day = day;
    if (!node)
        return;
    _featuredTitle = node->tryFind<Text>(NODE_NAME_TEXT_FEATURE_TITLE);
    _featuredDay = node->tryFind<Text>(NODE_NAME_TEXT_FEATURE_DATE);
    _detail = node->tryFind<Text>(NODE_NAME_TEXT_DETAIL);
    _detailWindow = node->tryFind("//" + std::string(NODE_NAME_IMAGE_VIEW_DETAIL));
    _timeline = LayoutCache::getTimelineFromNode(node);

    // Counts from 1 because the node names do: pq_icon01 to pq_icon10. The day text may be null,
    // which renew checks.
    for (int32_t v = 1; v <= DAYS_PER_SHEET; ++v) {
        Node* slot = node->tryFind(formatText(NODE_NAME_NODE_ICON_FORMAT, v));
        if (!slot)
            continue;
        auto* dayText = node->tryFind<Text>(formatText(NODE_NAME_TEXT_DAY_FORMAT, v));
        LogInBonusIcon* icon = LogInBonusIcon::create();
        icon->setup(slot, nullptr, false);
        addChild(icon);
        _slots.emplace_back(icon, dayText);
    }
    _featured = LogInBonusIcon::create();
    _featured->setup(node->tryFind(NODE_NAME_NODE_FEATURE_ICON), nullptr, false);
    addChild(_featured);
    renew(sheetStartOf(day), false);
}

void LogInBonusSheet::renew(int32_t start, bool stampToday)
{
    const ConstData* data = ConstData::getInstance();
    const std::vector<const LoginBonusGroup*> days = data->getLoginBonusGroupListFromGroupId(_group);
    const auto last = static_cast<int32_t>(days.size());
    _start = start;
    // A turn is due when today ends a card and more days follow. In a group of 25 days, day 20
    // gives true and day 25 false; in a group of 20, day 20 gives false.
    _needShift = _day % DAYS_PER_SHEET == 0 && _day < last;
    _todayIndex = -1;

    const LoginBonusReward* featuredReward = nullptr;
    for (size_t n = 0; n < _slots.size(); ++n) {
        auto [icon, dayText] = _slots[n];
        const int32_t index = static_cast<int32_t>(n);
        const int32_t day = start + index;
        if (dayText) {
            dayText->setString(formatText("%d", day));
            dayText->setVisible(day <= last);
        }
        // Slots past the end of the group are hidden: with 25 days and start 21, those for days 26
        // to 30.
        icon->setIconVisible(day <= last);
        if (day > last)
            continue;
        const LoginBonusGroup* entry = findTargetDataByDay(days, day);
        const auto rewards = entry ? data->getLoginBonusRewardListFromRewardId(entry->reward_group)
                                   : std::vector<const LoginBonusReward*>();
        if (rewards.empty())
            continue;
        // The card leads up to its tenth slot, or to the group's last day if that comes sooner:
        // start 21 of 25 days features index 4, day 25.
        if (index == DAYS_PER_SHEET - 1 || day == last) {
            featuredReward = rewards.front();
            _featuredIndex = index;
        }
        if (day == _day)
            _todayIndex = index;
        // With today at day 13, days 11 and 12 are stamped, and 13 only with stampToday.
        icon->renew(rewards.front(), stampToday ? day <= _day : day < _day);
    }

    const int32_t featuredDay = start + std::max(0, _featuredIndex);
    if (_featuredDay)
        _featuredDay->setString(formatText("%d", featuredDay));
    if (_featuredTitle)
        _featuredTitle->setString(formatMessage(MESSAGE_FEATURED_TITLE, featuredDay));
    if (_featured)
        _featured->renew(featuredReward, false);

    // After a turn the new card's first day counts: day 20 with start 21 asks for day 21, while
    // with start 11 it asks for day 20.
    const LoginBonusDetail* detail = data->getLoginBonusDetailFromGroupIdAndDay(_detailGroup, std::max(start, _day));
    if (_detail) {
        _detail->setString(detail ? detail->detail : "");
        _detail->setVisible(detail != nullptr);
    }
    if (_detailWindow)
        _detailWindow->setVisible(detail != nullptr);
}

const LoginBonusGroup* LogInBonusSheet::findTargetDataByDay(const std::vector<const LoginBonusGroup*>& days,
                                                            int32_t day)
{
    const auto count = static_cast<int32_t>(days.size());
    // A day below 1 would make the index in the loop negative.
    if (count == 0 || day < 1)
        return nullptr;
    // Wraps round the whole list, so an unsorted list also works: day 3 of 5 entries tries indexes
    // 2, 3, 4, 0, 1.
    for (int32_t k = 0; k < count; ++k) {
        const LoginBonusGroup* entry = days[static_cast<size_t>((day - 1 + k) % count)];
        if (entry && entry->day == day)
            return entry;
    }
    return nullptr;
}

void LogInBonusSheet::executeUpdate(float dt)
{
    _steps.run(dt, [this](State state) { _runStep(state); });
}

void LogInBonusSheet::_runStep(State state)
{
    switch (state) {
    case State::Out:
        if (_timeline && _timeline->isPlaying())
            return;
        // The contents change only once the old card has finished moving out. For day 20 the new
        // start is 11 + 10 = 21.
        renew(sheetStartOf(_day) + DAYS_PER_SHEET, false);
        _steps.set(State::In);
        if (_timeline && _timeline->hasAnimation(ANIMATION_NAME_IN))
            _timeline->play(ANIMATION_NAME_IN);
        return;
    case State::In:
        if (!isFlashFrame())
            return;
        _steps.set(State::Flash);
        for (const auto& slot : _slots)
            slot.first->playFlashAnimation();
        if (_featured)
            _featured->playFlashAnimation();
        return;
    case State::Flash:
        // Today is not on the turned card, so renew has left _todayIndex at -1 and this step ends
        // the first time it runs.
        if (!isPlayingTargetIconAnimation())
            _steps.set(State::Done);
        return;
    case State::Idle:
    case State::Done: return;
    }
}

// A missing or stopped timeline counts as having reached the frame; otherwise the In step could
// wait forever.
bool LogInBonusSheet::isFlashFrame() const
{
    return !_timeline || !_timeline->isPlaying() || _timeline->getCurrentFrame() > FLASH_FRAME;
}

bool LogInBonusSheet::isPlayingTargetIconAnimation() const
{
    const LogInBonusIcon* today = _todayIndex >= 0 ? getIcon(static_cast<size_t>(_todayIndex)) : nullptr;
    return today && today->isPlayingAnimation();
}

void LogInBonusSheet::playSheetShiftAnimation()
{
    _steps.set(State::Out);
    if (_timeline && _timeline->hasAnimation(ANIMATION_NAME_OUT))
        _timeline->play(ANIMATION_NAME_OUT);
}

// When today is the featured day, as day 20 at index 9 is, the large featured icon is stamped
// along with the slot.
void LogInBonusSheet::playStampAnimation()
{
    if (_todayIndex < 0)
        return;
    if (LogInBonusIcon* today = getIcon(static_cast<size_t>(_todayIndex)))
        today->playStampAnimation();
    if (_todayIndex == _featuredIndex && _featured)
        _featured->playStampAnimation();
}

// Works from any step, because the start comes from _day and not from the card on show. With a
// turn due the next card appears without stamps; otherwise today's card appears with today
// stamped.
void LogInBonusSheet::skip()
{
    renew(sheetStartOf(_day) + (_needShift ? DAYS_PER_SHEET : 0), true);
    if (_timeline && _timeline->hasAnimation(ANIMATION_NAME_STOP))
        _timeline->play(ANIMATION_NAME_STOP);
    _steps.set(State::Done);
}
