/*
 * Runs team pages in which a borrowed helper can take one slot of each team. _helpers holds one
 * choice per team index, and getTargetUnitData asks it before the account's own team, so a helper
 * covers the unit in its slot without changing the saved team. _onSlotTouch and update share the
 * press state: the touch events give position and phase, update gives the time, and together they
 * tell a tap, a long press and a helper drag apart. A _pressedSlot of -1 means that no press is
 * being followed. Results leave through callbacks.
 */
#include "parts/team/FriendSelectTeamParts.h"

#include "data/account/AccountData.h"
#include "data/account/records/FriendData.h"
#include "engine/layout/Timeline.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Widget.h"
#include "parts/dancers/CharaSprite.h"
#include "ui/Ui.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {

/// The automatic cycle alternates the level and the power only.
constexpr int32_t AUTO_CYCLE_MODES = 2;

}  // namespace

bool FriendSelectTeamParts::initSetup(Node* root, int32_t teamIndex)
{
    if (!root)
        return false;
    // The pages live in the window's frame; without it, or without their scroll view there, nothing is built.
    Node* frame = root->tryFind(FRAME_PATH);
    if (!frame || !frame->tryFind("//pq_OrganizationScrollView"))
        return false;
    Node* pager = frame->tryFind("//pq_TeamInOrganization");
    if (!pager)
        pager = frame;
    // One empty choice per team, dropping any made before. The size is also the limit that the
    // team index checks here test against, so it has to match the account's teams.
    _helpers.assign(AccountData::getInstance()->getTeams().size(), {});
    _pageY = PAGE_Y;
    // The helper window follows the pages to the fraction.
    _wholeOffsets = false;
    // Its slots carry no role badges: the helper's tag stands where one would be.
    _hasTypeIcons = false;
    _marksEmptyHelperSlot = true;
    _refillsSkillOnUpdate = false;
    _lockedInOrganization = false;
    _hasRequiredLevel = false;
    // The flags above are set before this call so that the base class finds them while it builds
    // the pages.
    if (!TeamSelectParts::initSetup(pager, teamIndex))
        return false;
    for (const stTeamOrgParts& page : _pages) {
        if (page.pageTimeline)
            page.pageTimeline->play("animation_00", true);
        if (auto* button = page.pageNode ? page.pageNode->tryFind<Widget>("//pq_ParameterButton") : nullptr)
            button->setSwallowTouches(false);
    }
    // The arrows beat while the window is open.
    for (const char* arrow : {"pq_BackButton", "pq_NextButton"}) {
        Node* node = pager->tryFind(arrow);
        if (Timeline* timeline = node ? LayoutCache::getTimelineFromNode(node) : nullptr)
            timeline->play("rhythm", true);
    }
    return true;
}

void FriendSelectTeamParts::setEmableCharaCompatibleDraw(bool on, int32_t enemyAttribute)
{
    TeamSelectParts::setEmableCharaCompatibleDraw(on, enemyAttribute);
}

// Gives the unit shown in a slot, or null for an empty slot or an index out of range. A helper's
// unit is returned as a pointer into the helper record, so it is valid only as long as that
// record.
const UnitData* FriendSelectTeamParts::getTargetUnitData(int32_t teamIndex, int32_t slot) const
{
    if (isHelper(teamIndex, slot)) {
        const HelperUserData* helper = _helpers[static_cast<size_t>(teamIndex)].helper;
        return helper->m_unit_id != 0 ? &helper->unit : nullptr;
    }
    const std::vector<TeamData>& teams = AccountData::getInstance()->getTeams();
    if (teamIndex < 0 || teamIndex >= static_cast<int32_t>(teams.size()) || slot < 0 || slot >= stTeamOrgParts::SLOTS)
        return nullptr;
    const int32_t unitId = teams[static_cast<size_t>(teamIndex)].unit_no[static_cast<size_t>(slot)];
    // Unit numbers below 1 mark an empty slot.
    return unitId >= 1 ? AccountData::getInstance()->getUnitDataFromUBID(unitId) : nullptr;
}

bool FriendSelectTeamParts::isHelper(int32_t teamIndex, int32_t slot) const
{
    if (teamIndex < 0 || teamIndex >= static_cast<int32_t>(_helpers.size()))
        return false;
    const stHelperSelectData& choice = _helpers[static_cast<size_t>(teamIndex)];
    return choice.helper && choice.slot == slot;
}

// Redraws the focused page from the current team. _focusPage picks the page and _currentTeam the
// team's data; the two are separate indexes and must not be swapped. teamChangedCallback comes
// last, so its listener finds the slots already updated.
void FriendSelectTeamParts::refreshTeamUI()
{
    if (_focusPage >= 0 && _focusPage < static_cast<int32_t>(_pages.size())) {
        for (CharaSprite* chara : _pages[static_cast<size_t>(_focusPage)].charas) {
            if (chara)
                chara->setVisible(true);
        }
    }
    setTeamPartsUnit(_focusPage, _currentTeam);
    updateCharaInfoParameter();
    setAllTeamNodeCaclcCharaCompatibleAnimationAndStart();
    if (teamChangedCallback)
        teamChangedCallback();
}

// Replaces the current team's choice, so a team has at most one helper. A slot out of range, such
// as -1, takes the helper out. Only the pointer is stored, so the record must outlive the choice.
void FriendSelectTeamParts::setHelperToCurrentTeam(int32_t slot, int32_t helperIndex, const HelperUserData* helper)
{
    if (_currentTeam >= 0 && _currentTeam < static_cast<int32_t>(_helpers.size())) {
        const bool valid = slot >= 0 && slot < stTeamOrgParts::SLOTS;
        _helpers[static_cast<size_t>(_currentTeam)] =
            valid ? stHelperSelectData{helperIndex, slot, helper} : stHelperSelectData{};
    }
    refreshTeamUI();
}

// Empties the choices but keeps one per team. Nothing is redrawn here; the pages change with the
// next refreshTeamUI.
void FriendSelectTeamParts::resetHelperInfo()
{
    std::ranges::fill(_helpers, stHelperSelectData{});
}

// Lists the helpers in team order, leaving out teams without one, so a position in the result is
// not a team index: with helpers in teams 0 and 2, the second entry belongs to team 2.
std::vector<int32_t> FriendSelectTeamParts::getInteamHelperIndexes() const
{
    std::vector<int32_t> indexes;
    for (const stHelperSelectData& choice : _helpers) {
        if (choice.hasHelper())
            indexes.push_back(choice.helperIndex);
    }
    return indexes;
}

// Gives -1 for a team out of range; otherwise whatever the choice holds, even when it has no
// helper.
int32_t FriendSelectTeamParts::getHelperIndexByTeamIndex(int32_t teamIndex) const
{
    if (teamIndex < 0 || teamIndex >= static_cast<int32_t>(_helpers.size()))
        return -1;
    return _helpers[static_cast<size_t>(teamIndex)].helperIndex;
}

int32_t FriendSelectTeamParts::getHelperSlotInTeam(int32_t teamIndex) const
{
    if (teamIndex < 0 || teamIndex >= static_cast<int32_t>(_helpers.size()))
        return -1;
    return _helpers[static_cast<size_t>(teamIndex)].slot;
}

const HelperUserData* FriendSelectTeamParts::getHelperUserDataByTeamIndex(int32_t teamIndex) const
{
    if (teamIndex < 0 || teamIndex >= static_cast<int32_t>(_helpers.size()))
        return nullptr;
    return _helpers[static_cast<size_t>(teamIndex)].helper;
}

void FriendSelectTeamParts::execCB_TeamIndexChanged()
{
    if (teamIndexChangedCallback)
        teamIndexChangedCallback();
}

void FriendSelectTeamParts::execCB_HelperSwipeEnd(Vec2 position, int32_t slot)
{
    if (helperSwipeEndCallback)
        helperSwipeEndCallback(position, slot);
}

// Only this entry respects _updateEnabled; a direct call of update runs regardless.
void FriendSelectTeamParts::updateParts(float dt)
{
    if (_updateEnabled)
        update(dt);
}

void FriendSelectTeamParts::update(float dt)
{
    if (!_idle)
        updateScrollViewPos(dt);

    _parameterTimer += dt;
    if (_parameterTimer > PARAMETER_CYCLE_SECONDS && !_compatibleDraw) {
        // Wraps into the automatic modes from any start: 0 goes to 1, 1 to 0, and a mode of 3 to
        // 0. While _compatibleDraw is set the timer counts on but the mode stays.
        _parameterMode = (_parameterMode + 1) % AUTO_CYCLE_MODES;
        changeCharaInfoParameter(_parameterMode);
        _parameterTimer = 0;
    }

    if (_pressedSlot >= 0 && _holdTimer >= 0) {
        _holdTimer += dt;
        if (_holdTimer >= LONG_PRESS_SECONDS && _holdScrollDistance < LONG_PRESS_SLACK && !_helperSwiping) {
            // The slot is copied and the press cleared before the callback runs. When the finger
            // lifts later, _onSlotTouch finds no pressed slot and reports neither a tap nor the
            // end of a swipe.
            const int32_t slot = _pressedSlot;
            _clearHold();
            _buttons.touchButtonEnd();
            _pressedSlot = -1;
            if (unitLongPressCallback)
                unitLongPressCallback(slot);
            // A press on the helper's slot had switched scrolling off.
            if (_scrollView)
                _scrollView->setTouchEnabled(true);
        }
    }

    for (stTeamOrgParts& page : _pages) {
        for (int32_t slot = 0; slot < stTeamOrgParts::SLOTS; ++slot) {
            if (page.effectiveIcons[slot] && page.effectiveIcons[slot]->isVisible())
                page.effectiveIcons[slot]->renew(dt);
        }
    }
}

// Depends on _pressedSlot, so it has to be asked before _endSlotTouch clears that.
bool FriendSelectTeamParts::_isPressedHelperSlot() const
{
    if (_currentTeam < 0 || _currentTeam >= static_cast<int32_t>(_helpers.size()))
        return false;
    const stHelperSelectData& choice = _helpers[static_cast<size_t>(_currentTeam)];
    return choice.hasHelper() && _pressedSlot >= 0 && choice.slot == _pressedSlot;
}

void FriendSelectTeamParts::_onSlotTouch(Widget* button, TouchPhase phase)
{
    switch (phase) {
    case TouchPhase::Began: {
        _onSwipe(phase);
        // A press is followed only while the pages rest and no other slot is held.
        if (!_idle || _scrolling || _pressedSlot >= 0)
            return;
        _buttons.touchButtonBegan(button);
        const stTeamOrgParts& page = _pages[static_cast<size_t>(_focusPage)];
        // The slot is the position of the button's parent among the page's panels: the third panel
        // gives slot 2.
        const auto found = std::ranges::find(page.panels, button->getParent());
        if (found == page.panels.end())
            return;
        const auto slot = static_cast<int32_t>(found - page.panels.begin());
        // An empty slot never becomes the pressed one, so it gives no tap, long press or drag.
        if (!getTargetUnitData(_currentTeam, slot))
            return;
        _pressedSlot = slot;
        _holdTimer = 0;
        _holdScrollDistance = 0;
        _holdScrollStart = _scrollView ? _scrollView->getInnerPosition().x : 0;
        _helperSwiping = false;
        _touchBegan = _lastMove = button->getTouchBeganPosition();
        // The helper is dragged, not the pages.
        if (_isPressedHelperSlot() && _scrollView)
            _scrollView->setTouchEnabled(false);
        return;
    }
    case TouchPhase::Moved: {
        _onSwipe(phase);
        _lastMove = button->getTouchMovePosition();
        if (_holdTimer >= 0 && _pressedSlot >= 0) {
            const float offset = _scrollView ? _scrollView->getInnerPosition().x : 0;
            // Signed, so that the pages moved to and fro add up to what they really moved.
            float change = offset - _holdScrollStart;
            if (change > _pageWidth())
                change -= _pageWidth();
            _holdScrollDistance += change;
            _holdScrollStart = offset;
            if (!_helperSwiping && _holdTimer < LONG_PRESS_SECONDS &&
                _lastMove.distance(_touchBegan) >= HELPER_DRAG_DISTANCE) {
                // Stays set until the touch ends, so the start is reported once per press. It also
                // keeps update from treating the press as a long one.
                _helperSwiping = true;
                if (helperSwipeStartCallback)
                    helperSwipeStartCallback(getHelperUserDataOfCurrentFocusTeam(), getHelperIndexOfCurrentFocusTeam());
            }
        }
        if (_helperSwiping && _isPressedHelperSlot()) {
            if (helperSwipeMoveCallback)
                helperSwipeMoveCallback(_lastMove);
            // The slot's panel stays hidden during the drag; _endSlotTouch shows it again.
            if (Node* panel = _pages[static_cast<size_t>(_focusPage)].panels[static_cast<size_t>(_pressedSlot)])
                panel->setVisible(false);
        }
        return;
    }
    case TouchPhase::Ended: {
        const Vec2 end = button->getTouchEndPosition();
        // A tap needs resting pages, a filled slot, little movement and a short hold. On the
        // helper's slot, whatever fails this test is reported as the end of a swipe.
        const bool tapped = _idle && !_scrolling && _pressedSlot >= 0 && end.distance(_touchBegan) < TAP_SLACK &&
                            _holdTimer < LONG_PRESS_SECONDS;
        if (tapped && unitTapCallback)
            unitTapCallback(_pressedSlot);
        if (!tapped && _isPressedHelperSlot())
            execCB_HelperSwipeEnd(end, _helpers[static_cast<size_t>(_currentTeam)].slot);
        break;
    }
    case TouchPhase::Cancelled:
        if (_isPressedHelperSlot()) {
            execCB_HelperSwipeEnd(button->getTouchEndPosition(), _helpers[static_cast<size_t>(_currentTeam)].slot);
            // Redraws the slots after the cancelled drag has been reported to the listener.
            refreshTeamUI();
            if (_compatibleDraw)
                setAllTeamNodeCaclcCharaCompatibleAnimationAndStart();
        }
        break;
    }
    // Reached by Ended and Cancelled only; Began and Moved have returned, since their press goes
    // on.
    _endSlotTouch();
    _onSwipe(phase);
}

void FriendSelectTeamParts::_endSlotTouch()
{
    // Has to come before _pressedSlot is reset, as that is the only record of which panel a drag
    // has hidden.
    if (_pressedSlot >= 0 && _focusPage >= 0 && _focusPage < static_cast<int32_t>(_pages.size())) {
        if (Node* panel = _pages[static_cast<size_t>(_focusPage)].panels[static_cast<size_t>(_pressedSlot)])
            panel->setVisible(true);
    }
    if (_scrollView)
        _scrollView->setTouchEnabled(true);
    _pressedSlot = -1;
    _helperSwiping = false;
    _clearHold();
    _buttons.touchButtonEnd();
}
