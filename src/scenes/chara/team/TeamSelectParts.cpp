/*
 * Drives a team picker that pages sideways through the account's teams with three reusable page
 * nodes: the current team in the middle and its neighbours on either side. A swipe, an arrow or a
 * jump to the recommended team changes _currentTeam and _focusPage at once and clears _idle. After
 * that, update glides the scroll view to the focused page, and on arrival the pages are refilled
 * around the new team and the view is put back on the middle page. initSetup has to come first, as
 * it builds the pages, hooks up the touches and schedules update. Panels, icons and compatibility
 * animations get their units through getTargetUnitData, which puts the chosen helper in place of
 * the stored unit.
 */
#include "scenes/chara/team/TeamSelectParts.h"

#include "battle/scene/chara/CharaSprite.h"
#include "data/account/AccountData.h"
#include "data/account/records/FriendData.h"
#include "data/account/records/UnitData.h"
#include "data/master/ConstData.h"
#include "data/master/records/SkillRecords.h"
#include "data/master/records/UnitRecords.h"
#include "shell/app/GameApp.h"
#include "shell/logic/GameLogic.h"
#include "shell/scene/CustomSceneManager.h"
#include "ui/Ui.h"
#include "ui/icons/chara/CharaTypeIcon.h"

#include <fmt/format.h>

using namespace engine;

namespace {

// Rest position of a sprite inside its panel. Drags and jumps move the sprite away from it, and
// _resetChara and the compatibility code bring it back here.
const Vec2 CHARA_POSITION(0, 55);
constexpr float CHARA_SCALE = 1.9f;
constexpr float PRESSED_SCALE = 1.3f;
constexpr float COMPATIBLE_SPEED = 0.5f;
// The destructor unschedules by this key, so it must stay the same one that initUpdateRoutine
// schedules with.
constexpr const char* UPDATE_KEY = "update_scheduleKey";
constexpr const char* FEELDOWN_SPRITE = "Node/pq_feeldown_ef";
constexpr const char* FEELDOWN_PICTURE = "stage/parts/05_statusicon_01.png";
constexpr size_t SKILL_NAME_WHOLE = 5;
constexpr size_t SKILL_NAME_CUT = 4;
constexpr int32_t MESSAGE_NO_SKILL = 50302;

/// The first `count` code points of a UTF-8 text, or all of it when it is no longer.
std::string firstCodePoints(const std::string& text, size_t count, size_t& total)
{
    // Counts the code points of the whole text, not just of the part kept, so callers can tell
    // from total whether anything was cut off.
    total = 0;
    size_t cut = text.size();
    for (size_t i = 0; i < text.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character, so they are not counted and a cut
        // cannot fall in the middle of one.
        if ((static_cast<uint8_t>(text[i]) & 0xc0) == 0x80)
            continue;
        // Notes the byte where the first surplus code point starts. With six letters of three
        // bytes each and a count of 4, cut becomes 12 and total ends at 6, so the first 12 bytes
        // are returned.
        if (total == count)
            cut = i;
        ++total;
    }
    return text.substr(0, total > count ? cut : text.size());
}

// Keeps a name of up to five code points whole and cuts a longer one to four plus an ellipsis, so
// the result has at most five characters: five letters stay as they are, six become four and the
// ellipsis.
std::string shortSkillName(const std::string& name)
{
    size_t total = 0;
    firstCodePoints(name, SKILL_NAME_WHOLE, total);
    if (total <= SKILL_NAME_WHOLE)
        return name;
    return firstCodePoints(name, SKILL_NAME_CUT, total) + "…";
}

// Passes a null node on as a null result, so lookups can be chained on layouts that lack a panel
// or a child.
Node* findIn(Node* node, std::string_view path)
{
    return node ? node->tryFind(path) : nullptr;
}

void setVisible(Node* node, bool visible)
{
    if (node)
        node->setVisible(visible);
}

}  // namespace

TeamSelectParts::TeamSelectParts() = default;

TeamSelectParts::~TeamSelectParts()
{
    // The scheduled lambda holds this, so it must be gone from the root before the object is.
    // _root is null if initSetup was not run or was refused.
    if (_root)
        _root->unschedule(UPDATE_KEY);
}

// The lock is kept twice: _buttons uses it for the picker's own widgets, while the touch methods
// at the end of the class pass calls from outside on to _lock. Those methods accept a null lock
// and then do nothing or report no touch.
void TeamSelectParts::setTouchManager(TouchManager* lock)
{
    _lock = lock;
    _buttons.setTouchManager(lock);
}

// Returns false without building anything when root is null. The order of the steps matters: pages
// are added to the scroll view, so that is looked up first, and the parameter buttons live on the
// pages, so initSetupButton follows initTeamParts.
bool TeamSelectParts::initSetup(Node* root, int32_t teamIndex)
{
    if (!root)
        return false;
    _root = root;
    initScrollView();
    initTeamParts();
    initSetupButton();
    // initTeamParts sets _currentTeam to 0, so the requested team can be stored only after it has
    // run.
    _currentTeam = teamIndex;
    setTeamPartsNodeReposition(teamIndex);
    changeCharaInfoParameter(_parameterMode);
    initUpdateRoutine();
    // Hides the advantage and disadvantage effects of the fresh layouts and puts the sprites in
    // their waiting pose until a caller switches the compatibility display on.
    setEmableCharaCompatibleDraw(false, 0);
    return true;
}

void TeamSelectParts::initScrollView()
{
    _scrollView = _root->tryFind<ScrollView>("pq_OrganizationScrollView");
    if (!_scrollView)
        return;
    _scrollView->setDirection(ScrollView::Direction::Horizontal);
    _scrollView->setBarEnabled(false);
    // updateScrollViewPos moves the view by itself once a touch ends. Bounce or inertia would move
    // it at the same time and disturb the glide to the page.
    _scrollView->setBounceEnabled(false);
    _scrollView->setInertiaEnabled(false);
    _scrollView->setTouchEnabled(true);
    _scrollView->setSwallowTouches(false);
    // In the organization scene the view does not follow the finger, which overrides the setting
    // above. The arrows still change the team there, because they set the scroll position from
    // code.
    if (GameApp::getSceneManager() && GameApp::getSceneManager()->getCurrentSceneID() == SCENE_CHARA_ORGANIZATION)
        _scrollView->setTouchEnabled(false);
    _scrollView->setOnTouch([this](TouchPhase phase) { _onSwipe(phase); });
}

void TeamSelectParts::initTeamParts()
{
    // The number of teams is read once here. Wrapping and range checks use this stored count, not
    // the current length of the account's list.
    _teamCount = static_cast<int32_t>(AccountData::getInstance()->getTeams().size());
    _currentTeam = 0;
    // Every page starts out with empty entries, and a page or panel that fails to load keeps them.
    // That is why later code tests the pointers before using them.
    _pages.assign(PAGES, {});
    for (stTeamOrgParts& page : _pages) {
        page.pageNode = LayoutCache::createNode(PAGE_CSB);
        if (!page.pageNode)
            continue;
        if (_scrollView)
            _scrollView->addChild(page.pageNode);
        for (int32_t slot = 0; slot < stTeamOrgParts::SLOTS; ++slot) {
            Node* panel = page.pageNode->tryFind(fmt::format("charapanel_{:02}", slot));
            page.panels[slot] = panel;
            if (!panel)
                continue;
            if (slot == 0)
                page.pageTimeline = LayoutCache::getTimelineFromNode(panel);
            CharaSprite* chara = CharaSprite::create();
            chara->setScale(CHARA_SCALE);
            chara->setPosition(CHARA_POSITION);
            if (Node* holder = panel->tryFind("pq_CharaNode"))
                holder->addChild(chara);
            page.charas[slot] = chara;
            Node* parameters = panel->tryFind("pq_ParameterNode");
            // These four vectors grow together, one entry for each panel found, and
            // setAllTeamNodeCaclcCharaCompatibleAnimationAndStart reads them by slot. A new entry
            // must therefore go into all four, in slot order.
            page.advantageNodes.push_back(findIn(parameters, "Attribute_PowerNode/effect"));
            page.disadvantageNodes.push_back(findIn(parameters, "Attribute_PowerNode/effect2"));
            page.advantageTimelines.emplace_back(LayoutCache::getTimelineFromNode(page.advantageNodes.back()));
            page.disadvantageTimelines.emplace_back(LayoutCache::getTimelineFromNode(page.disadvantageNodes.back()));
            if (auto* button = panel->tryFind<Widget>("CharaInfo_Button")) {
                // Lets the touch reach the scroll view below as well, so that a swipe can begin on
                // top of a character.
                button->setSwallowTouches(false);
                button->setOnTouch([this](Widget* pressed, TouchPhase phase) { _onSlotTouch(pressed, phase); });
                _buttons.add(button);
            }
            auto* special = panel->tryFind<Sprite>("pq_SpecialIcon");
            page.effectiveIcons[slot] = EffectiveIcon::create();
            page.effectiveIcons[slot]->initialize(special);
            // Set up with unit 0 for now. _fillInfoPanel supplies the real unit as soon as the
            // pages are filled.
            page.effectiveIcons[slot]->setup(0, EffectiveIconSize_Large, _effectiveFlags);
            _root->addChild(page.effectiveIcons[slot]);
            page.typeIcons[slot] = CharaTypeIcon::create(panel->tryFind<Sprite>("pq_TypeIcon"));
            page.typeIcons[slot]->setup(0);
            _root->addChild(page.typeIcons[slot]);
        }
    }
}

void TeamSelectParts::initSetupButton()
{
    // Looks for the button at its nested path first and then for a direct child of the root with
    // the fallback name. If neither is a Widget, the arrow is left out and the rest still works.
    const auto arrow = [this](const char* path, const char* fallback, bool next) {
        auto* button = _root->tryFind<Widget>(path);
        if (!button)
            button = dynamic_cast<Widget*>(_root->getChildByName(fallback));
        if (!button)
            return;
        button->setOnTouch([this, next](Widget* pressed, TouchPhase phase) { _onArrowTouch(pressed, phase, next); });
        _buttons.add(button);
    };
    arrow("pq_BackButton/L_Button/pq_Button", "pq_BackButton", false);
    arrow("pq_NextButton/R_Button/pq_Button", "pq_NextButton", true);
    // Each page carries its own parameter button, but all of them lead to one handler and one
    // shared _parameterMode, so a press changes the panels on all three pages.
    for (const stTeamOrgParts& page : _pages) {
        if (auto* button = page.pageNode ? page.pageNode->tryFind<Widget>("//pq_ParameterButton") : nullptr) {
            button->setOnTouch([this](Widget* pressed, TouchPhase phase) { _onParameterTouch(pressed, phase); });
            _buttons.add(button);
        }
    }
}

void TeamSelectParts::initUpdateRoutine()
{
    _root->schedule(UPDATE_KEY, [this](float dt) { update(dt); });
}

float TeamSelectParts::_pageWidth() const
{
    return _scrollView ? _scrollView->getContentSize().width : 0;
}

float TeamSelectParts::_scrollOffset() const
{
    if (!_scrollView)
        return 0;
    // The inner position goes negative as the view moves to later pages. Dropping the sign gives
    // an offset that grows with the page number, which the swipe and glide code rely on.
    const float offset = std::abs(_scrollView->getInnerPosition().x);
    return _wholeOffsets ? std::trunc(offset) : offset;
}

// Centres the three pages on a team: page 0 gets the previous team, page 1 the team itself and
// page 2 the next one, wrapping at both ends. With five teams and index 0, the pages show teams 4,
// 0 and 1. An index out of range, or a single team, changes nothing.
void TeamSelectParts::setTeamPartsNodeReposition(int32_t teamIndex)
{
    if (teamIndex < 0 || teamIndex >= _teamCount || _teamCount == 1)
        return;
    const float w = _pageWidth();
    if (_scrollView) {
        // Room for three pages and the two gaps between them. With a page width of 600 and a gap
        // of 20, this is 1840, the page centres lie at 300, 920 and 1540, and the view rests at
        // offset 620.
        _scrollView->setInnerSize({PAGE_GAP * 2 + 3 * w, 0});
        _scrollView->setInnerPosition({0, 0});
    }
    for (int32_t i = 0; i < PAGES; ++i) {
        if (_pages[i].pageNode)
            _pages[i].pageNode->setPosition(i * PAGE_GAP + i * w + w / 2, _pageY);
    }
    setTeamPartsUnit(0, teamIndex == 0 ? _teamCount - 1 : teamIndex - 1);
    setTeamPartsUnit(1, teamIndex);
    setTeamPartsUnit(2, teamIndex == _teamCount - 1 ? 0 : teamIndex + 1);
    // Must be set before updateCharaInfoParameter, which works out each page's team from
    // _currentTeam through getTeamIdxFromPartsIdx.
    _currentTeam = teamIndex;
    // The middle page now holds the team that was just scrolled to, so the jump back to it does
    // not show, and there is again a page to scroll to on either side.
    if (_scrollView)
        _scrollView->setInnerPosition({-(w + PAGE_GAP), 0});
    _focusPage = 1;
    updateCharaInfoParameter();
    if (teamChangedCallback)
        teamChangedCallback();
}

// Binds one page to a team: sprites, type icons, support icons and unitIds. Level, power and skill
// texts are not touched here, so callers follow it with updateCharaInfoParameter.
void TeamSelectParts::setTeamPartsUnit(int32_t page, int32_t teamIndex)
{
    if (page < 0 || page >= static_cast<int32_t>(_pages.size()) || teamIndex < 0 || teamIndex >= _teamCount)
        return;
    stTeamOrgParts& parts = _pages[page];
    for (int32_t slot = 0; slot < stTeamOrgParts::SLOTS; ++slot) {
        Node* panel = parts.panels[slot];
        // Hidden first for each slot, as the page may have shown the helper there for the team it
        // held before.
        setVisible(findIn(panel, "//pq_SupportIcon"), false);
        const UnitData* unit = getTargetUnitData(teamIndex, slot);
        if (parts.typeIcons[slot])
            parts.typeIcons[slot]->resetUbid(unit ? unit->m_unit_id : 0);
        // An id of 0 stands for an empty slot and also for the helper's slot. Clearing it before
        // the early exits keeps the previous team's id from staying behind.
        parts.unitIds[slot] = 0;
        CharaSprite* chara = parts.charas[slot];
        if (!chara)
            continue;
        if (!unit) {
            chara->setVisible(false);
            continue;
        }
        chara->setVisible(true);
        chara->setup(unit->m_unit_id);
        if (isHelper(teamIndex, slot))
            setVisible(findIn(panel, "//pq_SupportIcon"), true);
        else
            parts.unitIds[slot] = unit->m_unit_id;
        if (auto* feeldown = chara->tryFind<Sprite>(FEELDOWN_SPRITE)) {
            ui::Element(feeldown).setPicture(FEELDOWN_PICTURE);
            feeldown->setLocalZOrder(1);
        }
    }
}

// Refills just the focused page, which is enough when the members of the current team have
// changed. The neighbouring pages keep their teams.
void TeamSelectParts::refreshTeamUI()
{
    setTeamPartsUnit(_focusPage, _currentTeam);
    updateCharaInfoParameter();
    if (teamChangedCallback)
        teamChangedCallback();
}

// Edits a copy of the team list and hands the whole list back to the account. This has to happen
// before refreshTeamUI, because the panels read their units from the account again.
void TeamSelectParts::setCurrentTeamUnits(const std::array<int32_t, 4>& unitIds)
{
    std::vector<TeamData> teams = AccountData::getInstance()->getTeams();
    if (_currentTeam >= 0 && _currentTeam < static_cast<int32_t>(teams.size())) {
        for (int32_t slot = 0; slot < stTeamOrgParts::SLOTS; ++slot)
            teams[_currentTeam].unit_no[slot] = unitIds[slot];
    }
    AccountData::getInstance()->setTeamData(std::move(teams));
    refreshTeamUI();
    execCurrentTeamUnitAppearAnim();
}

void TeamSelectParts::execCurrentTeamUnitAppearAnim()
{
    if (_focusPage < 0 || _focusPage >= static_cast<int32_t>(_pages.size()))
        return;
    for (CharaSprite* chara : _pages[_focusPage].charas) {
        if (chara)
            chara->playAnime("in", false, 1.0f);
    }
}

// The team wraps but the page stops at the last one: from team 4 of five the next is 0, while
// _focusPage goes from 1 to 2. The scroll view moves later, in updateScrollViewPos.
void TeamSelectParts::_stepNext()
{
    _currentTeam = _currentTeam + 1 >= _teamCount ? 0 : _currentTeam + 1;
    if (_focusPage < PAGES - 1)
        ++_focusPage;
}

void TeamSelectParts::_stepPrev()
{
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

// Starts a scroll for both arrows, and for callers that scroll from code. While a glide, a swipe
// or a recommended scroll is under way, the request is dropped, not queued, and just the button
// touch is ended.
void TeamSelectParts::_beginScroll(bool next)
{
    if (!_idle || _scrolling || _recommendScrolling) {
        _buttons.touchButtonEnd();
        return;
    }
    if (_compatibleDraw)
        setAllTeamNodeCharaCompatibleAnimationStartFramePause();
    // Clearing _idle is what makes update run the glide, and it also turns away further presses
    // until the view has arrived.
    _idle = false;
    next ? _stepNext() : _stepPrev();
    SoundUtils::playSe(SE_SYS_KIRIKAE);
    if (scrollStartCallback)
        scrollStartCallback();
}

// Follows a finger on the scroll view. _onSlotTouch forwards its touches here too, so the same
// phase can arrive twice. The first Ended clears _idle, and a second one then returns without
// stepping again.
void TeamSelectParts::_onSwipe(TouchPhase phase)
{
    if (_recommendScrolling)
        return;
    switch (phase) {
    case TouchPhase::Began:
        if (_idle)
            _swipeStart = _scrollOffset();
        return;
    case TouchPhase::Moved:
        // A shift that rounds to less than one unit does not count as scrolling, so a slightly
        // shaky tap is still a tap.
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
        // The page changes once the view has moved more than a third of its width. With a width of
        // 600 and a start at 620, letting go at 400 goes to the previous team, 840 to the next,
        // and 700 glides back.
        const float third = _pageWidth() / 3;
        const float offset = _scrollOffset();
        if (_swipeStart - offset > third)
            _stepPrev();
        else if (offset - _swipeStart > third)
            _stepNext();
        _scrolling = false;
        // Cleared even when no step was made, so that the view returns to its page. Such a touch
        // also ends in setTeamPartsNodeReposition, which means teamChangedCallback can run
        // although the team is still the same.
        _idle = false;
        return;
    }
    }
}

void TeamSelectParts::_resetChara(int32_t slot)
{
    if (slot < 0 || slot >= stTeamOrgParts::SLOTS || _focusPage < 0 ||
        _focusPage >= static_cast<int32_t>(_pages.size()))
        return;
    if (CharaSprite* chara = _pages[_focusPage].charas[slot])
        chara->setPosition(CHARA_POSITION);
}

// Stops the hold timing; -1 marks it as not running, which both update and the Moved branch test.
// _pressedSlot is left alone, since the touch itself may still go on.
void TeamSelectParts::_clearHold()
{
    _holdTimer = -1;
    _holdScrollDistance = 0;
    _holdScrollStart = 0;
    _touchBegan = {};
    _lastMove = {};
}

void TeamSelectParts::_onSlotTouch(Widget* button, TouchPhase phase)
{
    // Read before the switch, because the slot is reset below. The callbacks receive 0 for the
    // helper, whose id setTeamPartsUnit does not store.
    const int32_t unitId = _pressedSlot >= 0 && _focusPage < static_cast<int32_t>(_pages.size())
                               ? _pages[_focusPage].unitIds[_pressedSlot]
                               : 0;
    switch (phase) {
    case TouchPhase::Began: {
        _onSwipe(phase);
        // One slot at a time: a second finger is ignored while _pressedSlot is set.
        if (!_idle || _scrolling || _pressedSlot >= 0)
            return;
        _buttons.touchButtonBegan(button);
        const stTeamOrgParts& page = _pages[_focusPage];
        // The button carries no slot number, so the slot is found through its parent panel. A
        // button on a page that is not focused finds no match and is ignored.
        const auto found = std::find(page.panels.begin(), page.panels.end(), button->getParent());
        if (found == page.panels.end())
            return;
        const int32_t slot = static_cast<int32_t>(found - page.panels.begin());
        _touchedSlot = slot;
        // Empty slots do not react. The helper has id 0 as well, so it needs its own check to stay
        // touchable.
        if (page.unitIds[slot] < 1 && !isHelper(_currentTeam, slot))
            return;
        _pressedSlot = slot;
        _holdTimer = 0;
        _holdScrollDistance = 0;
        _holdScrollStart = _scrollOffset();
        _touchBegan = _lastMove = button->getTouchBeganPosition();
        return;
    }
    case TouchPhase::Moved: {
        _onSwipe(phase);
        if (_holdTimer < 0 || _pressedSlot < 0)
            return;
        // Measured from the previous move event, as _lastMove is updated further down. The sprite
        // therefore follows the finger one event late.
        const float distance = _lastMove.distance(_touchBegan);
        if (unitDragCallback) {
            if (CharaSprite* chara = _pages[_focusPage].charas[_pressedSlot]) {
                const Vec2 way = (_lastMove - _touchBegan).normalized();
                chara->setPosition(CHARA_POSITION + way * distance);
            }
        }
        _lastMove = button->getTouchMovePosition();
        if (distance > DRAG_DISTANCE) {
            if (unitDragCallback)
                unitDragCallback(unitId, _pressedSlot);
            // Ends the hold, so the drag is reported once and update no longer counts towards a
            // long press. _pressedSlot stays set, which lets the end of the touch put the sprite
            // back.
            _clearHold();
        }
        return;
    }
    case TouchPhase::Ended:
        _resetChara(_pressedSlot);
        if (_idle && !_scrolling && _holdTimer < LONG_PRESS_SECONDS && _pressedSlot >= 0 && unitTapCallback)
            unitTapCallback(unitId, _pressedSlot);
        break;
    case TouchPhase::Cancelled: _resetChara(_pressedSlot); break;
    }
    _pressedSlot = -1;
    _clearHold();
    _buttons.touchButtonEnd();
    // Comes last because _onSwipe clears _idle at the end of a touch, and the tap check above
    // still needs it to be true.
    _onSwipe(phase);
}

void TeamSelectParts::_onArrowTouch(Widget* button, TouchPhase phase, bool next)
{
    if (phase == TouchPhase::Began) {
        // A refused press returns before touchButtonBegan. The Ended branch asks getTouchAction
        // before it changes the team.
        if (!_idle || _scrolling || _recommendScrolling)
            return;
        _buttons.touchButtonBegan(button);
        button->setScale(PRESSED_SCALE);
        return;
    }
    if (phase == TouchPhase::Moved)
        return;
    if (phase == TouchPhase::Ended && _buttons.getTouchAction()) {
        // A callback set by the owner replaces the built-in scroll entirely. It has to call
        // execTeamNextScroll or execTeamPrevScroll itself if the team should still change.
        const Callback& override = next ? nextButtonCallback : prevButtonCallback;
        if (override)
            override();
        else if (next)
            execTeamNextScroll();
        else
            execTeamPrevScroll();
    }
    button->setScale(1.0f);
    _buttons.touchButtonEnd();
}

void TeamSelectParts::_onParameterTouch(Widget* button, TouchPhase phase)
{
    if (phase == TouchPhase::Began) {
        if (_idle && !_scrolling)
            _buttons.touchButtonBegan(button);
        return;
    }
    if (phase != TouchPhase::Ended || !_buttons.getTouchAction()) {
        if (phase == TouchPhase::Cancelled)
            _buttons.touchButtonEnd();
        return;
    }
    if (_idle && !_scrolling) {
        if (parameterButtonCallback) {
            parameterButtonCallback();
        } else {
            // Steps through modes 0, 1 and 2 and then back to 0. Resetting the timer gives the
            // chosen mode a full display period before update moves on to the next.
            _parameterMode = (_parameterMode + 1) % 3;
            changeCharaInfoParameter(_parameterMode);
            _parameterTimer = 0;
        }
    }
    _buttons.touchButtonEnd();
}

void TeamSelectParts::update(float dt)
{
    if (!_idle)
        updateScrollViewPos(dt);

    _parameterTimer += dt;
    if (_parameterTimer > PARAMETER_CYCLE_SECONDS) {
        _parameterMode = (_parameterMode + 1) % 3;
        changeCharaInfoParameter(_parameterMode);
        _parameterTimer = 0;
    }

    // The long press fires from here while the finger is still down, not on release. It needs both
    // the full hold time and a scroll view that has hardly moved.
    if (_pressedSlot >= 0 && _holdTimer >= 0) {
        _holdTimer += dt;
        _holdScrollDistance = std::abs(_holdScrollDistance + _scrollOffset() - _holdScrollStart);
        if (_holdTimer >= LONG_PRESS_SECONDS && _holdScrollDistance < LONG_PRESS_SLACK) {
            const int32_t slot = _pressedSlot;
            _resetChara(slot);
            _clearHold();
            _buttons.touchButtonEnd();
            if (unitLongPressCallback)
                unitLongPressCallback(_pages[_focusPage].unitIds[slot], slot);
            // With the slot cleared, the Ended phase that follows does not report a tap on top of
            // the long press.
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

// Glides the view towards the focused page, one step per frame, and handles the arrival in a later
// call, once the offset equals the target.
void TeamSelectParts::updateScrollViewPos(float dt)
{
    if (!_scrollView)
        return;
    const float w = _pageWidth();
    float x = _scrollOffset();
    const float target = _focusPage * PAGE_GAP + _focusPage * w + w / 2 - w / 2;
    if (x != target) {
        const float step = GLIDE_SPEED * dt;
        // The step is limited to the target, so the view lands on it exactly and the comparison
        // above can succeed. At offset 1230 with target 1240 and a step of 30, the result is 1240,
        // not 1260.
        x = x < target ? std::min(x + step, target) : std::max(x - step, target);
        _scrollView->setInnerPosition({-x, _scrollView->getInnerPosition().y});
        return;
    }
    // Set before the pages are centred again, so teamChangedCallback already finds the picker idle
    // and may start another scroll.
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
    // A recommended scroll passes through the teams one by one and heads straight for the target
    // index without wrapping: from 0 to 3 it stops at 1 and 2. Each stop refills the pages, which
    // puts the focus back on page 1 and leaves room for the next step.
    if (_currentTeam < _recommendTarget)
        _stepNext();
    else
        _stepPrev();
    _idle = false;
}

// Fills one panel for the given mode. The three groups share the same space, so the other groups
// are hidden first. An empty slot hides its values, and a unit without a master record shows 0
// stars or the no-skill message.
void TeamSelectParts::_fillInfoPanel(int32_t page, int32_t slot, int32_t mode)
{
    Node* panel = _pages[page].panels[slot];
    Node* parameters = findIn(panel, "pq_ParameterNode");
    if (!parameters)
        return;
    const UnitData* unit = getTargetUnitData(getTeamIdxFromPartsIdx(page), slot);
    const UnitDataBase* master = unit ? ConstData::getInstance()->getUnitBase(unit->m_unit_id) : nullptr;
    const ui::Element info(parameters);
    const ui::Element rarity = info["Rarity_LevelNode"];
    const ui::Element power = info["Attribute_PowerNode"];
    const ui::Element skill = info["Skill_NameNode"];
    rarity.setVisible(mode == MODE_LEVEL_RARITY);
    power.setVisible(mode == MODE_POWER_ATTRIBUTE);
    skill.setVisible(mode == MODE_SKILL);
    // The attribute number is padded to two digits, so attribute 3 gives a file name ending in
    // b03.png.
    const std::string attributeFrame =
        master ? fmt::format("menu/00_common/ui_00_common/00_attributeicon_b{:02}.png", master->attribute) : "";

    switch (mode) {
    case MODE_LEVEL_RARITY:
        // Each child is set explicitly because MODE_LEVEL_ATTRIBUTE hides the star in this same
        // group.
        rarity["level_value"].setVisible(unit != nullptr);
        rarity["Lv_image"].setVisible(unit != nullptr);
        rarity["star"].setVisible(unit != nullptr);
        if (unit) {
            rarity["level_value"].setText(unit->unit_level).setTextColor(colors::white);
            // Whole-number division turns the stored rarity into stars: 50 gives 5, and 45 gives
            // 4.
            rarity["star/num"].show().setText(master ? master->rarity / 10 : 0);
        }
        break;
    case MODE_POWER_ATTRIBUTE:
        power["power_value"].setVisible(unit != nullptr);
        power["pq_AttributeIcon"].setVisible(unit != nullptr);
        if (unit) {
            power["power_value"].setText(unit->getTotalPower());
            power["pq_AttributeIcon"].setPicture(attributeFrame);
        }
        break;
    case MODE_SKILL: {
        skill["SkillBg"].setVisible(unit != nullptr);
        skill["pq_SkillName"].setVisible(unit != nullptr);
        // Hidden up front, so no old icon remains when the slot is empty, the skill is unknown or
        // the texture fails to load.
        skill["pq_SkillIcon"].setVisible(false);
        if (!unit)
            break;
        const SkillDataBase* base = master ? ConstData::getInstance()->getSkillBase(master->skill_id) : nullptr;
        if (!base) {
            skill["pq_SkillName"].setMessage(MESSAGE_NO_SKILL);
            break;
        }
        skill["pq_SkillName"].setText(shortSkillName(base->name));
        if (auto* icon = skill.find<Sprite>("pq_SkillIcon")) {
            if (Texture* texture = NodeUtils::loadSkillIcon(base->skill_icon)) {
                // The picture is drawn larger than the strip's slot for it.
                const Size slot = icon->getContentSize();
                icon->setTexture(texture);
                icon->setContentSize(slot);
                icon->setVisible(true);
            }
        }
        break;
    }
    case MODE_LEVEL_ATTRIBUTE:
        // This mode mixes two groups, level and attribute, so it turns both on again after the
        // general hiding above.
        rarity.setVisible(unit != nullptr);
        power.setVisible(unit != nullptr);
        if (!unit)
            break;
        rarity["level_value"].show().setText(unit->unit_level);
        // A requiredLevel of -1 means there is no requirement. With 50 required, a unit at level
        // 49 is shown in red and one at 50 in white.
        rarity["level_value"].setTextColor(requiredLevel != -1 && unit->unit_level < requiredLevel ? colors::red
                                                                                                   : colors::white);
        rarity["Lv_image"].show();
        rarity["star"].hide();
        power["pq_AttributeIcon"].show().setPicture(attributeFrame);
        power["power_value"].hide();
        break;
    default: break;
    }
    if (EffectiveIcon* mark = _pages[page].effectiveIcons[slot]) {
        mark->setup(unit ? unit->m_unit_id : 0, EffectiveIconSize_Large, _effectiveFlags);
        mark->renew(0);
    }
}

void TeamSelectParts::changeCharaInfoParameter(int32_t mode)
{
    _parameterMode = mode;
    for (int32_t page = 0; page < static_cast<int32_t>(_pages.size()); ++page) {
        for (int32_t slot = 0; slot < stTeamOrgParts::SLOTS; ++slot)
            _fillInfoPanel(page, slot, mode);
    }
}

// Updates the star pictures and then refills the panels in the current mode. It is needed when the
// units behind the pages change; changeCharaInfoParameter alone does not touch the star frame.
void TeamSelectParts::updateCharaInfoParameter()
{
    for (int32_t page = 0; page < static_cast<int32_t>(_pages.size()); ++page) {
        for (int32_t slot = 0; slot < stTeamOrgParts::SLOTS; ++slot) {
            const UnitData* unit = getTargetUnitData(getTeamIdxFromPartsIdx(page), slot);
            const UnitDataBase* master = unit ? ConstData::getInstance()->getUnitBase(unit->m_unit_id) : nullptr;
            auto* star = master ? findIn(_pages[page].panels[slot], "//star/star") : nullptr;
            if (auto* sprite = dynamic_cast<Sprite*>(star)) {
                if (SpriteFrame* frame = NodeUtils::getRarityStarSprite(master->rarity / 10))
                    sprite->setFrame(frame);
            }
        }
    }
    changeCharaInfoParameter(_parameterMode);
}

void TeamSelectParts::setEffectiveIconType(eEffectiveIconEnableFlag flags)
{
    // Remembered because _fillInfoPanel sets up the icons again with these flags at each refill.
    _effectiveFlags = flags;
    for (int32_t page = 0; page < static_cast<int32_t>(_pages.size()); ++page) {
        for (int32_t slot = 0; slot < stTeamOrgParts::SLOTS; ++slot) {
            const UnitData* unit = getTargetUnitData(getTeamIdxFromPartsIdx(page), slot);
            if (EffectiveIcon* mark = _pages[page].effectiveIcons[slot])
                mark->setup(unit ? unit->m_unit_id : 0, EffectiveIconSize_Large, flags);
        }
    }
}

void TeamSelectParts::setEmableCharaCompatibleDraw(bool on, int32_t enemyAttribute)
{
    // Must be stored first: setAllTeamNodeCaclcCharaCompatibleAnimationAndStart does nothing while
    // the flag is off. The enemy attribute is ignored when switching off.
    _compatibleDraw = on;
    if (on) {
        _enemyAttribute = enemyAttribute;
        setAllTeamNodeCaclcCharaCompatibleAnimationAndStart();
        return;
    }
    setAllTeamNodeCharaCompatibleAnimationStartFramePause();
    for (stTeamOrgParts& page : _pages) {
        for (auto* nodes : {&page.advantageNodes, &page.disadvantageNodes}) {
            for (Node* node : *nodes)
                setVisible(node, false);
        }
    }
}

// Brings all pages to a neutral state before a scroll or a new calculation. It stops the
// animations but leaves the effect nodes visible or hidden as they were.
void TeamSelectParts::setAllTeamNodeCharaCompatibleAnimationStartFramePause()
{
    for (stTeamOrgParts& page : _pages) {
        for (CharaSprite* chara : page.charas) {
            if (!chara)
                continue;
            chara->stopActionByTag(JUMP_ACTION_TAG);
            chara->setAnimationCallback(chara->getTimeline());  // in place of the drooping poses
            // A jump may be stopped in mid-air, so the sprite is put back on its rest position.
            chara->setPosition(CHARA_POSITION);
            chara->playAnime("wait", true, COMPATIBLE_SPEED);
        }
        for (auto* timelines : {&page.advantageTimelines, &page.disadvantageTimelines}) {
            for (const Ref<Timeline>& timeline : *timelines) {
                if (timeline)
                    timeline->pauseAt(0);
            }
        }
    }
}

void TeamSelectParts::setAllTeamNodeCaclcCharaCompatibleAnimationAndStart()
{
    if (!_compatibleDraw)
        return;
    // The jump action runs forever, so an earlier one has to be stopped first or a second call
    // would stack jumps on the same sprite.
    setAllTeamNodeCharaCompatibleAnimationStartFramePause();
    for (int32_t index = 0; index < static_cast<int32_t>(_pages.size()); ++index) {
        stTeamOrgParts& page = _pages[index];
        for (int32_t slot = 0; slot < stTeamOrgParts::SLOTS; ++slot) {
            // A page whose layout did not load has no effect entries. The pairs then stay null,
            // and showEffect copes with that.
            const bool hasEffects = slot < static_cast<int32_t>(page.advantageNodes.size());
            const std::pair<Node*, Timeline*> advantage =
                hasEffects ? std::pair{page.advantageNodes[slot], page.advantageTimelines[slot].get()}
                           : std::pair<Node*, Timeline*>{};
            const std::pair<Node*, Timeline*> disadvantage =
                hasEffects ? std::pair{page.disadvantageNodes[slot], page.disadvantageTimelines[slot].get()}
                           : std::pair<Node*, Timeline*>{};
            const auto showEffect = [](const std::pair<Node*, Timeline*>& effect, bool shown) {
                setVisible(effect.first, shown);
                if (!effect.second)
                    return;
                if (shown)
                    effect.second->playFrom(0, false);
                else
                    effect.second->pause();
            };
            const UnitData* unit = getTargetUnitData(getTeamIdxFromPartsIdx(index), slot);
            const UnitDataBase* master = unit ? ConstData::getInstance()->getUnitBase(unit->m_unit_id) : nullptr;
            CharaSprite* chara = page.charas[slot];
            if (!master || !chara) {
                showEffect(advantage, false);
                showEffect(disadvantage, false);
                continue;
            }
            auto* feeldown = chara->tryFind<Sprite>(FEELDOWN_SPRITE);
            const int32_t compatibility = GameLogic::getAttributeCompatibility(master->attribute, _enemyAttribute);
            if (compatibility >= 1) {
                showEffect(advantage, true);
                showEffect(disadvantage, false);
                setVisible(feeldown, false);
                // Waits 1 second, jumps on the spot for half a second, goes back to the waiting
                // pose and repeats, so a cycle lasts 1.5 seconds. The tag is what lets the pause
                // method find and stop it.
                chara->runAction(
                    act::tagged(JUMP_ACTION_TAG,
                                act::forever(act::sequence(
                                    {act::delay(1.0f), act::call([chara] { chara->playAnime("jump_2", true, 1.0f); }),
                                     act::jumpBy(0.5f, {0, 0}, 22.5f, 1), act::call([chara] {
                                         chara->playAnime("wait", true, 1.0f);
                                         chara->stopAnime("wait");
                                     })}))));
            } else if (compatibility < 0) {
                showEffect(advantage, false);
                showEffect(disadvantage, true);
                if (Timeline* motions = chara->getTimeline()) {
                    CharaSprite* owner = chara;
                    // Held weakly because the callback is stored in this same timeline; a strong
                    // reference would make the timeline keep itself alive.
                    const Weak<Timeline> source = motions;
                    motions->setOnEvent(guarded(owner, [owner, source](const FrameEvent& event) {
                        // The frame event's name chooses the pose picture: feeldown_00 gives 0 and
                        // feeldown_01 gives 1. Other events give -1 and are ignored.
                        const int32_t pose = event.name == "feeldown_00" ? 0 : event.name == "feeldown_01" ? 1 : -1;
                        auto* sprite = source ? dynamic_cast<Sprite*>(source->getNode(event.nodeId)) : nullptr;
                        if (pose < 0 || !sprite)
                            return;
                        if (SpriteFrame* frame = owner->getSpriteFrameFromIndex(pose))
                            sprite->setFrame(frame);
                    }));
                    // Starting the motion again when it ends keeps the pose going for as long as
                    // this callback stays in place.
                    motions->setOnEnd("feeldown", [owner] { owner->playAnime("feeldown", false, COMPATIBLE_SPEED); });
                }
                if (feeldown) {
                    ui::Element(feeldown).setPicture(FEELDOWN_PICTURE);
                    feeldown->setVisible(true);
                }
                chara->playAnime("feeldown", false, COMPATIBLE_SPEED);
            } else {
                showEffect(advantage, false);
                showEffect(disadvantage, false);
                chara->setPosition(CHARA_POSITION);
                chara->playAnime("wait", true, COMPATIBLE_SPEED);
                setVisible(feeldown, false);
            }
        }
    }
    // Also stores this mode in _parameterMode, so later refills keep showing level and attribute
    // until the mode is changed.
    changeCharaInfoParameter(MODE_LEVEL_ATTRIBUTE);
}

// Scores each team by its members' power against all given attributes and keeps the index of the
// best. Without attributes the result is team 0. Scrolling there is a separate step,
// startRecommendScrollTeam.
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
            // The chosen helper counts in place of the unit stored in that slot, but just for the
            // team it was assigned to.
            if (helper && account.getSelectHelperTeamIndex() == team && helperSlot > 0 && helperSlot == slot) {
                unit = helper->unit;
            } else if (const UnitData* own = account.getUnitDataFromUBID(teams[team].unit_no[slot])) {
                unit = *own;
                // The values are calculated on a local copy, so scoring leaves the account's unit
                // as it is.
                GameLogic::calcUnitData(&unit, false, true);
            } else {
                continue;
            }
            const UnitDataBase* master = constData.getUnitBase(unit.m_unit_id);
            if (!master)
                continue;
            for (const int32_t attribute : enemyAttributes) {
                const int32_t compatibility = GameLogic::getAttributeCompatibility(master->attribute, attribute);
                // A unit of power 1001 adds 2002 against an attribute it beats, 500 against one it
                // is weak to, as the fraction is dropped, and 1001 otherwise.
                const double rate = compatibility == 1 ? 2.0 : compatibility == -1 ? 0.5 : 1.0;
                score += static_cast<int64_t>(std::trunc(unit.getTotalPower() * rate));
            }
        }
        // Team 0 sets the first mark, and a later team must score strictly more, so a tie goes to
        // the lower index.
        if (team == 0 || score > best) {
            best = score;
            _recommendTeamIndex = team;
        }
    }
}

void TeamSelectParts::startRecommendScrollTeam()
{
    // Already being on the recommended team ends the call here, and recommendScrollEndCallback is
    // not run in that case.
    if (_recommendTeamIndex == _currentTeam)
        return;
    _recommendTarget = _recommendTeamIndex;
    _recommendScrolling = true;
    if (_compatibleDraw)
        setAllTeamNodeCharaCompatibleAnimationStartFramePause();
    if (_currentTeam < _recommendTarget)
        _stepNext();
    else
        _stepPrev();
    _idle = false;
}

// Refreshes the member copy and returns a reference to it. The next call overwrites the contents,
// so the reference should not be held across calls to getTargetUnitData.
std::vector<TeamData>& TeamSelectParts::_copyTeams() const
{
    _teams = AccountData::getInstance()->getTeams();
    return _teams;
}

// The one place that decides who stands in a slot: the helper if it is shown there, otherwise the
// account's unit for the stored id. Returns null for an empty slot, an index out of range or an
// unknown id. The caller does not own the result.
const UnitData* TeamSelectParts::getTargetUnitData(int32_t teamIndex, int32_t slot) const
{
    AccountData& account = *AccountData::getInstance();
    if (showHelper && isHelper(teamIndex, slot)) {
        const HelperUserData* helper = account.getSelectHelperUserDataPtr();
        return helper ? &helper->unit : nullptr;
    }
    const std::vector<TeamData>& teams = _copyTeams();
    int32_t unitId = 0;
    if (teamIndex >= 0 && teamIndex < static_cast<int32_t>(teams.size()) && slot >= 0 && slot < stTeamOrgParts::SLOTS)
        unitId = teams[teamIndex].unit_no[slot];
    return unitId >= 1 ? account.getUnitDataFromUBID(unitId) : nullptr;
}

bool TeamSelectParts::isHelper(int32_t teamIndex, int32_t slot) const
{
    const AccountData& account = *AccountData::getInstance();
    return showHelper && teamIndex == account.getSelectHelperTeamIndex() &&
           slot == account.getSelectHelperUserOrderInTeam();
}

// Gives the team shown on a page, on the basis that page 1 holds _currentTeam. With five teams and
// team 0 current, pages 0, 1 and 2 give 4, 0 and 1. Adding _teamCount before subtracting 1 keeps
// the value from going negative.
int32_t TeamSelectParts::getTeamIdxFromPartsIdx(int32_t page) const
{
    if (_teamCount <= 0)
        return 0;
    return (page + _currentTeam + _teamCount - 1) % _teamCount;
}

// Starts at startSlot and wraps round, so a start of 1 ends with slot 0. Empty slots are skipped,
// so a position in the result is not a slot number.
std::vector<UnitData> TeamSelectParts::getCurrentFocusTeamUnitDataVec(int32_t startSlot) const
{
    std::vector<UnitData> units;
    for (int32_t i = 0; i < stTeamOrgParts::SLOTS; ++i) {
        if (const UnitData* unit = getTargetUnitData(_currentTeam, (startSlot + i) % stTeamOrgParts::SLOTS))
            units.push_back(*unit);
    }
    return units;
}

std::vector<bool> TeamSelectParts::getCurrentFocusTeamIsMineListVec(int32_t startSlot) const
{
    // The same slots as getCurrentFocusTeamUnitDataVec, so that each flag stays beside its unit.
    std::vector<bool> mine;
    for (int32_t i = 0; i < stTeamOrgParts::SLOTS; ++i) {
        const int32_t slot = (startSlot + i) % stTeamOrgParts::SLOTS;
        if (getTargetUnitData(_currentTeam, slot))
            mine.push_back(!isHelper(_currentTeam, slot));
    }
    return mine;
}

bool TeamSelectParts::isCurrentTeamUnitInBoundingBox(Vec2 point, int32_t* slot) const
{
    if (_focusPage < 0 || _focusPage >= static_cast<int32_t>(_pages.size()))
        return false;
    for (int32_t i = 0; i < stTeamOrgParts::SLOTS; ++i) {
        Node* panel = _pages[_focusPage].panels[i];
        Node* button = findIn(panel, "CharaInfo_Button");
        if (!button)
            continue;
        // The button's box is in the coordinates of its parent, the panel, so the point is
        // converted to the panel's space first. The slot argument may be null and is not written
        // when nothing is hit.
        if (button->getBoundingBox().contains(panel->toLocal(point))) {
            if (slot)
                *slot = i;
            return true;
        }
    }
    return false;
}

bool TeamSelectParts::isCurrentTeamInsideUnitUid(int32_t unitId) const
{
    if (_focusPage < 0 || _focusPage >= static_cast<int32_t>(_pages.size()))
        return false;
    const auto& ids = _pages[_focusPage].unitIds;
    // Rejecting 0 matters because empty slots and the helper's slot are stored as 0 and would
    // otherwise match. A helper is therefore not found by its unit id.
    return unitId != 0 && std::find(ids.begin(), ids.end(), unitId) != ids.end();
}

bool TeamSelectParts::getTouchAction() const
{
    return _lock ? _lock->getIsTouch() : false;
}

void TeamSelectParts::setTouchAction(bool touching)
{
    if (_lock)
        _lock->setIsTouch(touching);
}

void TeamSelectParts::touchButtonBegan(Node* node)
{
    if (_lock)
        _lock->touchButtonBegin(node);
}

void TeamSelectParts::touchButtonEnd(Node* node)
{
    if (_lock)
        _lock->touchButtonEnd(node);
}
