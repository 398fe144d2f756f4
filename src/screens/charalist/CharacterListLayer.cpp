/*
 * Builds a list of elements from the master tables and the player's units, gives them icons in a
 * scroll view, and keeps them sorted and narrowed by a dialog. Each change of condition runs
 * through sortAndNarrowDown, which marks and orders _elements, rebuilds the two parallel lists
 * that the detail pages through, and has renew lay the icons out. Touch callbacks only record a
 * tap; update later decides whether it opens the detail. Elements outlive changes to the account's
 * unit list, so their unit pointers are looked up again before a sort reads them.
 */
#include "screens/charalist/CharacterListLayer.h"

#include "chrome/MenuNode.h"
#include "data/account/AccountData.h"
#include "data/account/records/UnitData.h"
#include "data/master/ConstData.h"
#include "data/master/MasterTables.h"
#include "data/master/records/SkillRecords.h"
#include "data/master/records/UnitRecords.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Text.h"
#include "net/call/ServerAPICall.h"
#include "parts/charadetail/DialogCharaDetail.h"
#include "parts/sort/ConditionShowButtonText.h"
#include "parts/sort/DialogSortCharacterAppendSortByNumber.h"
#include "shell/intents/CharaStrengthenIntent.h"
#include "shell/scene/CustomSceneManager.h"
#include "shell/scene/Leave.h"
#include "ui/Ui.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/icons/chara/AutoBatchCharaIconNode.h"
#include "ui/nodes/LayoutCache.h"
#include "ui/nodes/NodeUtils.h"
#include "ui/touch/ScreenTouches.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

using namespace engine;

namespace {

using Self = CharacterListLayer;
using Sort = DialogSortCharacterAppendSortByNumber;

/// What a dancer without a skill, or without an acquisition time, sorts by: last in either order.
constexpr int64_t NO_SKILL_ASCENDING = 2000000;
// The largest value there is, so no real acquisition time can sort after a dancer without one when
// ascending.
constexpr int64_t NO_TIME_ASCENDING = std::numeric_limits<int64_t>::max();
/// A dancer that the player does not own has the skills that it starts with.
constexpr int64_t FIRST_SKILL_LEVEL = 1;
constexpr int32_t ACCESSORY_SLOTS = 5;

// Two overloads hide that the record types name their category field differently, which lets
// skillMatches serve both skills and leader skills.
int32_t categoryOf(const SkillNallowInfo& record)
{
    return record.skill_ef_category_id;
}

int32_t categoryOf(const AbilityNarrowInfo& record)
{
    return record.ability_ef_category_id;
}

// Category -1 asks for nothing and passes everyone. Category 0 passes a dancer without a skill,
// whose record may be null. Otherwise the record must exist and carry the same category: asked for
// 3, a skill whose record says 5 fails, and so does a skill without a record.
bool skillMatches(int32_t category, int32_t skillId, const auto* record)
{
    if (category == -1)
        return true;
    if (category == 0 && skillId == 0)
        return true;
    return record && categoryOf(*record) == category;
}

}  // namespace

CharacterListLayer::CharacterListLayer() = default;
CharacterListLayer::~CharacterListLayer() = default;

bool CharacterListLayer::initWithIntent(const Intent* intent, Object* setting)
{
    if (!SceneBaseLayer::initWithIntent(intent, setting))
        return false;
    _root = LayoutCache::createNode(CSB_FILE_NAME);
    if (!_root)
        return false;
    addChild(_root);
    ui::Element layout(_root);

    // Must come before the detail is set up, because it fills the lists of shown ids and owned
    // flags handed over just below.
    initializePart(true);

    _detail = ui::addDialog<DialogCharaDetail>({this, 100}, &_touchManager);
    _detail->setArgByUnitBaseIdList(getServerAPICall(), _shownUnitIds, _shownOwnedFlags, 0, false);
    // The detail reports a unit id while elements are matched by base id, so a temporary UnitData
    // that carries just the id does the conversion. Unowned dancers are passed over, as they have
    // no new mark to clear.
    _detail->_onUnitShown = [this](int32_t unitId) {
        for (ElementData& element : _elements) {
            if (element.owned && element.baseId == UnitData{.m_unit_id = unitId}.getBaseUBID()) {
                CharaIconNode::setIsCharaNewIcon(unitId);
                element.icon->updateNewIcon();
            }
        }
    };
    _detail->_onSceneChangeRequest = [this] {
        if (_detail->_resultKind != RESULT_STRENGTHEN_SCENE)
            return;
        // Works on a copy, so that writing the back scene into it leaves the detail's own result
        // as it was.
        Intent next = _detail->_resultIntent;
        CharaStrengthenIntent{.backScene = SCENE_CHARACTER_LIST}.writeTo(next);
        // Takes the result of the call instead of plain true: if the change of scene is refused,
        // the back key and the icons go on working.
        _leaving = ui::leave(SCENE_CHARA_STRENGTHEN, &next);
    };

    _chrome = ui::placeChrome(this, layout,
                              {.lock = &_touchManager,
                               .callZ = 1,
                               .menuBackground = true,
                               .rhythm = true,
                               .backStack = &_back,
                               .title = MESSAGE_TITLE});
    if (_chrome.menu) {
        _chrome.menu->setDrawMailMissionNewsButton(false);
        _chrome.menu->setDrawMarquee(false);
    }
    // Back is ignored once a scene change is under way. Otherwise the detail gets the first chance
    // to close something, and the book is left when it had nothing to close.
    _back.ignoreWhile([this] { return _leaving; })
        .sound()
        .closeWith([this] { return _detail && _detail->closeSomething(); })
        .leave([this] { _leave(); });
    ui::listenToTouches(this, &_touchManager, {.whileUnlocked = true});
    scheduleUpdate();
    return true;
}

// The order matters: elements first, then their icons, then the dialog whose choices sort them.
// _listElements appends without clearing, so a second call on the same layer would list the
// dancers twice.
void CharacterListLayer::initializePart(bool includeUnowned)
{
    ui::Element layout(_root);
    _scrollView = _root->tryFind<ScrollView>("//pq_ScrollView");
    _ownedCount = _root->tryFind<Text>("//PossessionNumberNode/pq_Numerator");
    _totalCount = _root->tryFind<Text>("//PossessionNumberNode/pq_Denominator");
    if (auto* sort = _root->tryFind<Widget>("//pq_SortButton/SortButton")) {
        NodeUtils::setCommonDesignButtonScalingAnimationAndAddTouchEvent4(
            sort, sort->getParent(), nullptr, nullptr, [this](Widget*, TouchPhase phase) {
                if (phase == TouchPhase::Ended && !_touchManager.getIsTouch())
                    pressConditionButton();  // the window sounds as it opens
                return true;
            });
    }
    if (_scrollView) {
        _scrollView->setDirection(ScrollView::Direction::Vertical);
        _scrollView->setBarEnabled(true);
        _scrollView->setBarAutoHide(false);
        _scrollView->getBarStyle().width = 8;
        _scrollView->getBarStyle().fromCorner = {14, 14};
        _scrollView->scrollToTop();
        // Kept as the least inner height, so that renew can lay a short list out from the top of
        // the view.
        _viewHeight = _scrollView->getContentSize().height;
    }

    _listElements(includeUnowned);
    _makeIcons();

    // Without the dialog the next call would return at once, and the condition label further down
    // also needs it for its setup.
    createShowConditionDialog();
    sortAndNarrowDownFromDialog();

    if (auto* text = _root->tryFind<Text>("//pq_SortButton/SortText")) {
        _conditionLabel = ConditionShowButtonText::create();
        addChild(_conditionLabel);
        _conditionLabel->setup(text, _sortDialog, Sort::SORT_GROUP_CONDITION);
    }
    renew();
}

// Every dancer of the book, in its order: those owned, and, where asked, those not yet owned that may be shown.
void CharacterListLayer::_listElements(bool includeUnowned)
{
    const ConstData* master = ConstData::getInstance();
    std::vector<UnitData>& owned = AccountData::getInstance()->getUnits();
    for (const UnitDataBase& record : master->tables().units) {
        // Only the base record of a dancer gets an entry; records that point to another base are
        // variants of one already listed.
        if (record.unit_id != record.base_m_unit_id)
            continue;
        // Matches by base, since the player may own a variant. If a unit with id 1003 has base
        // 1001, it is found for record 1001, and the element then holds unitId 1003 and baseId
        // 1001.
        const auto found = std::ranges::find_if(owned, [&](const UnitData& unit) {
            const UnitDataBase* base = unit.getUnitBase();
            return base && base->base_m_unit_id == record.unit_id;
        });
        const UnitData* unit = found != owned.end() ? &*found : nullptr;
        // Three reasons to leave a dancer out: not owned when only owned ones are wanted,
        // display_flg unset, which drops even an owned one, or get_flg set on one not owned.
        if ((!unit && !includeUnowned) || !record.display_flg || (!unit && record.get_flg))
            continue;
        ElementData element;
        element.unitId = unit ? unit->m_unit_id : record.unit_id;
        element.baseId = record.unit_id;
        element.number = record.zukan_id;
        element.owned = unit != nullptr;
        // An owned variant is judged by its own record, so its rarity and skills count rather than
        // those of the base.
        element.master = unit ? master->getUnitBase(unit->m_unit_id) : &record;
        element.unit = unit;
        _elements.push_back(element);
    }
    // Runs before the loop below, so that both lists start out in book order; being stable, it
    // leaves equal numbers in table order.
    std::ranges::stable_sort(_elements, {}, &ElementData::number);
    for (const ElementData& element : _elements) {
        _shownUnitIds.push_back(element.unitId);
        _shownOwnedFlags.push_back(element.owned);
    }
}

// An icon for each dancer, drawn in batches; the book moves them itself.
void CharacterListLayer::_makeIcons()
{
    // The elements then keep a null icon, which is why the later loops test for it.
    if (!_scrollView)
        return;
    AutoBatchCharaIconNode::ParentMap layers;
    // The parent layers are made once and shared by the icons, so this has to come before the
    // loop.
    AutoBatchCharaIconNode::createAutoBatchParentNode(_scrollView->getInnerContainer(), layers);
    for (ElementData& element : _elements) {
        auto* icon = AutoBatchCharaIconNode::create();
        _scrollView->addChild(icon);
        // Set up from the base id even for owned dancers; sortAndNarrowDown puts the account's
        // values on them afterwards.
        icon->setup(element.baseId);
        icon->setTouchManager(&_touchManager);
        icon->setScale(ICON_SCALE);
        icon->setOptionVisible(true);
        icon->setShadowVisible(true);
        icon->showTypeIcon();
        icon->setupCharaTypeOnly(element.baseId);
        icon->setupEffectiveIconOnly(EffectiveIconEnable_All);
        icon->setupSkillNameOnly();
        icon->setSkillNameVisible(false);
        if (element.owned)
            icon->startNewMarkAnimation();
        icon->setupAutoBatch(_scrollView);
        icon->setParentToPart(layers);
        icon->setEnableColorIcon(element.owned);
        // The book moves its icons itself and runs their marks while they show (_showRowsInView).
        icon->unschedule("follow");
        icon->unscheduleUpdate();
        icon->setTouchCallback([this](Widget* button, TouchPhase phase) { _onIconTouch(button, phase); });
        element.icon = icon;
    }
}

void CharacterListLayer::createShowConditionDialog()
{
    // One dialog serves the whole life of the layer, so this can be called before each use.
    if (_sortDialog)
        return;
    _sortDialog = ui::addDialog<Sort>({this, 90}, &_touchManager, [this] {
        sortAndNarrowDownFromDialog();
        // The first sort runs before initializePart has made the label, hence the test.
        if (_conditionLabel)
            _conditionLabel->renew();
    });
}

void CharacterListLayer::pressConditionButton()
{
    createShowConditionDialog();
    _sortDialog->openScrollDialog();
}

void CharacterListLayer::sortAndNarrowDownFromDialog()
{
    if (!_sortDialog)
        return;
    sortAndNarrowDown(
        _sortDialog->getNarrowFlag(Sort::NARROW_RARITY), _sortDialog->getNarrowFlag(Sort::NARROW_ATTRIBUTE),
        _sortDialog->getNarrowFlag(Sort::NARROW_ROLE), _sortDialog->getNarrowFlag(Sort::NARROW_EFFECTIVE_EVENT),
        _sortDialog->getSkillSelectId(Sort::LIST_SKILL), _sortDialog->getSkillSelectId(Sort::LIST_LEADER_SKILL),
        _sortDialog->getSortId(Sort::SORT_GROUP_CONDITION),
        _sortDialog->getSortId(Sort::SORT_GROUP_ORDER) == Sort::ORDER_DESCENDING);
}

// A dancer must pass every group of conditions, but within a group one matching flag is enough.
// Empty rarity, attribute or role flags let nobody through, whereas empty event flags switch that
// test off. The verdict rests on the master record alone; the unit is not read.
bool CharacterListLayer::isUnitIconDrawMatch(const UnitDataBase* m, const UnitData*, uint32_t rarityFlags,
                                             uint32_t attributeFlags, uint32_t roleFlags, uint32_t eventFlags,
                                             int32_t skillCategory, int32_t leaderSkillCategory)
{
    if (!m)
        return false;
    const ConstData* master = ConstData::getInstance();
    if (!skillMatches(skillCategory, m->skill_id, master->getSkillNallowInfoFromSkillId(m->skill_id)))
        return false;
    if (!skillMatches(leaderSkillCategory, m->ability_id, master->getAbilityNarrowInfoFromAbilityId(m->ability_id)))
        return false;
    // The tens digit picks the flag: a rarity of 35 gives 3, which is tested against bit 1 << 2,
    // or 4. Anything outside 1 to 5 is refused before the shift, which a negative count would make
    // undefined.
    const int32_t rarity = m->rarity / 10;
    if (rarity < 1 || rarity > 5 || (rarityFlags & (1u << (rarity - 1))) == 0)
        return false;
    const int32_t a = m->attribute;
    // The dialog's flags do not follow the order of the attribute values: 8 stands for attribute
    // 1, 2 for 2, 1 for 3 and 4 for 4, so a plain shift would not do.
    const bool attribute = ((attributeFlags & 8) && a == 1) || ((attributeFlags & 2) && a == 2) ||
                           ((attributeFlags & 1) && a == 3) || ((attributeFlags & 4) && a == 4);
    if (!attribute)
        return false;
    const bool role = ((roleFlags & 1) && m->getIsRoleTypeLeader()) || ((roleFlags & 2) && m->getIsRoleTypeAce()) ||
                      ((roleFlags & 4) && m->getIsRoleTypeSupport());
    if (!role)
        return false;
    const bool event = eventFlags == 0 || ((eventFlags & 1) && NodeUtils::isAdventEffectiveUnit(m->unit_id)) ||
                       ((eventFlags & 2) && NodeUtils::isLiveEffectiveUnit(m->unit_id)) ||
                       ((eventFlags & 4) && NodeUtils::isBattleEffectiveUnit(m->unit_id));
    return event;
}

// Gives the number a dancer is sorted by and, for unowned ones, the number shown. When the unit
// pointer is null, the values come from the master record, and a missing record counts as 0.
int64_t CharacterListLayer::getParameterByCondition(const ElementData& element, int32_t condition, bool descending)
{
    const UnitDataBase* m = element.master;
    const UnitData* unit = element.owned ? element.unit : nullptr;
    const auto fromMaster = [m](auto member) -> int64_t { return m ? m->*member : 0; };
    // A missing skill has to end up last both ways, so its value depends on the direction: 0 lies
    // below the first level when descending, 2000000 above any level when ascending.
    const int64_t noSkill = descending ? 0 : NO_SKILL_ASCENDING;
    switch (condition) {
    case Sort::SORT_TOTAL_POWER:
        if (unit)
            return unit->getTotalPower();
        // Widened before the first addition, so the sum is formed in 64 bits.
        return m ? int64_t{m->hp_base} + m->heal_base + m->atk_base + m->luck_base : 0;
    case Sort::SORT_RARITY: return m ? m->rarity / 10 : 0;
    case Sort::SORT_LEVEL: return unit ? unit->unit_level : 1;
    case Sort::SORT_POWER: return unit ? unit->attack : fromMaster(&UnitDataBase::atk_base);
    case Sort::SORT_HP: return unit ? unit->hp : fromMaster(&UnitDataBase::hp_base);
    case Sort::SORT_HEART: return unit ? unit->heal : fromMaster(&UnitDataBase::heal_base);
    case Sort::SORT_LUCK: return unit ? unit->luck : fromMaster(&UnitDataBase::luck_base);
    case Sort::SORT_ATTRIBUTE: return m ? UnitData::getAttributePriority(m->attribute) : 0;
    case Sort::SORT_EQUIP:
        // Counts filled slots; an id of 0 or less is an empty one.
        return unit ? std::ranges::count_if(unit->equipment_item, [](int32_t id) { return id > 0; }) : 0;
    case Sort::SORT_SKILL:
        if (!m || m->skill_id < 1)
            return noSkill;
        return unit ? unit->skill_level : FIRST_SKILL_LEVEL;
    case Sort::SORT_ABILITY:
        if (!m || m->ability_id < 1)
            return noSkill;
        return unit ? unit->leader_skill_level : FIRST_SKILL_LEVEL;
    case Sort::SORT_NUMBER: return fromMaster(&UnitDataBase::zukan_id);
    case Sort::SORT_GET:
        if (unit)
            return unit->get_unixtime;
        return descending ? 0 : NO_TIME_ASCENDING;
    default: return 0;
    }
}

// The direction turns both the value and the tie-break. With level 80 on numbers 12 and 30,
// descending puts 30 first and ascending 12. Full equality returns false, as a strict ordering for
// the sort requires.
bool CharacterListLayer::sortElementData(const ElementData& a, const ElementData& b, int32_t condition, bool descending)
{
    const int64_t va = getParameterByCondition(a, condition, descending);
    const int64_t vb = getParameterByCondition(b, condition, descending);
    if (va != vb)
        return descending ? va > vb : va < vb;
    if (a.number != b.number)
        return descending ? a.number > b.number : a.number < b.number;
    return false;
}

// Used for dancers not owned, whose starting values no account record supplies. Sorted by
// accessories they read "0/5".
std::string CharacterListLayer::getBaseUnitParameterText(const ElementData& element, int32_t condition, bool descending)
{
    if (condition == Sort::SORT_GET)
        return "";  // there is no acquisition to show
    const long long value = getParameterByCondition(element, condition, descending);
    if (condition == Sort::SORT_EQUIP)
        return fmt::format("{}/{}", value, ACCESSORY_SLOTS);
    return fmt::format("{}", value);
}

// The dialog's condition is the index into the table. Condition 4 gives SORT_HP and 10 gives
// SORT_LEADER_SKILL; the table has 11 entries, so -1 or 11 falls back to SORT_LEVEL. A new dialog
// condition needs its entry at the matching position.
int32_t CharacterListLayer::convertSortConditionForCharaIconNode(int32_t condition)
{
    static constexpr int32_t MAP[] = {SORT_TOTAL_POWER, SORT_LEVEL, SORT_LEVEL,       SORT_ATTACK,
                                      SORT_HP,          SORT_HEAL,  SORT_LUCK,        SORT_LEVEL,
                                      SORT_ACCESSORIES, SORT_SKILL, SORT_LEADER_SKILL};
    if (condition < 0 || condition >= static_cast<int32_t>(std::size(MAP)))
        return SORT_LEVEL;
    return MAP[condition];
}

void CharacterListLayer::_findOwnedUnits()
{
    // The account's list of dancers is replaced each time it is fetched, as after an accessory is put on in a
    // dancer's detail: the records are found again rather than read through pointers into the list that went.
    AccountData& account = *AccountData::getInstance();
    // Unowned elements stay null, which makes getParameterByCondition fall back on the master
    // record.
    for (ElementData& element : _elements)
        element.unit = element.owned ? account.getUnitDataFromBaseUBID(element.baseId) : nullptr;
}

void CharacterListLayer::sortAndNarrowDown(uint32_t rarityFlags, uint32_t attributeFlags, uint32_t roleFlags,
                                           uint32_t eventFlags, int32_t skillCategory, int32_t leaderSkillCategory,
                                           int32_t condition, bool descending)
{
    // Has to come first, since the comparison below reads the account's values through these
    // pointers.
    _findOwnedUnits();
    for (ElementData& element : _elements) {
        element.shown = isUnitIconDrawMatch(element.master, element.unit, rarityFlags, attributeFlags, roleFlags,
                                            eventFlags, skillCategory, leaderSkillCategory);
    }
    // Sorts hidden elements along with the shown ones. Both are kept in one vector, and renew
    // gives places to the shown ones alone. Pointers to elements do not keep to the same dancer
    // across this step.
    std::ranges::stable_sort(_elements, [&](const ElementData& a, const ElementData& b) {
        return sortElementData(a, b, condition, descending);
    });
    // Refilled together in the new order, so index i means the same dancer in both lists and the
    // detail pages in the order of the icons.
    _shownUnitIds.clear();
    _shownOwnedFlags.clear();
    const bool showsSkill = condition == Sort::SORT_SKILL;
    const bool showsAbility = condition == Sort::SORT_ABILITY;
    for (ElementData& element : _elements) {
        // A hidden icon keeps its old text. That does no harm, because it passes through here
        // again before it is next shown.
        if (!element.shown)
            continue;
        _shownUnitIds.push_back(element.unitId);
        _shownOwnedFlags.push_back(element.owned);
        AutoBatchCharaIconNode* icon = element.icon;
        if (!icon)
            continue;
        // The level gives way when a skill or leader skill name is to be shown.
        icon->setLevelVisible(!showsSkill && !showsAbility);
        icon->setSkillNameVisible(showsSkill);
        if (showsAbility)
            icon->setAbilityNameVisible(true);
        // Owned icons read their value from the account by unit id; the others are handed a name
        // or a ready text.
        if (element.owned) {
            icon->setupAccountChara(
                element.unitId, static_cast<eSORT_CONDITIONS>(convertSortConditionForCharaIconNode(condition)), false);
        } else if (showsSkill) {
            icon->setupConstCharaSkillNameOnly(nullptr);  // the name the icon shows may be the leader skill's
        } else if (showsAbility) {
            icon->setupConstCharaAbilityNameOnly(nullptr);
        } else {
            icon->setupParamaterOnly(getBaseUnitParameterText(element, condition, descending),
                                     condition == Sort::SORT_LEVEL);
        }
        icon->setEnableColorIcon(element.owned);
        // Comes after the texts and colour have been set, so that the batched drawing takes them
        // up together.
        icon->applyNodeModification();
    }
    renew();
}

void CharacterListLayer::renew()
{
    int32_t owned = 0;
    if (_scrollView) {
        const int32_t count = static_cast<int32_t>(_shownUnitIds.size());
        // Rounds up, so a last row that is not full still counts: 11 dancers give (11 + 4) / 5 = 3
        // rows.
        const int32_t rows = (count + COLUMNS - 1) / COLUMNS;
        // Three rows need 20 + 3 * 112 = 356. The first row then lies at 356 - 66 = 290 and the
        // third at 66, half a pitch plus 10 from either edge. A taller view wins, and the icons
        // still hang from the top.
        const float height = std::max(20 + rows * PITCH, _viewHeight);
        _scrollView->setInnerSize({_scrollView->getInnerSize().width, height});
        _scrollView->scrollToTop();
        // Counts placed icons only, so narrowed-out dancers leave no gaps. With k = 7 the icon
        // goes to column 2 of row 1, at x = 66 + 2 * 112 = 290.
        int32_t k = 0;
        for (ElementData& element : _elements) {
            if (!element.icon)
                continue;
            element.icon->setVisible(element.shown);
            if (!element.shown)
                continue;
            element.icon->setPosition(MARGIN + static_cast<float>(k % COLUMNS) * PITCH,
                                      height - MARGIN - static_cast<float>(k / COLUMNS) * PITCH);
            ++k;
        }
        // The loop above made all shown icons visible; this hides those beyond the view at once
        // instead of at the next update. A time of 0 moves no animation on.
        _showRowsInView(0);
    }
    // The first figure counts owned dancers that pass the narrowing, while the second counts the
    // whole book whatever is narrowed out.
    for (const ElementData& element : _elements)
        owned += element.shown && element.owned ? 1 : 0;
    if (_ownedCount)
        _ownedCount->setString(fmt::format("{}", owned));
    if (_totalCount)
        _totalCount->setString(fmt::format("{}", _elements.size()));
}

// An id that is not in the list gives 0, so the detail starts at the first dancer.
int32_t CharacterListLayer::getTargetUnitIndex(int32_t unitId) const
{
    const auto found = std::ranges::find(_shownUnitIds, unitId);
    return found == _shownUnitIds.end() ? 0 : static_cast<int32_t>(found - _shownUnitIds.begin());
}

CharacterListLayer::ElementData* CharacterListLayer::findElementDataFromCharaIconButton(const Widget* button)
{
    for (ElementData& element : _elements) {
        if (element.icon && button && element.icon->getButton() == button)
            return &element;
    }
    return nullptr;
}

// Only notes what the finger did; update opens the detail. The touched dancer is remembered by id
// and not by element, as a sort may move the elements meanwhile.
void CharacterListLayer::_onIconTouch(Widget* button, TouchPhase phase)
{
    switch (phase) {
    case TouchPhase::Began: {
        ElementData* element = findElementDataFromCharaIconButton(button);
        if (!element)
            return;
        if (element->owned) {
            CharaIconNode::setIsCharaNewIcon(element->baseId);
            element->icon->updateNewIcon();
        }
        // Clears the time and distance of the last touch, which would otherwise count towards this
        // one.
        _tap.initialize();
        _tap.state = TapState::Pressed;
        _tap.unitId = element->unitId;
        _tap.button = button;
        return;
    }
    case TouchPhase::Moved:
        _tap.distance = button->getTouchBeganPosition().distance(button->getTouchMovePosition());
        return;
    case TouchPhase::Ended:
        // After a long hold, update has already dealt with the tap and set it to Idle. The later
        // release then changes no state, so the detail does not open twice.
        if (_tap.state == TapState::Pressed)
            _tap.state = TapState::Released;
        _tap.distance = button->getTouchBeganPosition().distance(button->getTouchEndPosition());
        return;
    // Keeps the distance last noted by a move, so a drag that was cancelled after 13 or more opens
    // nothing.
    case TouchPhase::Cancelled:
        if (_tap.state == TapState::Pressed)
            _tap.state = TapState::Released;
        return;
    }
}

void CharacterListLayer::update(float dt)
{
    // A hold counts as released after 0.685 seconds, with the finger still down. At 60 frames a
    // second that is the 42nd frame.
    if (_tap.state == TapState::Pressed) {
        _tap.time += dt;
        if (_tap.time >= LONG_TOUCH_TIME)
            _tap.state = TapState::Released;
    }
    if (_tap.state == TapState::Released) {
        // A tap under 13 made while the detail is open stays Released and is tried again next
        // frame. One that moved further, say 20, is dropped without opening anything.
        if (_tap.distance < TAP_SLACK && _detailOpen) {
            // the tap waits until the open detail has closed
        } else {
            if (_tap.distance < TAP_SLACK)
                _openDetail();
            _tap.initialize();
        }
    }
    if (_conditionLabel)
        _conditionLabel->update(dt);
    _showRowsInView(dt);
}

void CharacterListLayer::_showRowsInView(float dt)
{
    if (!_scrollView)
        return;
    // Rows out of the view are hidden, so that a long book costs only what shows.
    const float bottom = -_scrollView->getInnerPosition().y - PITCH;
    // Adds a row of slack at both ends. With a view 800 high and the inner container at y = -300,
    // the view covers 300 to 1100 and icons from 188 to 1212 are kept, so half-visible rows do not
    // vanish.
    const float top = bottom + _scrollView->getContentSize().height + 2 * PITCH;
    for (ElementData& element : _elements) {
        if (!element.icon)
            continue;
        const float y = element.icon->getPositionY();
        const bool wanted = element.shown && y >= bottom && y <= top;
        if (element.icon->isVisible() != wanted)
            element.icon->setVisible(wanted);
        // Stands in for the icons' own updates, which _makeIcons took off the schedule. Icons out
        // of view stand still.
        if (wanted)
            element.icon->update(dt);
    }
}

void CharacterListLayer::_openDetail()
{
    if (!_detail || _leaving)
        return;
    // Set before the dialog opens and cleared by its closed callback; in between, update holds
    // further taps back.
    _detailOpen = true;
    // Hands the lists over anew each time, because a sort since the last opening may have changed
    // them and the index counts within them.
    _detail->setArgByUnitBaseIdList(getServerAPICall(), _shownUnitIds, _shownOwnedFlags,
                                    getTargetUnitIndex(_tap.unitId), false);
    _detail->setClosedCallback([this] { _detailOpen = false; });
    _detail->openDialog();
}

void CharacterListLayer::_leave()
{
    // Set first, so that neither the back key nor a waiting tap can act while the scene changes.
    _leaving = true;
    unscheduleUpdate();
    ui::leave(CustomSceneManager::getInstance()->getPrevSceneID() == SCENE_IROIRO ? SCENE_IROIRO : SCENE_HOME);
}
