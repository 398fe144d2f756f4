

/*
 * Pages through the account's teams with a small set of page layouts that are reused. The focused
 * team sits on the middle page with its neighbours on either side, wrapping round at both ends,
 * and each reposition refills the pages and centres the scroll view again. Setup builds the scroll
 * view, the pages and the buttons in that order, places the starting team and then starts the
 * frame updates. What a slot shows comes from getTargetUnitData and isHelper, which subclasses can
 * replace to bring in a helper of their own. The unit ids noted while a page is filled answer
 * later questions about the focused team.
 */
#include "parts/team/TeamSelectParts.h"

#include "base/logic/GameLogic.h"
#include "data/account/AccountData.h"
#include "data/account/records/FriendData.h"
#include "data/account/records/UnitData.h"
#include "data/master/ConstData.h"
#include "data/master/records/SkillRecords.h"
#include "data/master/records/UnitRecords.h"
#include "parts/dancers/CharaSprite.h"
#include "parts/team/TeamSelectParts_Shared.h"
#include "shell/scene/CustomSceneManager.h"
#include "ui/Ui.h"
#include "ui/icons/chara/CharaTypeIcon.h"

#include <fmt/format.h>

using namespace engine;
using namespace team_parts;

namespace {

constexpr float CHARA_SCALE = 1.9f;
// Scheduling and unscheduling must use the same key, or the update would outlive this object.
constexpr const char* UPDATE_KEY = "update_scheduleKey";

}  // namespace

TeamSelectParts::TeamSelectParts() = default;

// The scheduled callback holds this object's pointer, so it has to be stopped before the object
// goes.
TeamSelectParts::~TeamSelectParts()
{
    if (_root)
        _root->unschedule(UPDATE_KEY);
}

void TeamSelectParts::setTouchManager(TouchManager* lock)
{
    _lock = lock;
    _buttons.setTouchManager(lock);
}

// The order matters: the pages go into the scroll view, the parameter buttons are looked up in the
// pages, and initTeamParts resets the current team to 0, so the wanted team is set after it. False
// without a root, with nothing built.
bool TeamSelectParts::initSetup(Node* root, int32_t teamIndex)
{
    if (!root)
        return false;
    _root = root;
    initScrollView();
    initTeamParts();
    initSetupButton();
    _currentTeam = teamIndex;
    setTeamPartsNodeReposition(teamIndex);
    changeCharaInfoParameter(_parameterMode);
    initUpdateRoutine();
    setEmableCharaCompatibleDraw(false, 0);
    return true;
}

// Turns off bounce and inertia, so the view does not drift on by itself after a swipe. A layout
// without the scroll view is accepted: the width and offset then read as 0.
void TeamSelectParts::initScrollView()
{
    _scrollView = _root->tryFind<ScrollView>("pq_OrganizationScrollView");
    if (!_scrollView)
        return;
    _scrollView->setDirection(ScrollView::Direction::Horizontal);
    _scrollView->setBarEnabled(false);
    _scrollView->setBounceEnabled(false);
    _scrollView->setInertiaEnabled(false);
    _scrollView->setTouchEnabled(true);
    // Touches pass on to the widgets beneath, so a slot can be tapped in the same area that is
    // swiped.
    _scrollView->setSwallowTouches(false);
    // This has to follow the general enabling above, as it takes touches away again for a locked
    // pager in the organization scene.
    if (_lockedInOrganization && CustomSceneManager::getInstance() &&
        CustomSceneManager::getInstance()->getCurrentSceneID() == SCENE_CHARA_ORGANIZATION)
        _scrollView->setTouchEnabled(false);
    _scrollView->setOnTouch([this](TouchPhase phase) { _onSwipe(phase); });
}

// Builds each page's layout and the sprites, icons and buttons of its slots. No team is filled in
// yet; setTeamPartsUnit does that. A page or panel that is missing is skipped and its pointers are
// tested wherever they are used later.
void TeamSelectParts::initTeamParts()
{
    _teamCount = static_cast<int32_t>(AccountData::getInstance()->getTeams().size());
    _currentTeam = 0;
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
            // These lists grow only for panels that were found, so an index in them equals the
            // slot as long as no earlier panel is missing.
            page.advantageNodes.push_back(findIn(parameters, "Attribute_PowerNode/effect"));
            page.disadvantageNodes.push_back(findIn(parameters, "Attribute_PowerNode/effect2"));
            page.advantageTimelines.emplace_back(LayoutCache::getTimelineFromNode(page.advantageNodes.back()));
            page.disadvantageTimelines.emplace_back(LayoutCache::getTimelineFromNode(page.disadvantageNodes.back()));
            if (auto* button = panel->tryFind<Widget>("CharaInfo_Button")) {
                // Lets a swipe that begins on a character reach the scroll view as well.
                button->setSwallowTouches(false);
                button->setOnTouch([this](Widget* pressed, TouchPhase phase) { _onSlotTouch(pressed, phase); });
                _buttons.add(button);
            }
            auto* special = panel->tryFind<Sprite>("pq_SpecialIcon");
            page.effectiveIcons[slot] = EffectiveIcon::create();
            page.effectiveIcons[slot]->initialize(special);
            page.effectiveIcons[slot]->setup(0, EffectiveIconSize_Large, _effectiveFlags);
            _root->addChild(page.effectiveIcons[slot]);
            auto* typeSprite = panel->tryFind<Sprite>("pq_TypeIcon");
            // Without type icons the layout's sprite is hidden and no icon is made, which is why
            // setTeamPartsUnit tests the pointer.
            if (!_hasTypeIcons) {
                setVisible(typeSprite, false);
                continue;
            }
            page.typeIcons[slot] = CharaTypeIcon::create(typeSprite);
            page.typeIcons[slot]->setup(0);
            _root->addChild(page.typeIcons[slot]);
        }
    }
}

// Connects the two arrows and each page's parameter button. An arrow is looked for at its full
// path first and then as a direct child of the root by the fallback name; if neither is a widget,
// the pager does without it.
void TeamSelectParts::initSetupButton()
{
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
    for (const stTeamOrgParts& page : _pages) {
        if (auto* button = page.pageNode ? page.pageNode->tryFind<Widget>("//pq_ParameterButton") : nullptr) {
            button->setOnTouch([this](Widget* pressed, TouchPhase phase) { _onParameterTouch(pressed, phase); });
            _buttons.add(button);
        }
    }
}

// A subclass that is driven by its owner overrides this, so that update is not also called by the
// scheduler.
void TeamSelectParts::initUpdateRoutine()
{
    _root->schedule(UPDATE_KEY, [this](float dt) { update(dt); });
}

float TeamSelectParts::_pageWidth() const
{
    return _scrollView ? _scrollView->getContentSize().width : 0;
}

// The inner position turns negative as the view scrolls on, so its size is taken. With whole
// offsets on, -320.7 gives 320 instead of 320.7.
float TeamSelectParts::_scrollOffset() const
{
    if (!_scrollView)
        return 0;
    const float offset = std::abs(_scrollView->getInnerPosition().x);
    return _wholeOffsets ? std::trunc(offset) : offset;
}

// Puts the team on the middle page and its neighbours beside it. An index out of range or a single
// team changes nothing and calls nobody. The pages must have been built before.
void TeamSelectParts::setTeamPartsNodeReposition(int32_t teamIndex)
{
    if (teamIndex < 0 || teamIndex >= _teamCount || _teamCount == 1)
        return;
    const float w = _pageWidth();
    if (_scrollView) {
        _scrollView->setInnerSize({PAGE_GAP * 2 + 3 * w, 0});
        _scrollView->setInnerPosition({0, 0});
    }
    for (int32_t i = 0; i < PAGES; ++i) {
        // Pages stand one width plus one gap apart, placed by their centres. With a width of 600
        // and a gap of 20, the centres lie at 300, 920 and 1540, in an inner width of 1840.
        if (_pages[i].pageNode)
            _pages[i].pageNode->setPosition(i * PAGE_GAP + i * w + w / 2, _pageY);
    }
    // The neighbours wrap round: with ten teams, team 0 has team 9 before it and team 1 after it.
    // With two teams, the other one stands on both sides.
    setTeamPartsUnit(0, teamIndex == 0 ? _teamCount - 1 : teamIndex - 1);
    setTeamPartsUnit(1, teamIndex);
    setTeamPartsUnit(2, teamIndex == _teamCount - 1 ? 0 : teamIndex + 1);
    _currentTeam = teamIndex;
    // Scrolls by one page and one gap, 620 in the same example, which is the left edge of the
    // middle page.
    if (_scrollView)
        _scrollView->setInnerPosition({-(w + PAGE_GAP), 0});
    _focusPage = 1;
    updateCharaInfoParameter();
    // Called last, so the listener finds the new team, the focused page and the parameters already
    // in place.
    if (teamChangedCallback)
        teamChangedCallback();
}

// Fills one page with a team, slot by slot. Pages are reused, so what the last team left behind
// has to be cleared for empty slots too.
void TeamSelectParts::setTeamPartsUnit(int32_t page, int32_t teamIndex)
{
    if (page < 0 || page >= static_cast<int32_t>(_pages.size()) || teamIndex < 0 || teamIndex >= _teamCount)
        return;
    stTeamOrgParts& parts = _pages[page];
    for (int32_t slot = 0; slot < stTeamOrgParts::SLOTS; ++slot) {
        Node* panel = parts.panels[slot];
        // Hidden first for each slot, as the page may have shown a helper here before; it is shown
        // again below only for a helper.
        setVisible(findIn(panel, "//pq_SupportIcon"), false);
        const UnitData* unit = getTargetUnitData(teamIndex, slot);
        if (parts.typeIcons[slot])
            parts.typeIcons[slot]->resetUbid(unit ? unit->m_unit_id : 0);
        // 0 stands for an empty slot and for a helper, so that isCurrentTeamInsideUnitUid counts
        // only the account's own units.
        parts.unitIds[slot] = 0;
        CharaSprite* chara = parts.charas[slot];
        if (!chara)
            continue;
        if (!unit) {
            chara->setVisible(false);
            // A helper slot can be marked even when no helper record is there to draw.
            if (_marksEmptyHelperSlot && isHelper(teamIndex, slot))
                setVisible(findIn(panel, "//pq_SupportIcon"), true);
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

// Fills only the focused page again; the neighbours keep what they show until the next reposition.
void TeamSelectParts::refreshTeamUI()
{
    setTeamPartsUnit(_focusPage, _currentTeam);
    updateCharaInfoParameter();
    if (teamChangedCallback)
        teamChangedCallback();
}

// Edits a copy of all the teams and hands the whole list back to the account. The account must be
// updated before the refresh, which reads the units from there. If the current index is out of
// range, the list goes back unchanged.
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

// Refills one shared member and returns a reference to it, so the next call overwrites what an
// earlier caller still holds.
std::vector<TeamData>& TeamSelectParts::_copyTeams() const
{
    _teams = AccountData::getInstance()->getTeams();
    return _teams;
}

// The helper comes before the team's own unit in its slot, and gives null if no helper record is
// chosen. Otherwise null means an index out of range, an empty slot, whose id is below 1, or a
// unit the account does not have.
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

// Page 1 is the current team. With ten teams and team 0 current, page 0 gives (0 + 0 + 9) % 10 = 9
// and page 2 gives 11 % 10 = 1. Adding the team count keeps the sum from going negative for page
// 0.
int32_t TeamSelectParts::getTeamIdxFromPartsIdx(int32_t page) const
{
    if (_teamCount <= 0)
        return 0;
    return (page + _currentTeam + _teamCount - 1) % _teamCount;
}

// Copies the units from startSlot on, wrapping round: a start of 2 reads slots 2, 3, 0 and 1.
// Empty slots are left out, so a position in the result is not a slot number.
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
        // An empty slot gets no flag. A team of own unit, nothing, helper and own unit, read from
        // slot 0, gives true, false, true.
        if (getTargetUnitData(_currentTeam, slot))
            mine.push_back(!isHelper(_currentTeam, slot));
    }
    return mine;
}

// Tells which slot of the focused page lies under a point. The first match wins, and slot is left
// untouched when nothing is hit.
bool TeamSelectParts::isCurrentTeamUnitInBoundingBox(Vec2 point, int32_t* slot) const
{
    if (_focusPage < 0 || _focusPage >= static_cast<int32_t>(_pages.size()))
        return false;
    for (int32_t i = 0; i < stTeamOrgParts::SLOTS; ++i) {
        Node* panel = _pages[_focusPage].panels[i];
        Node* button = findIn(panel, "CharaInfo_Button");
        if (!button)
            continue;
        // The button's box is measured in its panel's space, so the point is converted to that
        // space before the test.
        if (button->getBoundingBox().contains(panel->toLocal(point))) {
            if (slot)
                *slot = i;
            return true;
        }
    }
    return false;
}

// Looks at the ids noted when the focused page was last filled, not at the account. An id of 0 is
// refused, because it would match an empty or helper slot.
bool TeamSelectParts::isCurrentTeamInsideUnitUid(int32_t unitId) const
{
    if (_focusPage < 0 || _focusPage >= static_cast<int32_t>(_pages.size()))
        return false;
    const auto& ids = _pages[_focusPage].unitIds;
    return unitId != 0 && std::find(ids.begin(), ids.end(), unitId) != ids.end();
}
