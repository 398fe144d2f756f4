/*
 * Shows one unit per page of the dialog: its header, its event marks and one of three tabs.
 * _buildPage loads the nodes once. After that _runPage drives the work: when the page index
 * changes or a reload is asked for, it has _refreshPageUnit resolve the unit and lowers the shown
 * flags, then fills the header and the tab in view if their flags are down. The methods share
 * _unit and _unitBase; a base without a unit means a greyed page with base values, and no base
 * means nothing is filled. Tab switches change only _tab and visibility, so the filling waits for
 * the next _runPage.
 */
#include "base/logic/ContentsOpen.h"
#include "base/logic/GameLogic.h"
#include "base/text/StringFormatter.h"
#include "data/account/AccountData.h"
#include "data/events/AdventEventData.h"
#include "data/events/EndContentsData.h"
#include "data/events/LiveEventData.h"
#include "data/master/ConstData.h"
#include "data/master/MasterTables.h"
#include "data/master/records/AccessoryRecords.h"
#include "data/master/records/AssetRecords.h"
#include "data/master/records/ScheduleRecords.h"
#include "data/master/records/SkillRecords.h"
#include "data/master/records/UnitRecords.h"
#include "engine/graphics/SpriteFrame.h"
#include "engine/scene/Sprite.h"
#include "net/connection/HttpContext.h"
#include "parts/charadetail/DialogCharaDetail.h"
#include "parts/dancers/CharaSprite.h"
#include "ui/Ui.h"
#include "ui/pemo/numbers/Colors.h"
#include "ui/pemo/rewards/AccessoryIcon.h"
#include "ui/pemo/text/Names.h"
#include "ui/pemo/text/PicturePaths.h"
#include "ui/text/FittedText.h"

#include <fmt/format.h>

using namespace engine;

namespace {

constexpr int32_t MESSAGE_NO_SKILL_NAME = 50300;
constexpr int32_t MESSAGE_NO_SKILL_TEXT = 50301;
constexpr int32_t MESSAGE_NO_LEADER_SKILL_NAME = 50302;
constexpr int32_t MESSAGE_NO_LEADER_SKILL_TEXT = 50303;
constexpr int32_t LIVE_EVENT_TYPE = 1;
constexpr int32_t ADVENT_EVENT_TYPE = 3;
// Both the cap in bestGrade and the row length of SPECIAL_FRAMES, which keeps grade - 1 inside the
// row. A higher value needs another path in each row, or the new entries would be null pointers.
constexpr int32_t TOP_GRADE = 4;
// As a sprite colour this is multiplied into the picture, so 127 of 255 leaves about half the
// brightness.
constexpr Rgb GREYED{127, 127, 127};

// Text size screens of the detail.
constexpr int32_t SCREEN_NAME = 3;
constexpr int32_t SCREEN_SKILL_NAME = 23;
constexpr int32_t SCREEN_SKILL_TEXT = 24;
constexpr int32_t SCREEN_LEADER_NAME = 25;
constexpr int32_t SCREEN_LEADER_TEXT = 26;

// Indexed by the Tab value, so the order must follow the enum.
constexpr const char* TAB_PAGES[] = {"FileNode_1/SkillNode", "FileNode_1/AccesorryNode", "FileNode_1/ProfileNode"};
// The index is shared with SPECIAL_FRAMES and with grades in _fillEventMarks: 0 live event, 1
// advent event, 2 ranked battle.
constexpr const char* SPECIAL_MARKS[] = {"pq_SpecialIcon01", "pq_SpecialIcon02", "pq_SpecialIcon03"};
// By mark, then grade from 1.
constexpr const char* SPECIAL_FRAMES[3][TOP_GRADE] = {
    {"menu/00_common/ui_00_common/00_IconSpecialLive_b.png", "menu/00_common/ui_00_common/00_IconSpecialLive_s.png",
     "menu/00_common/ui_00_common/00_IconSpecialLive_g.png", "menu/00_common/ui_00_common/00_IconSpecialLive_r.png"},
    {"menu/00_common/ui_00_common/00_IconSpecialAdvent_b.png", "menu/00_common/ui_00_common/00_IconSpecialAdvent_s.png",
     "menu/00_common/ui_00_common/00_IconSpecialAdvent_g.png",
     "menu/00_common/ui_00_common/00_IconSpecialAdvent_r.png"},
    {"menu/00_common/ui_00_common/00_IconSpecialBattle_b.png", "menu/00_common/ui_00_common/00_IconSpecialBattle_s.png",
     "menu/00_common/ui_00_common/00_IconSpecialBattle_g.png",
     "menu/00_common/ui_00_common/00_IconSpecialBattle_r.png"},
};
// One path per accessory slot, relative to FileNode_1/. _buildSlots reads five of them by slot
// index.
constexpr const char* SLOT_LABELS[] = {"AccesorryNode/pq_Label01", "AccesorryNode/pq_Label02",
                                       "AccesorryNode/pq_Label03", "AccesorryNode/pq_Label04",
                                       "AccesorryNode/pq_Label05"};
constexpr const char* AWAKEN_NODES[] = {"AwakenNode01", "AwakenNode02", "AwakenNode03", "AwakenNode04"};

bool isEventRunning(const EventDetailInfo& event, int64_t now)
{
    // Both ends count: an event from 100 to 200 runs at 100 and at 200, but not at 201.
    return event.startTime <= now && now <= event.endTime;
}

/// The highest grade from 1 to 4 among the records that name this unit or its first form.
template <class Records>
int32_t bestGrade(const Records& records, int32_t unitId, int32_t baseId)
{
    // Stays 0 when no record matches, which the caller takes as "no mark".
    int32_t best = 0;
    for (const auto& record : records) {
        const auto& bonus = *record;
        // A grade outside the range is skipped, not clamped: matching records with grades 2, 5 and
        // 3 give 3.
        if ((bonus.unit_id == unitId || bonus.unit_id == baseId) && bonus.effective_icon_grade >= 1 &&
            bonus.effective_icon_grade <= TOP_GRADE)
            best = std::max(best, bonus.effective_icon_grade);
    }
    return best;
}

template <class T>
std::vector<const T*> pointers(const std::vector<T>& records)
{
    std::vector<const T*> all;
    for (const T& record : records)
        all.push_back(&record);
    return all;
}

}  // namespace

// Slots open at the unit's current phase, always 0 to 5. Without a unit, a base or an awakening
// record it is 0. The clamp keeps callers inside _slots, which has five entries in use: an
// equip_num of 7 still gives 5.
int32_t DialogCharaDetail::_openSlotCount() const
{
    if (!_unit || !_unitBase)
        return 0;
    const UnitAwakenInfo* awakening = ConstData::getInstance()->getUnitAwakenInfo(_unitBase, _unit->phase);
    return awakening ? std::clamp(awakening->equip_num, 0, 5) : 0;
}

// Finds what the unit wears in a slot, or null for a bad index, an empty slot (id 0 or less) or an
// id that isn't found. The result is not the caller's to free: it belongs to the account or points
// into _arg._accessoryDataList, so it holds only while that list is unchanged.
const AccessoryData* DialogCharaDetail::_accessoryOfSlot(int32_t slot) const
{
    if (!_unit || slot < 0 || slot >= 5)
        return nullptr;
    const int32_t id = _unit->equipment_item[static_cast<size_t>(slot)];
    if (id <= 0)
        return nullptr;
    // The account is asked only for an own page. For any other page the id is searched in the list
    // that came with _arg.
    if (_isOwnPage)
        return AccountData::getInstance()->getAccessoryData(id);
    for (const AccessoryData& accessory : _arg._accessoryDataList) {
        if (accessory.user_accessory_id == id)
            return &accessory;
    }
    return nullptr;
}

// Does nothing once _page is loaded or while there is no container, so it may be called again. It
// loads the layout, puts the dancer in place of the placeholder, wires the tab buttons and ends
// with the skill tab in view.
void DialogCharaDetail::_buildPage()
{
    if (_page || !_pageContainer)
        return;
    auto* holder = Node::create();
    holder->setName("namelessNode");
    _pageContainer.addChild(holder);
    _page = ui::load(CSB_FILE_NAME_PAGE, holder);
    if (!_page)
        return;

    // The placeholder supplies the dancer's parent, draw order, position, rotation and height.
    // Without it _charaSprite isn't created here, which is why later code checks that pointer.
    ui::Element placeholder = _page["CharaNode/CharaImage"];
    if (placeholder) {
        _charaSprite = CharaSprite::create();
        placeholder.getParent().addChild(_charaSprite, placeholder->getLocalZOrder());
        _charaSprite->setPosition(placeholder->getPosition());
        _charaSprite->setRotation(placeholder->getRotation());
        // The scale is measured on the body that this setup gives; _fillHeader sets up the real
        // unit later without scaling again. A body 200 high with scale 0.5 covers 100, so a
        // placeholder 300 high makes the scale 3. A body of height 0 is left unscaled, which
        // avoids a division by zero.
        _charaSprite->setup(0);
        _charaSprite->playAnime("wait", true, 1.0f);
        // Fitted to the placeholder's height.
        if (const Sprite* body = _charaSprite->getCharaSprite();
            body && body->getContentSize().height * body->getScaleY() > 0)
            _charaSprite->setScale(placeholder->getContentSize().height /
                                   (body->getContentSize().height * body->getScaleY()));
        placeholder.hide();
    }

    // Each tab page has its own buttons to the two other tabs, hence two entries per page.
    const struct {
        const char* button;
        Tab target;
    } tabButtons[] = {
        {"SkillNode/tab/AccesorryButton/pq_AccesorryButton", TAB_ACCESSORY},
        {"SkillNode/tab/ProfileButton/pq_ProfileButton", TAB_PROFILE},
        {"AccesorryNode/tab/SkillButton/pq_SkillButton", TAB_SKILL},
        {"AccesorryNode/tab/ProfileButton/pq_ProfileButton", TAB_PROFILE},
        {"ProfileNode/tab/SkillButton/pq_SkillButton", TAB_SKILL},
        {"ProfileNode/tab/AccesorryButton/pq_AccesorryButton", TAB_ACCESSORY},
    };
    for (const auto& entry : tabButtons) {
        if (auto* button = _page.find<Widget>(std::string("FileNode_1/") + entry.button)) {
            // Copied so that the callback owns its value; entry refers to a local array that is
            // gone by the time of a touch.
            const Tab target = entry.target;
            button->setOnTouch([this, target](Widget*, TouchPhase phase) {
                if (phase != TouchPhase::Ended)
                    return;
                _showTab(target);
                SoundUtils::playSe(SE_SYS_KIRIKAE);
            });
        }
    }
    // Needs _page loaded, because the slot labels are looked up in it.
    _buildSlots();
    // Set together with the visibility below, since _showTab trusts _tab to name the one page that
    // is showing.
    _tab = TAB_SKILL;
    for (int32_t tab = 0; tab < 3; ++tab)
        _page[TAB_PAGES[tab]].setVisible(tab == TAB_SKILL);
}

// Hides the page named by the old _tab before overwriting it; the other way round, the old page
// would stay visible under the new one. Choosing the current tab hides and shows the same page, so
// it stays in view.
void DialogCharaDetail::_showTab(Tab tab)
{
    _page[TAB_PAGES[_tab]].hide();
    _tab = tab;
    _page[TAB_PAGES[_tab]].show();
}

// Prepares both looks of each slot in advance, one with an accessory icon and one with a plus
// sign. _fillAccessoryTab then only picks one and hangs it on the slot's label. The forms also go
// into _retainer, because at most one of the two is in the scene at a time.
void DialogCharaDetail::_buildSlots()
{
    for (int32_t index = 0; index < 5; ++index) {
        Slot& slot = _slots[static_cast<size_t>(index)];
        // Holds index by value, so each slot reports its own number. All touch phases are passed
        // on; _onSlotTouch has to sort them out.
        const auto handler = [this, index](Widget*, TouchPhase phase) { _onSlotTouch(index, phase); };
        // Captures by reference, which holds because it is called only within this loop pass. With
        // equipped set it also stores the icon in slot.icon, which _fillAccessoryTab needs.
        const auto makeForm = [&](bool equipped) {
            ui::Element form = ui::load(CSB_FILE_NAME_SLOT);
            _retainer.emplace_back(form.get());
            form["pq_IconNode"].removeAllChildren();
            form["Text"].setText("");
            ui::Element image = form["Image_1"];
            if (equipped) {
                auto* icon = Pemo::AccessoryIcon::create();
                icon->initSetup();
                icon->setupLockUi(Pemo::AccessoryIcon::Mode::ShowLock);
                form["pq_IconNode"].addChild(icon);
                icon->setTouchCallback(handler);
                slot.icon = icon;
            } else {
                ui::Element remove = ui::load("menu/00_common/ui_00_AccessoryIcon_Remove.csb", form["pq_IconNode"]);
                // Lets the touch go on to the cover added below, which carries the handler.
                if (auto* button = remove.find<Widget>("Button"))
                    button->setSwallowTouches(false);
                form["Text"].setText("-");
                remove.optional("text").setText("+");
            }
            if (image) {
                // An empty widget with the image's place and size that takes touches for the whole
                // form. The empty form has no icon, so there it is the only node with the handler.
                // It doesn't swallow touches, so other nodes under the finger still get them.
                auto* cover = Widget::create();
                cover->setName("GeneratedWidget_buttonUse");
                cover->setPosition(image->getPosition());
                cover->setAnchorPoint(image->getAnchorPoint());
                cover->setContentSize(image->getContentSize());
                cover->setTouchEnabled(true);
                cover->setSwallowTouches(false);
                cover->setOnTouch(handler);
                image.getParent().addChild(cover);
            }
            return form;
        };
        slot.equipped = makeForm(true);
        slot.empty = makeForm(false);
        slot.spare = ui::load(CSB_FILE_NAME_SLOT);
        _retainer.emplace_back(slot.spare.get());
        slot.label = _page[std::string("FileNode_1/") + SLOT_LABELS[index]];
    }
}

// Turns _pageIndex into _unit and _unitBase, according to the kind of list in _arg. Both are
// cleared first, so an index outside the list leaves them null and _runPage stops early. The
// unit's values are calculated here, before _fillHeader reads them.
void DialogCharaDetail::_refreshPageUnit()
{
    _unit = nullptr;
    _unitBase = nullptr;
    const int32_t index = _pageIndex;
    // An index with no flag counts as not owned.
    _isOwnPage = index >= 0 && index < std::ssize(_arg._ownFlags) && _arg._ownFlags[static_cast<size_t>(index)];
    AccountData& account = *AccountData::getInstance();
    if (_arg.kind == Arg::KIND_UNIT_DATA) {
        if (index >= 0 && index < std::ssize(_arg._unitDataList)) {
            // Points into _arg's own list, so that list must not change while the page uses _unit.
            _unit = &_arg._unitDataList[static_cast<size_t>(index)];
            // The base attached to the unit comes first; the lookup by id serves only units that
            // came without one.
            _unitBase = _unit->unitBase ? _unit->unitBase : ConstData::getInstance()->getUnitBase(_unit->m_unit_id);
        }
    } else if (_arg.kind == Arg::KIND_UNIT_BASE_IDS) {
        if (index >= 0 && index < std::ssize(_arg._unitBaseIdList)) {
            const int32_t id = _arg._unitBaseIdList[static_cast<size_t>(index)];
            // Only an own page looks for a unit. Otherwise, or if the account has none, the base
            // alone is shown, which gives the greyed page.
            _unit = _isOwnPage ? account.getUnitDataFromUBID(id) : nullptr;
            _unitBase = _unit ? _unit->getUnitBase() : ConstData::getInstance()->getUnitBase(id);
        }
    } else if (index >= 0 && index < std::ssize(_arg._unitIdList)) {
        // This kind shows only units the account holds: if none is found the base stays null too,
        // and nothing is filled.
        _unit = account.getUnitDataFromUBID(_arg._unitIdList[static_cast<size_t>(index)]);
        _unitBase = _unit ? _unit->getUnitBase() : nullptr;
    }
    if (_unit && _unitBase && _isOwnPage) {
        GameLogic::calcUnitData(_unit, false, true);
    } else if (_unit && _unitBase) {
        // Another player's dancer wears that player's accessories, which the host handed over.
        GameLogic::calcUnitData(_unit, false, false);
        // An id of 0 or less is an empty slot. A worn id that isn't in the list adds nothing to
        // the values.
        for (const int32_t worn : _unit->equipment_item) {
            for (const AccessoryData& accessory : _arg._accessoryDataList) {
                if (worn > 0 && accessory.user_accessory_id == worn)
                    GameLogic::_addEquipAccessoryParameterToUnitSub(_unit, &accessory);
            }
        }
    }
    // The unit's own id wins over the base's; 0 means that the page has neither.
    _shownUnitId = _unit ? _unit->m_unit_id : (_unitBase ? _unitBase->unit_id : 0);
}

// Meant to be called again and again: the shown flags keep the costly filling to once per unit and
// tab, while the visibility and tint at the end are set on each call that gets that far.
void DialogCharaDetail::_runPage()
{
    if (_pageIndex != _refreshedIndex || _reloadUnit) {
        _refreshedIndex = _pageIndex;
        _reloadUnit = false;
        _refreshPageUnit();
        // Lowering all flags makes the header and each tab fill again for the new unit, the tabs
        // only when they come into view.
        _headerShown = false;
        std::fill(std::begin(_tabShown), std::end(_tabShown), false);
    }
    if (!_unitBase || !_page)
        return;
    // The header goes before the tabs because _fillHeader may switch to the skill tab when there
    // is no unit. The checks below then see the new _tab and fill it in this same call.
    if (!_headerShown) {
        _headerShown = true;
        _fillHeader();
    }
    if (_tab == TAB_SKILL && !_tabShown[TAB_SKILL]) {
        _tabShown[TAB_SKILL] = true;
        _fillSkillTab();
    }
    if (_tab == TAB_ACCESSORY && !_tabShown[TAB_ACCESSORY]) {
        _tabShown[TAB_ACCESSORY] = true;
        _fillAccessoryTab();
    }
    // Waits for a unit; until there is one the flag stays down.
    if (_tab == TAB_PROFILE && !_tabShown[TAB_PROFILE] && _unit) {
        _tabShown[TAB_PROFILE] = true;
        _fillProfileTab();
    }

    _page["PowerParameter/AttributeIcon"].show();
    for (const char* value : {"PowerNode/PowerParameter/PowerText_PM", "HeartNode/HeartParameter/HeartText_PM",
                              "HpNode/HpParameter/HpText_PM", "LuckNode/LuckParameter/LuckText_PM"})
        _page[value].show();
    for (const char* node : AWAKEN_NODES)
        _page[node].hide();
    _page["//panel"].setVisible(!_unit);
    // White leaves the pictures in their own colours; grey marks a page that has a base but no
    // unit.
    const Rgb tint = _unit ? Rgb{255, 255, 255} : GREYED;
    // Set on each run, so a body brought in by the setup in _fillHeader is tinted too.
    if (_charaSprite && _charaSprite->getCharaSprite())
        _charaSprite->getCharaSprite()->setColor(tint);
    _page["WindowBg01Image"].setColor(tint);
    for (const char* mark : SPECIAL_MARKS)
        _page[mark].setColor(tint);
}

// Needs _unitBase, as _runPage ensures; _unit may be null. Without a unit it shows the base
// values, level 1 and bonuses of 0.
void DialogCharaDetail::_fillHeader()
{
    const UnitDataBase& base = *_unitBase;
    // The listener is optional. It is told after each refresh that finds a base, so a reload
    // reports the same id again.
    if (_onUnitShown)
        _onUnitShown(_shownUnitId);

    // Each role has two nodes, one for having it and one for not having it. Setting them from
    // opposite conditions leaves exactly one of the pair visible.
    _page["//pq_Leader"].setVisible(base.getIsRoleTypeLeader());
    _page["//pq_NoLeader"].setVisible(!base.getIsRoleTypeLeader());
    _page["//pq_Ace"].setVisible(base.getIsRoleTypeAce());
    _page["//pq_NoAce"].setVisible(!base.getIsRoleTypeAce());
    _page["//pq_Technique"].setVisible(base.getIsRoleTypeSupport());
    _page["//pq_NoTechnique"].setVisible(!base.getIsRoleTypeSupport());
    _fillEventMarks();

    if (_charaSprite) {
        _charaSprite->setup(_shownUnitId);
        _charaSprite->playAnime("wait", true, 1.0f);
    }

    const bool hasUnit = _unit != nullptr;
    _page["CharaNumber/pq_num"].setText(base.zukan_id);
    _page["PowerNode/PowerParameter/PowerText_PM"].setText(hasUnit ? _unit->attack : base.atk_base);
    _page["HeartNode/HeartParameter/HeartText_PM"].setText(hasUnit ? _unit->heal : base.heal_base);
    _page["HpNode/HpParameter/HpText_PM"].setText(hasUnit ? _unit->hp : base.hp_base);
    _page["LuckNode/LuckParameter/LuckText_PM"].setText(hasUnit ? _unit->luck : base.luck_base);
    _page["Lv/pq_Numerator"].setText(hasUnit ? _unit->unit_level : 1);
    _page["Lv/pq_Denominator"].setText(base.getMaxLv());
    ui::fitText(_page["CharaName/pq_CharaName"], SCREEN_NAME, base.name);
    // Integer division keeps the tens of the rarity as the star count: 45 gives 4 stars, and so
    // does 49. The star picture must be chosen by the same number.
    _page["Star/pq_num"].setText(base.rarity / 10);
    _page["Star/Star"].setPicture(Pemo::getRarityStarImagePath(base.rarity / 10));
    // Stays empty if no group matches, which clears the name left by the previous page. If several
    // match, the last one wins.
    std::string lineage;
    for (const LineageInfo& group : ConstData::getInstance()->tables().lineages) {
        if (group.id == base.group_id)
            lineage = group.name;
    }
    _page["CharaName/pq_Kakei"].setText(lineage);
    _page["AwakenNode01/pq_DiskPowerCountText"].setText(hasUnit ? _unit->power_bonus : 0);
    _page["AwakenNode02/pq_DiskHeartCountText"].setText(hasUnit ? _unit->heal_bonus : 0);
    _page["AwakenNode03/pq_DiskHpCountText"].setText(hasUnit ? _unit->hp_bonus : 0);

    // The number is padded to two digits, so attribute 3 looks for 00_attributeicon_b03.png. If
    // that frame isn't loaded, a stock picture is used instead.
    std::string attribute = fmt::format("menu/00_common/ui_00_common/00_attributeicon_b{:02}.png", base.attribute);
    if (!spriteFrames().find(attribute))
        attribute = "chara/icon/chara_icon_0001.png";
    _page["AttributeIcon"].setPicture(attribute);
    _page["Attribute/pq_attribute"].setPicture(attribute);

    if (hasUnit) {
        _page["Awake/pq_Awakenum"].setText(
            GameLogic::getUnitGenealogyCurrentAwakeCount(_unit->m_unit_id, _unit->phase));
        _page["Awake/pq_AwakeMaxnum"].setText(GameLogic::getUnitGenealogyMaxAwakeCount(_unit->m_unit_id));
        _page["Awake"].show();
    } else {
        // The counts depend on a unit's phase, so without a unit they are hidden, and the page
        // returns to the skill tab, which can be filled from the base alone.
        _page["Awake"].hide();
        if (_tab != TAB_SKILL)
            _showTab(TAB_SKILL);
    }

    int32_t worn = 0;
    if (_unit) {
        for (const int32_t id : _unit->equipment_item)
            worn += id > 0 ? 1 : 0;
    }
    // The notice appears only if a slot is still free on an own page that may be edited. With an
    // equip_num of 3, two worn accessories show it and three hide it. No unit or no awakening
    // record hides it as well.
    const UnitAwakenInfo* awakening =
        _unit ? ConstData::getInstance()->getUnitAwakenInfo(_unitBase, _unit->phase) : nullptr;
    _accessoryInfo.setVisible(_isOwnPage && !_isReadOnly && awakening && worn < awakening->equip_num);
}

// Finds the best bonus grade of the shown unit for each of the three marks and shows the matching
// frame. A grade of 0 hides the mark, so marks from the previous page don't linger.
void DialogCharaDetail::_fillEventMarks()
{
    // Event times are compared with the server's time, not with the device clock.
    const int64_t now = HttpContext::getInstance()->getServerTime();
    const int32_t unitId = _shownUnitId, baseId = _unitBase->base_m_unit_id;
    int32_t grades[3] = {};
    for (const EventDetailInfo& event : ConstData::getInstance()->tables().events) {
        if (!isEventRunning(event, now))
            continue;
        if (event.event_type == LIVE_EVENT_TYPE && LiveEventData::getInstance()) {
            std::vector<const LiveUnitScoreBonusInfo*> matching;
            // Kept in a local because matching holds pointers into it; it must live until
            // bestGrade has returned.
            const auto all = LiveEventData::getInstance()->getUnitBonus();
            for (const LiveUnitScoreBonusInfo& bonus : all) {
                // The list covers more than one event, so without this test a bonus of an event
                // that isn't running could light the mark.
                if (bonus.event_id == event.event_id)
                    matching.push_back(&bonus);
            }
            // Several events of one type may run at once; the highest grade among them stays.
            grades[0] = std::max(grades[0], bestGrade(matching, unitId, baseId));
        } else if (event.event_type == ADVENT_EVENT_TYPE && AdventEventData::getInstance()) {
            grades[1] =
                std::max(grades[1], bestGrade(AdventEventData::getInstance()->getBonusUnitFromEventID(event.event_id),
                                              unitId, baseId));
        }
    }
    // Ranked battle has its own schedule instead of an entry in the events loop. If it isn't open
    // yet or has no current season, the grade stays 0.
    if (ContentsOpen::isOpenedContents(ContentsOpen::OPEN_RANKED_BATTLE) && EndContentsData::getInstance()) {
        const EndContentsData& ranked = *EndContentsData::getInstance();
        if (const auto* season = ranked.getCurrentEndContentsSchedule(now))
            grades[2] = bestGrade(ranked.getEndContentsEffectiveUnitList(season->effective_group), unitId, baseId);
    }
    for (int32_t mark = 0; mark < 3; ++mark) {
        ui::Element sprite = _page[SPECIAL_MARKS[mark]];
        const int32_t grade = grades[mark];
        // Grades count from 1 and the array from 0: mark 1 with grade 3 reads
        // SPECIAL_FRAMES[1][2], the advent frame ending in _g. Grade 0 gives an empty name, which
        // skips the lookup.
        const std::string frame = grade >= 1 ? SPECIAL_FRAMES[mark][grade - 1] : "";
        const bool found = !frame.empty() && spriteFrames().find(frame);
        if (found)
            sprite.setPicture(frame);
        sprite.setVisible(found);
    }
}

// Fills the skill and the leader skill, both taken from the base, so it works without a unit. If
// either is missing, its icon and level are hidden and stock messages replace name and text; the
// part itself stays visible.
void DialogCharaDetail::_fillSkillTab()
{
    const ConstData& data = *ConstData::getInstance();
    const UnitDataBase& base = *_unitBase;
    const ui::Element skillNode = _page["FileNode_1/SkillNode"];
    // Without a unit both levels count as 1, and the maximum below does too, so the label reads
    // 1/1.
    const int32_t skillLevel = _unit ? _unit->skill_level : 1;
    const int32_t leaderLevel = _unit ? _unit->leader_skill_level : 1;

    const SkillDataBase* skill = data.getSkillBase(base.skill_id);
    const ui::Element skillPart = skillNode["SkillNode"];
    for (const char* part : {"SkillIconNode/pq_SkillIcon", "pq_Charge", "cost", "pq_SkillLevel", "LevelImage"})
        skillPart[part].setVisible(skill != nullptr);
    skillPart.show();
    if (skill) {
        ui::fitText(skillPart["pq_SkillName"], SCREEN_SKILL_NAME,
                    Pemo::getDetailedSkillNameStringFromUnitDataBase(&base, 0));
        ui::formatInto(skillPart["pq_SkillDiscription"], SCREEN_SKILL_TEXT,
                       StringFormatter().replaceSkillText(skill, skillLevel, false));
        skillPart["pq_Charge"].setText(skill->getCost(skillLevel));
        Texture* icon = NodeUtils::loadSkillIcon(skill->skill_icon);
        // Skill icon 1 stands in for an icon that can't be loaded. If that fails as well, the
        // sprite keeps the texture it has.
        if (!icon)
            icon = NodeUtils::loadSkillIcon(1);
        if (auto* sprite = skillPart.find<Sprite>("SkillIconNode/pq_SkillIcon"); sprite && icon)
            sprite->setTexture(icon);
        skillPart["pq_SkillLevel"].setText(fmt::format("{}/{}", skillLevel, _unit ? _unit->getMaxSkillLv() : 1));
    } else {
        ui::fitText(skillPart["pq_SkillName"], SCREEN_SKILL_NAME, messageText(MESSAGE_NO_SKILL_NAME));
        ui::fitText(skillPart["pq_SkillDiscription"], SCREEN_SKILL_TEXT, messageText(MESSAGE_NO_SKILL_TEXT));
    }

    const AbilityDataBase* leader = data.getAbilityBase(base.ability_id);
    const ui::Element leaderPart = skillNode["LeaderSkillNode"];
    leaderPart.show();
    for (const char* part : {"SkillIconNode/pq_SkillIcon", "pq_LeaderSkillLevel", "LevelImage_0"})
        leaderPart[part].setVisible(leader != nullptr);
    if (leader) {
        ui::fitText(leaderPart["pq_LeaderSkillName"], SCREEN_LEADER_NAME,
                    Pemo::getDetailedAbilityNameStringFromUnitDataBase(&base, 0));
        ui::formatInto(leaderPart["pq_LeaderSkillDiscription"], SCREEN_LEADER_TEXT,
                       StringFormatter().replaceAbilityText(leader, leaderLevel));
        leaderPart["pq_LeaderSkillLevel"].setText(
            fmt::format("{}/{}", leaderLevel, _unit ? _unit->getMaxAbilityLv() : 1));
    } else {
        ui::fitText(leaderPart["pq_LeaderSkillName"], SCREEN_LEADER_NAME, messageText(MESSAGE_NO_LEADER_SKILL_NAME));
        ui::fitText(leaderPart["pq_LeaderSkillDiscription"], SCREEN_LEADER_TEXT,
                    messageText(MESSAGE_NO_LEADER_SKILL_TEXT));
    }
}

// Takes the old forms off all labels, then hangs one form on each open slot. Slots above the open
// count keep a bare label.
void DialogCharaDetail::_fillAccessoryTab()
{
    // Detaching comes first because a node can have only one parent: adding a form that still
    // hangs on a label would break that. It also comes before the unit check, so a page without a
    // unit loses the forms of the last one.
    for (Slot& slot : _slots) {
        if (slot.attached)
            slot.attached.remove();
        slot.attached = {};
    }
    if (!_unit)
        return;
    const int32_t open = _openSlotCount();
    for (int32_t index = 0; index < open; ++index) {
        Slot& slot = _slots[static_cast<size_t>(index)];
        const AccessoryData* accessory = _accessoryOfSlot(index);
        // An accessory whose base record is missing is shown as an empty slot, since its name
        // can't be read.
        if (accessory && accessory->accessoryBase) {
            slot.equipped["Text"].setText(accessory->accessoryBase->name);
            // An own accessory is handed over by id. One from another player was found in the
            // host's list, so the record itself is passed.
            if (_isOwnPage)
                slot.icon->setAccessoryId(accessory->user_accessory_id, Pemo::AccessoryIconInfoType::Level, false,
                                          false, false, &_newMarkConductor);
            else
                slot.icon->setAccessoryData(accessory, Pemo::AccessoryIconInfoType::Level, false, false, false,
                                            &_newMarkConductor);
            slot.icon->setupEquippedCharaIconOnly(0);
            slot.icon->setDrawCharaIcon(false);
            slot.attached = slot.equipped;
        } else {
            slot.attached = slot.empty;
        }
        slot.label.addChild(slot.attached);
    }
}

// The text comes from the base record. It is written even when empty, so the previous unit's
// comment doesn't stay.
void DialogCharaDetail::_fillProfileTab()
{
    std::string comment;
    if (_unitBase)
        comment = _unitBase->textData.comment;
    _page["FileNode_1/ProfileNode/pq_text"].setText(comment);
}
