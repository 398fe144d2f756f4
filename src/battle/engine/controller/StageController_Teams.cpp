/*
 * Builds and refreshes the teams of a stage: the player's own, those of the other participants of
 * a multiplayer room, and the enemy's. All of them live in _dataSets, one set per team index, and
 * the lookups by team, player number or room seat search that list. Setup resets a team, places
 * copies of the unit records in it and then finishes it, which turns abilities and luck items into
 * bonuses and the bonuses into team values. Resuming takes the same path but reads the held
 * snapshot: enemy first, then the player, then the guests, then the buffs. Since a luck item
 * counts for every participant, a team's bonuses are complete only once all sets exist and know
 * their item.
 */
#include "base/logic/GameLogic.h"
#include "battle/engine/chart/TurnDataManager.h"
#include "battle/engine/controller/StageController.h"
#include "battle/engine/suspend/StageSaveData.h"
#include "battle/engine/suspend/SuspendDataManager.h"
#include "data/account/AccountData.h"
#include "data/account/records/FriendData.h"
#include "data/master/ConstData.h"
#include "data/master/records/ItemRecords.h"
#include "data/master/records/UnitRecords.h"
#include "rooms/Room.h"
#include "session/MatchingRoom.h"
#include "session/MultiDataManager.h"
#include "session/NetworkLogic.h"

#include <algorithm>

namespace {

constexpr int32_t BOSS_ATTRIBUTE_FIRST = 1;
constexpr int32_t BOSS_ATTRIBUTE_LAST = 4;

const ConstData* tables()
{
    return ConstData::getInstance();
}

const StageSaveData* heldSnapshot()
{
    const SuspendDataManager* storage = SuspendDataManager::getInstance();
    return storage ? storage->getData() : nullptr;
}

/// The snapshot's entry of a team, or null.
const suspend::_UserDataSet* savedSet(const StageSaveData* snapshot, int32_t teamIndex)
{
    // Accepting null lets callers pass heldSnapshot() straight in, so a missing manager, a missing
    // snapshot and a missing team all end in the same null check.
    if (!snapshot)
        return nullptr;
    const auto found = snapshot->mUserDataSet.find(teamIndex);
    return found == snapshot->mUserDataSet.end() ? nullptr : &found->second;
}

/// The room of the cooperative battle, host first.
const MultiPlay::_MatchingRoom* currentRoom()
{
    return MultiDataManager::getRoomDataPtr();
}

// Uses the base record already attached to the unit and looks it up only when there is none. The
// result is null when the base record or the tables are missing, and the unit then has no skill.
const SkillDataBase* skillOf(const UnitData& unit)
{
    const UnitDataBase* base = unit.unitBase ? unit.unitBase : unit.getUnitBase();
    return base && tables() ? tables()->getSkillBase(base->skill_id) : nullptr;
}

}  // namespace

// Data sets

StageUserDataSet* StageController::_allocDataSet(int32_t teamIndex)
{
    // Handing back the existing set keeps team indices unique, which getUserDataSet relies on
    // because it returns the first match. A repeated setup therefore refills the same object
    // instead of adding a second one.
    if (StageUserDataSet* existing = getUserDataSet(teamIndex))
        return existing;
    std::unique_ptr<StageUserDataSet> set =
        teamIndex == TeamIndex::Enemy ? std::make_unique<StageEnemyDataSet>() : std::make_unique<StageUserDataSet>();
    set->teamIndex = teamIndex;
    // The list owns the set through a unique_ptr, so the raw pointer returned here stays valid
    // when further sets are added.
    return _dataSets.emplace_back(std::move(set)).get();
}

StageUserDataSet* StageController::getUserDataSet(int32_t teamIndex) const
{
    const auto found = std::ranges::find(_dataSets, teamIndex, &StageUserDataSet::teamIndex);
    return found == _dataSets.end() ? nullptr : found->get();
}

StageUserDataSet* StageController::getUserDataSetFromPlayerNr(int32_t playerNr) const
{
    const auto found = std::ranges::find(_dataSets, playerNr, &StageUserDataSet::playerNr);
    return found == _dataSets.end() ? nullptr : found->get();
}

StageUserDataSet* StageController::getUserDataSetFromRoomIndex(int32_t roomIndex) const
{
    // The enemy is passed over because _seatRoomPlayers gives it no seat, so its roomIndex must
    // not be taken for one.
    for (const auto& set : _dataSets)
        if (set->teamIndex != TeamIndex::Enemy && set->roomIndex == roomIndex)
            return set.get();
    return nullptr;
}

StageTeamData* StageController::getTeamData(int32_t teamIndex) const
{
    const StageUserDataSet* set = getUserDataSet(teamIndex);
    return set ? set->getTeamData() : nullptr;
}

StageUnitData* StageController::getUnitData(int32_t teamIndex, int32_t position) const
{
    // The range is checked here, before the set is asked, so callers may pass any position and get
    // null for one outside 0 to UNITS_PER_TEAM - 1.
    if (position < 0 || position >= UNITS_PER_TEAM)
        return nullptr;
    const StageUserDataSet* set = getUserDataSet(teamIndex);
    return set ? set->getUnitData(position) : nullptr;
}

// The player's side

void StageController::setupPlayerTeam(int32_t luckItemId, bool fullSetup)
{
    if (isMultiPlayConnecting()) {
        // Seating comes first so that the guests' sets and their luck items exist before the
        // finishing loop below. It also fills in the user ID of the local set, which the solo
        // branch has to take from the account.
        _seatRoomPlayers();
        // Those who brought no luck item of their own take the one chosen for the room.
        const MultiPlay::_MatchingRoom* room = currentRoom();
        // A nonzero luckItemId wins. With 0, the item is read from the local player's own entry in
        // the room, found by player number: luckItemId 0 and an entry with mItemId 7 give 7.
        int32_t ownItem = luckItemId;
        if (room && ownItem == 0)
            for (const MultiPlay::_PlayerData& player : room->mPlayers)
                if (player.mPlayerNr == room->mUserData.mPlayerNr)
                    ownItem = player.mItemId;
        // Passing false postpones finishing. Each team's bonuses include the luck items of all
        // participants, so no team is finished until every set has its useItemId.
        _setupOwnPlayerData(ownItem, false);
    } else {
        _setupOwnPlayerData(luckItemId, false);
        if (const AccountData* account = AccountData::getInstance())
            allocPlayerDataSet()->userId = account->getUserData().id;
    }
    if (fullSetup)
        for (const auto& set : _dataSets)
            if (set->teamIndex != TeamIndex::Enemy)
                _finishTeam(set.get(), true);
    // Must stay behind the finishing loop, which sets hp to the maximum with the bonuses counted
    // in; sent earlier, the other players would get a value from before that.
    if (NetworkLogic* session = NetworkLogic::getInstance(); session && isMultiPlayConnecting())
        if (const StageTeamData* team = getPlayerTeam())
            session->sendPlayerHPEvent(team->hp);
}

// Gives each room entry a set. Guests are numbered in room order with the local player left out:
// if the local player is second of three, the first entry becomes guest 0, the third guest 1, and
// the room indices are 0, 1 and 2. Team indices thus differ from one device to the next, while the
// room index follows the shared order.
void StageController::_seatRoomPlayers(const std::function<void(StageUserDataSet& set)>& seated)
{
    const MultiPlay::_MatchingRoom* room = currentRoom();
    if (!room)
        return;
    int32_t guests = 0;
    for (int32_t n = 0; n < static_cast<int32_t>(room->mPlayers.size()); ++n) {
        const MultiPlay::_PlayerData& player = room->mPlayers[n];
        const bool isLocal = player.mPlayerNr == room->mUserData.mPlayerNr;
        StageUserDataSet* set = isLocal ? allocPlayerDataSet() : allocGuestDataSet(guests++);
        set->roomIndex = n;
        set->playerNr = player.mPlayerNr;
        set->userId = player.mUserId;
        // Only guests are filled from the room data. The local team is built by the caller, from
        // the account or from the snapshot.
        if (!isLocal)
            _setupOtherPlayerData(set, player);
        // Runs last for each player, so what the callback writes, such as a saved HP, is not wiped
        // by the team.init() in _setupOtherPlayerData.
        if (seated)
            seated(*set);
    }
}

// Common start of the account path and the snapshot path. Name and title come from the current
// account in both, because the restoring code replaces only side, team number and HP.
StageTeamData& StageController::_resetPlayerTeam()
{
    StageTeamData& team = *allocPlayerDataSet()->allocTeamData();
    team.init();
    team.side = TeamIndex::Player;
    if (AccountData* account = AccountData::getInstance()) {
        team.userName = account->getUserName();
        team.setTitle(account->getTitleInfo());
    }
    return team;
}

void StageController::_setupOwnPlayerData(int32_t luckItemId, bool fullSetup)
{
    StageUserDataSet* set = allocPlayerDataSet();
    StageTeamData& team = _resetPlayerTeam();
    AccountData* account = AccountData::getInstance();
    if (account) {
        team.teamSetNo = account->getCurrentTeamNo();
        const TeamData* deck = account->getCurrentTeam();
        const HelperUserData* helper = account->getSelectHelperUserDataPtr();
        const int32_t helperSlot = account->getSelectHelperUserOrderInTeam();
        // Counts placed units, not deck slots, so gaps close up: a deck with slots 0 and 2 filled
        // and slot 1 empty yields positions 0 and 1. Guests and restored teams keep their stored
        // positions instead.
        int32_t position = 0;
        for (int32_t slot = 0; deck && slot < TeamData::SlotCount && position < UNITS_PER_TEAM; ++slot) {
            // The selected helper stands in for whatever the deck holds in this slot; that unit is
            // not looked up at all.
            const bool isHelperSlot = helper && slot == helperSlot;
            const UnitData* record = isHelperSlot ? &helper->unit : account->getUnitDataFromUBID(deck->unit_no[slot]);
            if (StageUnitData* unit = _setStageUnitData(position, record, isHelperSlot ? helper : nullptr)) {
                team.units.push_back(unit);
                ++position;
            }
        }
    }
    set->useItemId = luckItemId;
    if (fullSetup)
        _finishTeam(set, true);
}

StageUnitData* StageController::_setStageUnitData(int32_t position, const UnitData* record,
                                                  const HelperUserData* helper)
{
    if (!record || position < 0 || position >= UNITS_PER_TEAM)
        return nullptr;
    StageUserDataSet& set = *allocPlayerDataSet();
    // The set owns a copy, so computing the stats below leaves the account's or the helper's
    // record as it was.
    UnitData* copy = set.addUnitCopy(*record);
    GameLogic::calcUnitData(copy, false, true);
    StageUnitData* unit = set.allocStageUnitData(position);
    unit->init();
    unit->teamIndex = TeamIndex::Player;
    unit->position = position;
    unit->unitData = copy;
    unit->accessories.clear();
    AccountData* account = AccountData::getInstance();
    unit->helper = {};
    if (helper) {
        unit->helper.auid = helper->auid;
        unit->helper.shard = helper->shard;
        unit->helper.isGhost = helper->is_ghost;
        unit->helper.isFriend = account && account->getFriendDataFromAUID(helper->auid);
    }
    unit->skill = skillOf(*copy);
    unit->skillPoint = 0;
    for (size_t slot = 0; slot < std::tuple_size_v<AccessorySlots>; ++slot) {
        const AccessoryData* accessory = nullptr;
        // A helper carries its accessories with it, while an own unit only refers to accessories
        // of the account by number, where 0 or less means an empty slot.
        if (helper)
            accessory = &helper->accessories[slot];
        else if (account && record->equipment_item[slot] > 0)
            accessory = account->getAccessoryData(record->equipment_item[slot]);
        // The helper's pointer is never null, even for an empty slot, so the table lookup is what
        // drops an accessory whose ID has no master record.
        if (accessory && tables() && tables()->getAccessoryBase(accessory->m_accessory_id))
            _addAccessory(set, *unit, *accessory);
    }
    return unit;
}

// The copy belongs to the set and the unit only points at it, so the unit's accessories must not
// outlive the set.
AccessoryData* StageController::_addAccessory(StageUserDataSet& set, StageUnitData& unit,
                                              const AccessoryData& accessory)
{
    AccessoryData* copy = set.addAccessoryCopy(accessory);
    GameLogic::calcAccessoryData(copy);
    unit.accessories.push_back(copy);
    return copy;
}

// Unlike _setStageUnitData, this adds the unit to the team itself and computes neither stats nor
// skill. Its callers do that, because they have to put given values back after the calculation.
StageUnitData* StageController::_addUnit(StageUserDataSet& set, int32_t position, const UnitData& record)
{
    StageUnitData* unit = set.allocStageUnitData(position);
    if (!unit)
        return nullptr;
    unit->init();
    unit->teamIndex = set.teamIndex;
    unit->position = position;
    unit->unitData = set.addUnitCopy(record);
    unit->accessories.clear();
    set.allocTeamData()->units.push_back(unit);
    return unit;
}

void StageController::_setupOtherPlayerData(StageUserDataSet* set, const MultiPlay::_PlayerData& player)
{
    if (!set)
        return;
    StageTeamData& team = *set->allocTeamData();
    team.init();
    team.side = TeamIndex::Player;
    team.userName = player.mUserName;
    if (tables())
        team.setTitle(tables()->getPlayerTitle(player.mTitleID));
    set->playerNr = player.mPlayerNr;
    set->useItemId = player.mItemId;
    for (int32_t position = 0; position < static_cast<int32_t>(player.mUnits.size()); ++position) {
        const MultiPlay::_UnitData& entry = player.mUnits[position];
        // A unit ID of 0 marks an empty slot. It is skipped without shifting the rest, so the
        // units keep the positions they have with their owner.
        if (entry.unit.m_unit_id == 0)
            continue;
        StageUnitData* unit = _addUnit(*set, position, entry.unit);
        UnitData& copy = *unit->unitData;
        GameLogic::calcUnitData(&copy, false, false);
        // What its owner's game computed is what counts.
        copy.hp = entry.unit.hp;
        copy.attack = entry.unit.attack;
        copy.heal = entry.unit.heal;
        copy.luck = entry.unit.luck;
        unit->skill = skillOf(copy);
        for (const AccessoryData& accessory : entry.accessories)
            _addAccessory(*set, *unit, accessory);
    }
}

// The order matters: _setupTeamParameter reads the initial skill points that
// _adjustTeamUnitStatusBonus has just worked out.
void StageController::_finishTeam(StageUserDataSet* set, bool atStart)
{
    if (!set)
        return;
    set->setupLeaderSkill();
    _adjustTeamUnitStatusBonus(set);
    _setupTeamParameter(set, atStart);
}

// At the start of a stage HP is filled and skill points are set to their initial value. Later HP
// is only capped: with 900 HP left, a maximum falling to 800 gives 800, and one rising to 1200
// leaves 900.
void StageController::_setupTeamParameter(StageUserDataSet* set, bool atStart)
{
    StageTeamData* team = set ? set->getTeamData() : nullptr;
    if (!team)
        return;
    team->maxHp = team->getTotalHP();
    if (atStart) {
        team->hp = team->maxHp;
        for (StageUnitData* unit : team->units)
            unit->skillPoint = unit->bonus.initialSkillPoint;
    } else {
        team->hp = std::min(team->hp, team->maxHp);
    }
}

SDamageWork StageController::_addMaxHPRate_FromAbilityBuff(const SDamageWork& work, const StageUnitData* unit) const
{
    return work + getAbilityTotalValueFromUnitDefault(unit, eAbilityCategory::MaxHp);
}

float StageController::_addSkillCostBonus_FromAbilityBuff(const StageUnitData* unit) const
{
    if (!unit)
        return 0;
    SDamageWork work = getAbilityTotalValueFromUnitDefault(unit, eAbilityCategory::SkillCost);
    // The ability total is evaluated against the unit's skill point maximum, whatever base it came
    // with. The caller subtracts the result from the maximum, so a positive value makes the skill
    // cheaper.
    work.base = unit->getSkillPointMax();
    return __damageWorkToValue(work);
}

float StageController::_addInitialiSkillPoint_FromAbilityBuff(const StageUnitData* unit) const
{
    if (!unit)
        return 0;
    SDamageWork work{0, 0, 0};
    work += getAbilityTotalValueFromUnitDefault(unit, eAbilityCategory::InitialSkillPoint);
    // Has to come before the assignment to base, which would otherwise overwrite the base part of
    // the ability total and lose it.
    work.baseToFix();
    work.base = unit->getSkillPointMax();
    return __damageWorkToValue(work);
}

void StageController::_adjustTeamUnitStatusBonus(StageUserDataSet* set)
{
    StageTeamData* team = set ? set->getTeamData() : nullptr;
    if (!team)
        return;
    // Everything below adds to the bonuses, so they are cleared first. This makes the method
    // repeatable; without it each recalculation would stack on the one before.
    for (StageUnitData* unit : team->units)
        unit->resetBonusParam();
    for (StageUnitData* unit : team->units) {
        const double hp = unit->unitData ? unit->unitData->hp : 0;
        // Only the gain is stored, as the unit's own HP is left alone: 1000 HP raised to 1200 by
        // abilities gives a bonus of 200.
        unit->bonus.hp += __damageWorkToValue(_addMaxHPRate_FromAbilityBuff(SDamageWork::of(hp), unit)) - hp;
        unit->bonus.skillPointMax -= _addSkillCostBonus_FromAbilityBuff(unit);
        unit->bonus.initialSkillPoint += _addInitialiSkillPoint_FromAbilityBuff(unit);
    }

    // Every participant's luck item raises everybody's units.
    std::array<UnitData, UNITS_PER_TEAM> raised{};
    // Luck items work on scratch copies, so several of them add up without touching the units: if
    // one item adds 100 HP to a unit of 1000 and a second adds 50, the copy ends at 1150 and the
    // bonus is 150. Positions without a unit keep a default record, and the loop below raises only
    // records that have a unit base.
    for (int32_t position = 0; position < UNITS_PER_TEAM; ++position)
        if (const StageUnitData* unit = set->getUnitData(position); unit && unit->unitData)
            raised[position] = *unit->unitData;
    for (const auto& other : _dataSets) {
        if (other->teamIndex == TeamIndex::Enemy)
            continue;
        const ItemDataDetailUnka* item = _getUseItemDetail(other.get());
        if (!item)
            continue;
        for (UnitData& record : raised)
            if (record.getUnitBase())
                GameLogic::calcUnitDataAddUnkaParameter(&record, item);
    }
    for (int32_t position = 0; position < UNITS_PER_TEAM; ++position)
        if (StageUnitData* unit = set->getUnitData(position); unit && unit->unitData)
            _addParameterBonus(*unit, raised[position]);
}

// Adds the difference between the raised copy and the unit. Adding rather than assigning matters
// for HP, which already holds the gain from abilities at this point.
void StageController::_addParameterBonus(StageUnitData& unit, const UnitData& raised)
{
    const UnitData& own = *unit.unitData;
    unit.bonus.hp += raised.hp - own.hp;
    unit.bonus.attack += raised.attack - own.attack;
    unit.bonus.heal += raised.heal - own.heal;
    unit.bonus.luck += raised.luck - own.luck;
}

// The item of a guest counts only while that guest is online. The player's own set needs no
// connection, so its item works in solo play too.
const ItemDataDetailUnka* StageController::_getUseItemDetail(const StageUserDataSet* set) const
{
    if (!set || (set->isGuest() && !isOnlineUser(set)) || !tables())
        return nullptr;
    return tables()->getItemDetailUnkaFromItemID(set->useItemId);
}

// Refreshes the teams during a stage. When a guest goes offline its item no longer counts for the
// others, so their maximum may drop and their HP is capped to it; the offline guest's own team
// keeps its last values.
void StageController::recalcPlayerTeamParameter()
{
    for (const auto& set : _dataSets) {
        if (set->teamIndex == TeamIndex::Enemy || (set->isGuest() && !isOnlineUser(set.get())))
            continue;
        _adjustTeamUnitStatusBonus(set.get());
        _setupTeamParameter(set.get(), false);
    }
}

// The enemy's side

StageBossUnitData& StageController::_resetEnemyTeam()
{
    StageUserDataSet* set = allocEnemyDataSet();
    StageTeamData& team = *set->allocTeamData();
    team.init();
    team.side = TeamIndex::Enemy;
    // The cast holds only because _allocDataSet creates a StageEnemyDataSet for this team index. A
    // plain set here would make it undefined behaviour.
    auto& boss = static_cast<StageBossUnitData&>(*set->allocStageUnitData(0));
    boss.init();
    boss.teamIndex = TeamIndex::Enemy;
    boss.position = 0;
    return boss;
}

void StageController::setupEnemyTeam()
{
    // Creates the team as well, which is why getEnemyTeam() can be dereferenced on the next line.
    StageBossUnitData& boss = _resetEnemyTeam();
    StageTeamData& team = *getEnemyTeam();
    const UnitDataBase* base = tables() ? tables()->getUnitBase(_chart->getUBID()) : nullptr;
    // A boss that the unit table does not know keeps the default attribute and the chart's names alone.
    boss.unitBase = base;
    boss.attribute = base ? base->attribute : StageBossUnitData::DEFAULT_ATTRIBUTE;
    // The chart overrides the unit table only with a value in range: if the table says 2, a chart
    // value of 3 gives 3, while 0 or 5 leaves 2.
    if (const int32_t attribute = _chart->getBossAttribute();
        attribute >= BOSS_ATTRIBUTE_FIRST && attribute <= BOSS_ATTRIBUTE_LAST)
        boss.attribute = attribute;
    boss.hp = _chart->getBossHp();
    boss.attack = _chart->getBossAttack();
    boss.defence = _chart->getBossDefence();
    boss.heal = boss.hp;
    team.units.push_back(&boss);
    const char* name = _chart->getBossName();
    const char* title = _chart->getBossTitleName();
    // Name and title are chosen separately, each from the chart first, then the unit table, then
    // empty, so a chart may replace just one of them.
    team.userName = name ? name : base ? base->name : "";
    team.titleName = title ? title : base ? base->textData.title_name : "";
    // Comes after the boss has joined the team's units, because the total is taken over the team.
    team.hp = team.maxHp = team.getTotalHP();
}

void StageController::setupEnemyTeamFromSuspendData()
{
    const StageSaveData* snapshot = heldSnapshot();
    const suspend::_UserDataSet* saved = savedSet(snapshot, TeamIndex::Enemy);
    if (!saved)
        return;
    // The boss is rebuilt from the chart, and the snapshot then supplies only the HP left, the
    // team number and the side. The maximum is computed again, not stored.
    setupEnemyTeam();
    StageTeamData& team = *getEnemyTeam();
    team.maxHp = team.getTotalHP();
    team.hp = saved->mHP;
    team.teamSetNo = saved->mTeamNo;
    team.side = saved->mTeamIndex;
}

void StageController::setupPlayerTeamFromSuspendData()
{
    _setupPlayerTeamFromSuspendData();
    _setupPlayerTeamFromSuspendDataMulti();
}

void StageController::_setupPlayerTeamFromSuspendData()
{
    StageUserDataSet* set = allocPlayerDataSet();
    StageTeamData& team = _resetPlayerTeam();
    const StageSaveData* snapshot = heldSnapshot();
    const suspend::_UserDataSet* saved = savedSet(snapshot, TeamIndex::Player);
    // Without saved data the player's team stays reset and gets no units from here.
    if (!saved)
        return;
    team.side = saved->mTeamIndex;
    team.teamSetNo = saved->mTeamNo;
    for (int32_t position = 0; position < UNITS_PER_TEAM; ++position) {
        const suspend::_UnitData& entry = saved->mUnit[position];
        if (entry.mBID <= 0)
            continue;
        StageUnitData* unit = _addUnit(*set, position, UnitData{});
        team.hp = saved->mHP;
        UnitData& copy = *unit->unitData;
        // Filled before the calculation so that it has the stored unit to work from, and filled
        // again afterwards because the calculation may change the same fields.
        entry.toUnitData(copy);
        for (const suspend::_AccessoryData& accessoryEntry : entry.mAccessory) {
            if (accessoryEntry.mBID <= 0)
                continue;
            AccessoryData accessory;
            accessoryEntry.toAccessoryData(accessory);
            _addAccessory(*set, *unit, accessory);
        }
        GameLogic::calcUnitData(&copy, false, false);
        // What was stored wins over what the level and awakening would give.
        entry.toUnitData(copy);
        unit->skillPoint = entry.mSkillPoint;
        unit->coolTime = entry.mCoolTime;
        unit->coolTimeTotal = 0;
        unit->helper.auid = entry.mAUID;
        unit->helper.isGhost = entry.mIsGhost;
        unit->helper.shard = entry.mShard;
        unit->helper.userName = entry.mUserName;
        unit->helper.userLevel = entry.mUserLevel;
        unit->skill = skillOf(copy);
    }
    set->useItemId = saved->mItemID;
    set->userId = saved->mAUID;
    // Passing false keeps the saved HP, capped at the maximum, and the saved skill points; true
    // would refill both as at the start of a stage.
    _finishTeam(set, false);
}

void StageController::_setupPlayerTeamFromSuspendDataMulti()
{
    if (!isMultiPlayMode())
        return;
    const StageSaveData* snapshot = heldSnapshot();
    // Guests' units come from the room again, and the snapshot adds only their HP and
    // contributions. This overwrites the reset done while seating. A player without a saved entry
    // keeps what seating set up.
    _seatRoomPlayers([snapshot](StageUserDataSet& set) {
        const suspend::_UserDataSet* saved = savedSet(snapshot, set.teamIndex);
        if (!saved)
            return;
        if (StageTeamData* team = set.getTeamData())
            team->hp = saved->mHP;
        set.contributionBase = saved->mDamageContribute;
        set.contributionRate = saved->mSkillContribute;
    });
    // A separate loop, because the bonuses need the luck items of everybody seated above. Sets
    // that are not guests, the enemy's included, only have their maximum recomputed and their HP
    // capped here.
    for (const auto& set : _dataSets) {
        if (set->isGuest()) {
            set->setupLeaderSkill();
            _adjustTeamUnitStatusBonus(set.get());
        }
        _setupTeamParameter(set.get(), false);
    }
}

void StageController::restoreTeamsFromSuspendData()
{
    setupEnemyTeamFromSuspendData();
    setupPlayerTeamFromSuspendData();
    // Buffs point at the units that used them, which may be on either side: both sides must exist first.
    deserializeBuffDataToTeam(getEnemyTeam());
    deserializeBuffDataToTeam(getPlayerTeam());
    // The player's team was first finished before the guests were seated and the buffs read back.
    // Finishing it again brings in the luck items of guests who are online, and false keeps the
    // restored HP and skill points.
    if (StageUserDataSet* player = getUserDataSet(TeamIndex::Player))
        _finishTeam(player, false);
}

// Who is who

bool StageController::isRoomHost() const
{
    // The room lists its host first, so the local player is host exactly when seat 0 belongs to
    // the player's own set. If nobody holds that seat the answer is false.
    const StageUserDataSet* host = getUserDataSetFromRoomIndex(0);
    return host && host->teamIndex == TeamIndex::Player;
}

// False for everyone, the local player included, unless a multiplayer battle is connected. That is
// why callers pair it with isGuest() before leaving a set out.
bool StageController::isOnlineUser(const StageUserDataSet* set) const
{
    if (!set || !isMultiPlayConnecting())
        return false;
    const NetworkLogic* session = NetworkLogic::getInstance();
    const rooms::Player* player = session ? session->getPlayerPtr(set->playerNr) : nullptr;
    return player && !player->isInactive;
}

bool StageController::checkIsMVP(int32_t playerNr) const
{
    if (!isMultiPlayConnecting())
        return false;
    // The comparison starts from the local player, whose place in the list differs on each device.
    // Ties therefore go to the lower player number, which gives the same winner from the same
    // contributions everywhere: 50 for player 2 and 50 for player 1 make player 1 the MVP.
    const StageUserDataSet* best = getUserDataSet(TeamIndex::Player);
    for (int32_t guest = 0; guest < 3; ++guest) {
        const StageUserDataSet* set = getUserDataSet(TeamIndex::FirstGuest + guest);
        if (!set)
            continue;
        if (!best || set->getContribution() > best->getContribution() ||
            (set->getContribution() == best->getContribution() && set->playerNr < best->playerNr))
            best = set;
    }
    return best && best->playerNr == playerNr;
}

void StageController::updateStampTime(float dt)
{
    // A stamp whose time is over shows no more and counts for nothing: it leaves the map, which so holds only what
    // shows.
    for (const auto& set : _dataSets) {
        auto& times = set->stampTimes;
        // The loop header does not advance, because erase already returns the next entry and a
        // second step would skip one. An entry with 0.1 left and a dt of 0.2 falls to -0.1 and is
        // removed in the same call.
        for (auto entry = times.begin(); entry != times.end();) {
            if (entry->second > 0)
                entry->second -= dt;
            entry = entry->second > 0 ? std::next(entry) : times.erase(entry);
        }
    }
}
