// The glide from team to team: swipes, the arrows, the frame update, and the turn to the team that suits the enemy.

#include "parts/team/TeamSelectParts.h"

#include "base/app/GameApp.h"
#include "base/logic/GameLogic.h"
#include "data/account/AccountData.h"
#include "data/account/records/FriendData.h"
#include "data/account/records/UnitData.h"
#include "data/master/ConstData.h"
#include "data/master/records/SkillRecords.h"
#include "data/master/records/UnitRecords.h"
#include "parts/dancers/CharaSprite.h"
#include "shell/scene/CustomSceneManager.h"
#include "ui/Ui.h"
#include "ui/icons/chara/CharaTypeIcon.h"

#include <fmt/format.h>

using namespace engine;

// Moves between teams in two stages: a step changes _currentTeam and _focusPage at once and clears
// _idle, then update slides the scroll view until it stands on the focused page. On arrival _idle
// is set again and the pages are laid out for the current team. Arrows, swipes and the recommended
// turn share these steps, and _recommendScrolling keeps the first two out while the third runs.
// Teams wrap round at the ends, whereas the focused page stops at the first and last page.
void TeamSelectParts::_stepNext()
{
    _currentTeam = _currentTeam + 1 >= _teamCount ? 0 : _currentTeam + 1;
    if (_focusPage < PAGES - 1)
        ++_focusPage;
}

void TeamSelectParts::_stepPrev()
{
    // Going back from team 0 leads to the last one, so with three teams 0 becomes 2. There must be
    // at least one team.
    _currentTeam = _currentTeam == 0 ? _teamCount - 1 : _currentTeam - 1;
    if (_focusPage > 0)
        --_focusPage;
}

void TeamSelectParts::execTeamNextScroll()
{
    _beginScroll(true);
}

void TeamSelectParts::execTeamPrevScroll()
{
    _beginScroll(false);
}

void TeamSelectParts::_beginScroll(bool next)
{
    if (!_idle || _scrolling || _recommendScrolling) {
        // A refused turn still ends the press in the button group.
        _buttons.touchButtonEnd();
        return;
    }
    // The characters rest during the glide; updateScrollViewPos starts their effects again on
    // arrival.
    if (_compatibleDraw)
        setAllTeamNodeCharaCompatibleAnimationStartFramePause();
    next ? _stepNext() : _stepPrev();
    _onTeamStepped();
    // Clearing this makes update glide, and it blocks further turns until the page has arrived.
    _idle = false;
    SoundUtils::playSe(SE_SYS_KIRIKAE);
    if (scrollStartCallback)
        scrollStartCallback();
}

void TeamSelectParts::_onSwipe(TouchPhase phase)
{
    if (_recommendScrolling)
        return;
    switch (phase) {
    case TouchPhase::Began:
        // A touch during a glide must not move the origin, or the distance would be measured from
        // a page in motion.
        if (_idle)
            _swipeStart = _scrollOffset();
        return;
    case TouchPhase::Moved:
        // Movement that rounds to 0, such as 0.4 points, doesn't count as a scroll.
        if (std::round(std::abs(_scrollOffset() - _swipeStart)) >= 1) {
            _scrolling = true;
            if (_compatibleDraw)
                setAllTeamNodeCharaCompatibleAnimationStartFramePause();
        }
        return;
    case TouchPhase::Ended:
    case TouchPhase::Cancelled: {
        if (!_idle)
            return;
        // On a page 600 wide the swipe must exceed 200 points; exactly 200 turns nothing.
        const float third = _pageWidth() / 3;
        const float offset = _scrollOffset();
        const int32_t before = _currentTeam;
        if (_swipeStart - offset > third)
            _stepPrev();
        else if (offset - _swipeStart > third)
            _stepNext();
        // With a single team the step wraps to the same team, and nothing is reported.
        if (_currentTeam != before)
            _onTeamStepped();
        _scrolling = false;
        // Set even when no step was taken, so a short swipe glides back to its page.
        _idle = false;
        return;
    }
    }
}

void TeamSelectParts::update(float dt)
{
    if (!_idle)
        updateScrollViewPos(dt);

    _parameterTimer += dt;
    if (_parameterTimer > PARAMETER_CYCLE_SECONDS) {
        // Runs 0, 1, 2 and back to 0. From mode 4 it goes to (4 + 1) % 3 = 2, the skill.
        _parameterMode = (_parameterMode + 1) % 3;
        changeCharaInfoParameter(_parameterMode);
        _parameterTimer = 0;
    }

    // A negative timer means that no hold is being measured.
    if (_pressedSlot >= 0 && _holdTimer >= 0) {
        _holdTimer += dt;
        _holdScrollDistance = std::abs(_holdScrollDistance + _scrollOffset() - _holdScrollStart);
        if (_holdTimer >= LONG_PRESS_SECONDS && _holdScrollDistance < LONG_PRESS_SLACK) {
            // The slot is copied because the calls below clear the press, while the callback still
            // needs it.
            const int32_t slot = _pressedSlot;
            _resetChara(slot);
            _clearHold();
            _buttons.touchButtonEnd();
            if (unitLongPressCallback)
                unitLongPressCallback(_pages[_focusPage].unitIds[slot], slot);
            _pressedSlot = -1;
        }
    }

    for (stTeamOrgParts& page : _pages) {
        for (int32_t slot = 0; slot < stTeamOrgParts::SLOTS; ++slot) {
            if (page.effectiveIcons[slot])
                page.effectiveIcons[slot]->renew(dt);
            if (page.typeIcons[slot])
                page.typeIcons[slot]->update(dt);
        }
    }
}

void TeamSelectParts::updateScrollViewPos(float dt)
{
    if (!_scrollView)
        return;
    const float w = _pageWidth();
    float x = _scrollOffset();
    // The two halves cancel out, leaving the page's left edge: with a width of 600, page 1 lies at
    // 700 and page 2 at 1400.
    const float target = _focusPage * PAGE_GAP + _focusPage * w + w / 2 - w / 2;
    if (x != target) {
        const float step = GLIDE_SPEED * dt;
        // The clamp ends exactly on the target, which the comparison above depends on. At 60
        // frames a second a step is 40 points.
        x = x < target ? std::min(x + step, target) : std::max(x - step, target);
        _scrollView->setInnerPosition({-x, _scrollView->getInnerPosition().y});
        // Arrival is handled by a later update, once the offset read back equals the target.
        return;
    }
    _idle = true;
    setTeamPartsNodeReposition(_currentTeam);
    if (!_recommendScrolling) {
        if (_compatibleDraw)
            setAllTeamNodeCaclcCharaCompatibleAnimationAndStart();
        return;
    }
    if (_currentTeam == _recommendTarget) {
        _recommendScrolling = false;
        if (_compatibleDraw)
            setAllTeamNodeCaclcCharaCompatibleAnimationAndStart();
        if (recommendScrollEndCallback)
            recommendScrollEndCallback();
        return;
    }
    // The recommended turn goes one team at a time by index, without wrapping: from team 0 to team
    // 3 takes three glides.
    if (_currentTeam < _recommendTarget)
        _stepNext();
    else
        _stepPrev();
    _idle = false;
}

// Scores each team by the power of its units, weighted against every enemy attribute, and keeps
// the index of the best.
void TeamSelectParts::setRecommendTeamIndex(const std::vector<int32_t>& enemyAttributes)
{
    _recommendTeamIndex = 0;
    if (enemyAttributes.empty())
        return;
    AccountData& account = *AccountData::getInstance();
    const ConstData& constData = *ConstData::getInstance();
    int64_t best = 0;
    const std::vector<TeamData> teams = account.getTeams();
    for (int32_t team = 0; team < static_cast<int32_t>(teams.size()); ++team) {
        int64_t score = 0;
        for (int32_t slot = 0; slot < stTeamOrgParts::SLOTS; ++slot) {
            UnitData unit;
            const HelperUserData* helper = account.getSelectHelperUserDataPtr();
            const int32_t helperSlot = account.getSelectHelperUserOrderInTeam();
            // The helper replaces the team's own unit in its slot, but not in slot 0.
            if (helper && account.getSelectHelperTeamIndex() == team && helperSlot > 0 && helperSlot == slot) {
                unit = helper->unit;
            } else if (const UnitData* own = account.getUnitDataFromUBID(teams[team].unit_no[slot])) {
                unit = *own;
                // Works on the local copy, so the account's unit keeps its values.
                GameLogic::calcUnitData(&unit, false, true);
            } else {
                continue;
            }
            const UnitDataBase* master = constData.getUnitBase(unit.m_unit_id);
            if (!master)
                continue;
            for (const int32_t attribute : enemyAttributes) {
                const int32_t compatibility = GameLogic::getAttributeCompatibility(master->attribute, attribute);
                const double rate = compatibility == 1 ? 2.0 : compatibility == -1 ? 0.5 : 1.0;
                // Each enemy attribute adds its own share: power 1001 gives 2002 with the
                // advantage and 500 without it, as the fraction is cut off.
                score += static_cast<int64_t>(std::trunc(unit.getTotalPower() * rate));
            }
        }
        // Team 0 sets the first mark, and a tie keeps the lower index.
        if (team == 0 || score > best) {
            best = score;
            _recommendTeamIndex = team;
        }
    }
}

void TeamSelectParts::startRecommendScrollTeam()
{
    // When the team is already in view nothing starts, and recommendScrollEndCallback isn't
    // called.
    if (_recommendTeamIndex == _currentTeam)
        return;
    _recommendTarget = _recommendTeamIndex;
    _recommendScrolling = true;
    if (_compatibleDraw)
        setAllTeamNodeCharaCompatibleAnimationStartFramePause();
    // Only the first step is taken here; updateScrollViewPos takes the others as each glide ends.
    if (_currentTeam < _recommendTarget)
        _stepNext();
    else
        _stepPrev();
    _idle = false;
}
