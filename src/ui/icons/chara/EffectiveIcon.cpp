/*
 * Marks characters that have a bonus in events now running. One static table, shared by all icons,
 * maps a base unit id and an event to a grade; initialize rebuilds it when needed from the master,
 * event and season data. setup looks up the wanted events there and turns their grades into icon
 * ids, and renew cycles the sprite through those ids. initialize must come first, as setup and
 * renew do nothing without a sprite, and a table rebuilt later reaches an icon only at its next
 * setup.
 */
#include "ui/icons/chara/EffectiveIcon.h"

#include "base/logic/ContentsOpen.h"
#include "data/events/AdventEventData.h"
#include "data/events/EndContentsData.h"
#include "data/events/LiveEventData.h"
#include "data/master/ConstData.h"
#include "data/master/MasterTables.h"
#include "net/connection/HttpContext.h"
#include "ui/Ui.h"

using namespace engine;

namespace {

constexpr float CYCLE_SECONDS = 3;
constexpr int64_t MIN_REBUILD_SECONDS = 10;
constexpr int32_t LIVE_EVENT_TYPE = 1;
constexpr int32_t ADVENT_EVENT_TYPE = 3;

constexpr std::pair<eEffectiveIconEnableFlag, eEffectiveIconEvent> EVENTS[] = {
    {EffectiveIconEnable_Live, eEffectiveIconEvent::Live},
    {EffectiveIconEnable_Advent, eEffectiveIconEvent::Advent},
    {EffectiveIconEnable_Battle, eEffectiveIconEvent::Battle},
};

bool areEventsUnlocked()
{
    return ContentsOpen::isOpenedContents(ContentsOpen::OPEN_EVENT);
}

bool isRankedBattleUnlocked()
{
    return ContentsOpen::isOpenedContents(ContentsOpen::OPEN_RANKED_BATTLE);
}

bool isOpenAt(const EventDetailInfo& event, int64_t time)
{
    return event.startTime <= time && time <= event.endTime;
}

}  // namespace

// A changed unlock asks for a rebuild at once. Otherwise the table is left alone for 10 seconds,
// and after that it is rebuilt only if some event is open now but was not at the last build, or
// the reverse.
bool EffectiveIcon::needsUpdateEffectiveIconTable()
{
    if (!_isCreateTable || _isOpenedEvent != areEventsUnlocked() || _isOpenedBattle != isRankedBattleUnlocked())
        return true;
    const int64_t now = HttpContext::getInstance()->getServerTime();
    if (now - _createUnixTime < MIN_REBUILD_SECONDS)
        return false;
    return std::ranges::any_of(ConstData::getInstance()->tables().events, [&](const EventDetailInfo& event) {
        return isOpenAt(event, now) != isOpenAt(event, _createUnixTime);
    });
}

void EffectiveIcon::createEffectiveIconTable()
{
    // Until all four sources exist nothing is built and _isCreateTable stays as it was, so a later
    // call tries again.
    const bool hasData = ConstData::getInstance() && LiveEventData::getInstance() && AdventEventData::getInstance() &&
                         EndContentsData::getInstance();
    if (!hasData || !needsUpdateEffectiveIconTable())
        return;

    _effectiveIconTable.clear();
    _isOpenedEvent = areEventsUnlocked();
    _isOpenedBattle = isRankedBattleUnlocked();
    // Set before the two fill methods, which both judge by this time, so that the table matches
    // one moment and the next check can compare against it.
    _createUnixTime = HttpContext::getInstance()->getServerTime();
    if (_isOpenedEvent)
        _addEventBonuses();
    if (_isOpenedBattle)
        _addSeasonBonuses();
    _isCreateTable = true;
}

void EffectiveIcon::_addEventBonuses()
{
    for (const EventDetailInfo& event : ConstData::getInstance()->tables().events) {
        if (!isOpenAt(event, _createUnixTime))
            continue;
        if (event.event_type == LIVE_EVENT_TYPE) {
            for (const auto& bonus : LiveEventData::getInstance()->getUnitBonus()) {
                if (bonus.event_id == event.event_id)
                    addElementToEffectiveIconTable(bonus.unit_id, eEffectiveIconEvent::Live,
                                                   bonus.effective_icon_grade);
            }
        } else if (event.event_type == ADVENT_EVENT_TYPE) {
            for (const auto* bonus : AdventEventData::getInstance()->getBonusUnitFromEventID(event.event_id))
                addElementToEffectiveIconTable(bonus->unit_id, eEffectiveIconEvent::Advent,
                                               bonus->effective_icon_grade);
        }
    }
}

void EffectiveIcon::_addSeasonBonuses()
{
    const EndContentsData& ranked = *EndContentsData::getInstance();
    const auto* season = ranked.getCurrentEndContentsSchedule(_createUnixTime);
    if (!season)
        return;
    for (const auto* bonus : ranked.getEndContentsEffectiveUnitList(season->effective_group))
        addElementToEffectiveIconTable(bonus->unit_id, eEffectiveIconEvent::Battle, bonus->effective_icon_grade);
}

void EffectiveIcon::addElementToEffectiveIconTable(int32_t baseUnitId, eEffectiveIconEvent event,
                                                   eEffectiveIconGrade grade)
{
    // try_emplace stores the grade only for a new pair, so grades 2, 5 and 3 in turn leave 5.
    eEffectiveIconGrade& best = _effectiveIconTable[baseUnitId].try_emplace(event, grade).first->second;
    best = std::max(best, grade);
}

bool EffectiveIcon::getEffectiveGradeFromUbidAndEventType(int32_t baseUnitId, eEffectiveIconEvent event,
                                                          eEffectiveIconGrade* grade)
{
    const auto unit = _effectiveIconTable.find(baseUnitId);
    if (!grade || unit == _effectiveIconTable.end() || !unit->second.contains(event))
        return false;
    *grade = unit->second.at(event);
    return true;
}

void EffectiveIcon::initialize(Sprite* sprite)
{
    createEffectiveIconTable();
    _sprite = sprite ? sprite : add<Sprite>();
}

void EffectiveIcon::setup(int32_t unitId, eEffectiveIconSize size, eEffectiveIconEnableFlag events)
{
    if (!_sprite)
        return;
    _iconIds.clear();
    // Forgetting the slot makes renew load a picture even if the number is the same as before,
    // since the ids behind it may differ. _seconds is kept, so the cycle goes on from where it
    // was.
    _shown.reset();

    const ConstData& master = *ConstData::getInstance();
    const UnitDataBase* unit = master.getUnitBase(unitId);
    // The lookup goes by base id, so units with the same base share their bonuses; an unknown unit
    // is looked up by the id given.
    const int32_t baseId = unit ? unit->base_m_unit_id : unitId;
    for (const auto& [flag, event] : EVENTS) {
        eEffectiveIconGrade grade = 0;
        if ((events & flag) && getEffectiveGradeFromUbidAndEventType(baseId, event, &grade))
            _iconIds.push_back(
                master.getEffectiveIconDataIdFromEventGradeSize(static_cast<int32_t>(event), grade, size));
    }
    renew(0);
}

void EffectiveIcon::renew(float dt)
{
    if (!_sprite)
        return;
    if (_iconIds.empty())
        return _sprite->setVisible(false);

    _seconds += dt;
    if (_seconds >= CYCLE_SECONDS)
        _seconds = 0;
    // The icons share the 3 seconds evenly: with two ids, 1.6 seconds gives 1.6 / 3 * 2 = 1.07,
    // which is slot 1.
    const auto turn = static_cast<size_t>(_seconds / CYCLE_SECONDS * static_cast<float>(_iconIds.size()));
    // Rounding just below the end of the cycle could give the size itself, one past the last id.
    const size_t slot = std::min(turn, _iconIds.size() - 1);
    if (std::exchange(_shown, slot) == slot)
        return;

    const std::string picture = ConstData::getInstance()->getEffectiveIconFileNameFromID(_iconIds[slot]);
    if (picture.empty())
        _sprite->setVisible(false);
    else if (_sprite->setPicture(picture))
        _sprite->setVisible(true);
}
