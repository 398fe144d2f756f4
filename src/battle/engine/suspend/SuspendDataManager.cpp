/*
 * Keeps a snapshot of the running battle in memory and in the user preferences, so that the battle
 * can be taken up again. createData starts a snapshot from the controller, updateData refreshes
 * its changing values, and saveStorageData writes it as text together with the time. On the way
 * back, isExistStorageData tells whether a recent snapshot is stored, loadStorageData reads it
 * into memory and resumeData hands its surroundings to the controller and the data singletons.
 * These steps share the snapshot in _data: updating, saving and resuming fail while there is none.
 */
#include "battle/engine/suspend/SuspendDataManager.h"

#include "base/app/SingletonSlot.h"
#include "base/platform/UserPreferences.h"
#include "battle/engine/chart/TurnDataManager.h"
#include "battle/engine/controller/StageController.h"
#include "battle/engine/suspend/StageSaveData.h"
#include "battle/engine/variants/StageControllerBattle.h"
#include "data/account/AccountData.h"
#include "data/events/AdventEventData.h"
#include "data/events/EndContentsData.h"
#include "data/events/LiveEventData.h"
#include "data/master/records/SkillRecords.h"
#include "engine/services/Clock.h"
#include "session/MultiDataManager.h"

#include <charconv>

namespace {

constexpr const char* DATA_KEY = "savedata";
// Doubles as the sign that a snapshot is on offer: erasing removes this entry alone.
constexpr const char* TIME_KEY = "savetime";
/// A snapshot older than this is not offered any more.
constexpr int64_t VALID_MILLISECONDS = 899999;

/// 0 for a text that is not a number.
int64_t readTime(const std::string& text)
{
    int64_t time = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), time);
    // The whole text must be used up, so "12x" gives 0, as do an empty text and a number too large
    // for 64 bits. As a time, 0 lies far in the past, so such a snapshot counts as expired.
    return error == std::errc() && end == text.data() + text.size() ? time : 0;
}

// Needs a unit with unitData, which createData checks beforehand.
void fillUnit(suspend::_UnitData& saved, const StageUnitData& unit)
{
    // Covers the character only; the helper's identity and the battle state have to be added one
    // by one below.
    saved.fromUnitData(*unit.unitData);
    saved.mAUID = unit.helper.auid;
    saved.mIsGhost = unit.helper.isGhost;
    saved.mShard = unit.helper.shard;
    saved.mUserName = unit.helper.userName;
    saved.mUserLevel = unit.helper.userLevel;
    saved.mSkillPoint = static_cast<float>(unit.skillPoint);
    saved.mCoolTime = static_cast<float>(unit.coolTime);
    // The two lists may differ in length, and the shorter one sets the limit.
    const size_t count = std::min(unit.accessories.size(), saved.mAccessory.size());
    for (size_t index = 0; index < count; ++index) {
        // An empty slot keeps its default record of zeros, so the later ones stay at their own
        // index.
        if (unit.accessories[index])
            saved.mAccessory[index].fromAccessoryData(*unit.accessories[index]);
    }
}

// teamIndex is the team that carries the buff. It stands in when the unit that used the skill is
// not known, with -1 as the position; a missing skill is saved as id 0.
suspend::_BuffData saveBuff(const StageSkillBuffData& buff, int32_t teamIndex)
{
    const StageUnitData* user = buff.getSkillUseUnit();
    const SkillDataBase* skill = buff.getSkillBase();
    return {.mUseTeamIndex = user ? user->teamIndex : teamIndex,
            .mUseUnitIndex = user ? user->position : -1,
            .mSkillBID = skill ? skill->skill_id : 0,
            .mSkillLevel = buff.getSkillLevel(),
            .mChargeLevel = buff.chargeValue,
            .mTime = buff.elapsedSeconds,
            .mTurn = static_cast<float>(buff.elapsedTurns),
            .mCount = static_cast<float>(buff.barrierUsed)};
}

}  // namespace

SuspendDataManager* SuspendDataManager::getInstance()
{
    return SingletonSlot<SuspendDataManager>::current();
}

// Looks only at age and presence, so loading may still fail on the text. With the clock at 1000000
// the limit is 1000000 - 899999 = 100001: a stored time of 100001 is still accepted, 100000 is
// not.
bool SuspendDataManager::isExistStorageData() const
{
    const UserPreferences* preferences = UserPreferences::getInstance();
    if (!preferences)
        return false;
    const std::string time = preferences->getStringForKey(TIME_KEY);
    if (time.empty())
        return false;
    // A time in the future counts as fresh: the clock may have been set back. Compared so that no stored time, however
    // far off, can overflow.
    if (readTime(time) < engine::Clock::unixMilliseconds() - VALID_MILLISECONDS)
        return false;
    return !preferences->getStringForKey(DATA_KEY).empty();
}

// Does not look at the age; that is the part of isExistStorageData.
bool SuspendDataManager::loadStorageData()
{
    UserPreferences* preferences = UserPreferences::getInstance();
    if (!preferences)
        return false;
    const std::string text = preferences->getStringForKey(DATA_KEY);
    // With no text stored, a snapshot already in memory stays as it is.
    if (text.empty())
        return false;
    // Read into a new object because a failed setString leaves its target partly replaced.
    auto data = std::make_shared<StageSaveData>();
    // Text that cannot be read would fail again each time, so its time is erased and it is not
    // offered any more. The snapshot in memory goes too.
    if (!data->setString(text)) {
        _data.reset();
        eraseStorageData();
        return false;
    }
    _data = std::move(data);
    return true;
}

bool SuspendDataManager::saveStorageData()
{
    UserPreferences* preferences = UserPreferences::getInstance();
    if (!_data || !preferences)
        return false;
    // Made before anything is stored, so a failure here leaves the earlier text and its time
    // untouched.
    const std::string text = _data->toString();
    if (text.empty())
        return false;
    // The text goes in before its time, and one flush follows for both.
    preferences->setStringForKey(DATA_KEY, text);
    preferences->setStringForKey(TIME_KEY, std::to_string(engine::Clock::unixMilliseconds()));
    preferences->flush();
    return true;
}

void SuspendDataManager::eraseStorageData()
{
    UserPreferences* preferences = UserPreferences::getInstance();
    // Without a stored time there is nothing on offer, and the write to storage is saved.
    if (!preferences || preferences->getStringForKey(TIME_KEY).empty())
        return;
    // The text stays: without its time it is never offered, and the next save overwrites it.
    preferences->deleteValueForKey(TIME_KEY);
    preferences->flush();
}

bool SuspendDataManager::unloadData()
{
    // Affects memory only; a stored snapshot can still be loaded afterwards.
    _data.reset();
    return true;
}

// Records what stays the same through the battle, and the units as they stand now. Score, turns,
// buffs and the record are left at their defaults until updateData fills them.
bool SuspendDataManager::createData(const StageController* controller)
{
    _data = std::make_shared<StageSaveData>();
    // Without a controller the result is a snapshot of defaults, and it counts as success.
    if (!controller)
        return true;
    StageSaveData& data = *_data;
    suspend::_StageData& stage = data.mStage;
    stage.mBeginNonce = controller->getBeginNonce();
    stage.mNo = controller->getStageID();
    stage.mGameMode = controller->getGameMode();
    stage.mConnectType = controller->getConnectType();
    data.mBackSceneID = controller->getBackSceneID();

    data.mUserDataSet.clear();
    for (const auto& set : controller->getUserDataSets()) {
        suspend::_UserDataSet& saved = data.mUserDataSet[set->teamIndex] = {};
        const StageTeamData* team = set->getTeamData();
        saved.mTeamIndex = set->teamIndex;
        saved.mTeamNo = set->getTeamSetNo();
        saved.mItemID = set->useItemId;
        saved.mDamageContribute = set->contributionBase;
        saved.mSkillContribute = set->contributionRate;
        saved.mHP = team ? team->hp : 0;
        saved.mAUID = set->userId;
        // A participant without a team still has an entry with its numbers, just with 0 hit points
        // and default units.
        if (!team)
            continue;
        for (const StageUnitData* unit : team->units) {
            // The position becomes the index into the saved units, so one out of range must not
            // get through. Positions with no unit keep id 0, which marks them as empty.
            if (!unit || !unit->unitData || unit->position < 0 || unit->position >= UNITS_PER_TEAM)
                continue;
            fillUnit(saved.mUnit[unit->position], *unit);
            // Only a helper in the player's own team is looked up, and auid 0 means that the unit
            // is no helper. Should several match, the last one found is kept.
            if (set->teamIndex != TeamIndex::Player || unit->helper.auid == 0 || !AccountData::getInstance())
                continue;
            if (const HelperUserData* helper = AccountData::getInstance()->getHelperUserDataPtr(unit->helper.auid))
                data.mHelperUser = *helper;
        }
    }

    if (controller->isMultiPlayMode()) {
        // A missing room is no failure here; the snapshot then carries a default one.
        if (const MultiPlay::_MatchingRoom* room = MultiDataManager::getRoomDataPtr())
            data.mInGameData = *room;
    }

    // Only these modes have data of their own. Ranked battles set no event id, so it stays 0 and
    // resumeData leaves the controller's id alone.
    switch (stage.mGameMode) {
    case eGameMode::Live:
        data.mEventID = controller->getEventID();
        if (const LiveEventData* live = LiveEventData::getInstance())
            data.livePlayer = live->userData;
        break;
    case eGameMode::EndContents:
        // The opponent is known only to this kind of controller; with another kind the default
        // record stays.
        if (const auto* battle = dynamic_cast<const StageControllerBattle*>(controller))
            data.rankedOpponent = battle->getOpponent();
        if (EndContentsData* ranked = EndContentsData::getInstance())
            data.rankedPlayer = ranked->getPlayerUserData();
        break;
    case eGameMode::Advent:
        data.mEventID = controller->getEventID();
        if (const AdventEventData* advent = AdventEventData::getInstance())
            data.adventPoint = advent->getCurrentEventPoint();
        break;
    default: break;
    }

    // The drop list and the steps are taken here and again by updateData, so a snapshot is usable
    // in these points from the start.
    data.mDropList = controller->getDropListManager();
    stage.mStepTurn = controller->getCurrentStepTurn();
    stage.mStepAction = controller->getCurrentStepBossAction();
    stage.mStepBattleMsg = controller->getCurrentStepBossBattleMsg();
    return true;
}

// Refreshes an existing snapshot, whether made by createData or loaded. Stage id, mode, event data
// and the characters themselves are not touched.
bool SuspendDataManager::updateData(const StageController* controller)
{
    if (!_data || !controller)
        return false;
    suspend::_StageData& stage = _data->mStage;
    stage.record = controller->getRecord();
    stage.mTurn = controller->getTurnCounts();
    stage.mPart = controller->getStagePart();
    stage.mStepAction = controller->getCurrentStepBossAction();
    stage.mStepBattleMsg = controller->getCurrentStepBossBattleMsg();
    stage.mStepTurn = controller->getCurrentStepTurn();
    stage.mScore = controller->getScore();
    stage.mChip = controller->getChip();
    // The snapshot holds whole fever points, so the fraction is lost.
    stage.mFeverPoint = truncateToInt(controller->getFeverPoint());
    stage.turnLog = controller->turnLog;

    const TurnDataManager& chart = controller->getTurnDataManager();
    stage.mCalledBossSkillName = chart.getCalledBossSkillNames();
    stage.mHeartAppearPattern = chart.getHeartPattern();
    stage.mHeartTurn = chart.getCurrentHeartTurn();
    stage.partLoopCount = chart.getCurrentPartLoopCountForSave();
    stage.mBossActionRandom = chart.getBossRandomVec();

    // A participant who has left keeps the values of the last turn that he played.
    for (auto& [teamIndex, saved] : _data->mUserDataSet) {
        // The loop runs over the saved teams, so a team that the snapshot does not know is not
        // added.
        const StageUserDataSet* set = controller->getUserDataSet(teamIndex);
        if (!set)
            continue;
        saved.mDamageContribute = set->contributionBase;
        saved.mSkillContribute = set->contributionRate;
        const StageTeamData* team = set->getTeamData();
        // Unlike in createData, a missing team keeps the last known hit points instead of setting
        // 0.
        saved.mHP = team ? team->hp : saved.mHP;
        for (int32_t position = 0; position < UNITS_PER_TEAM; ++position) {
            // A position without a unit keeps its earlier skill values.
            if (const StageUnitData* unit = set->getUnitData(position)) {
                saved.mUnit[position].mSkillPoint = static_cast<float>(unit->skillPoint);
                saved.mUnit[position].mCoolTime = static_cast<float>(unit->coolTime);
            }
        }
        // The list is rebuilt at each update; without clearing, the buffs of earlier turns would
        // pile up. It also comes before the team test, so a participant without a team ends up
        // with none.
        saved.mBuff.clear();
        if (!team)
            continue;
        for (const auto& buff : team->buffs) {
            // Bombs act at once and are gone before the next turn.
            if (buff && buff->getSkillCategory() != eSkillCategory::Bomb)
                saved.mBuff.push_back(saveBuff(*buff, teamIndex));
        }
    }

    _data->mDropList = controller->getDropListManager();
    return true;
}

// Puts back what surrounds the battle: scene, room, event, helper and chosen team. Turns, score,
// units and buffs are not handed over here. Singletons that do not exist are passed over, and the
// result is still true.
bool SuspendDataManager::resumeData(StageController* controller)
{
    if (!_data || !controller)
        return false;
    const StageSaveData& data = *_data;
    const suspend::_StageData& stage = data.mStage;
    // 0 stands for no stored scene and must not replace the one that the controller has.
    if (data.mBackSceneID != 0)
        controller->setBackSceneID(data.mBackSceneID);

    if (stage.mConnectType == eGameConnectType::Multi) {
        // The room is set only after allocWork has succeeded; the order of the tests sees to that.
        if (MultiDataManager* rooms = MultiDataManager::getInstance(); rooms && rooms->allocWork())
            rooms->setRoomData(data.mInGameData);
    }

    switch (stage.mGameMode) {
    case eGameMode::Live:
        // The event's id goes in together with its data, so that both speak of the same event.
        if (LiveEventData* live = LiveEventData::getInstance()) {
            live->currentEventId = data.mEventID;
            live->userData = data.livePlayer;
        }
        break;
    case eGameMode::EndContents:
        // Assigns through the returned reference, replacing the singleton's own record.
        if (EndContentsData* ranked = EndContentsData::getInstance())
            ranked->getPlayerUserData() = data.rankedPlayer;
        break;
    case eGameMode::Advent:
        if (AdventEventData* advent = AdventEventData::getInstance()) {
            advent->currentEventId = data.mEventID;
            advent->currentEventPoint = data.adventPoint;
        }
        break;
    default: break;
    }
    // Set outside the cases above, so it depends on the stored id and not on the mode or on an
    // event singleton being there.
    if (data.mEventID != 0)
        controller->setEventID(data.mEventID);

    AccountData* account = AccountData::getInstance();
    // createData stores a helper only for a non-zero auid, so 0 here means that there was none and
    // the account's helper data is left alone.
    if (account && data.mHelperUser.auid != 0)
        account->setHelperUserData({data.mHelperUser});
    // The team number comes from the player's own entry; without that entry the account keeps its
    // current team.
    if (const suspend::_UserDataSet* player = data.getUserDataSetFromTeamIndex(TeamIndex::Player); account && player)
        account->setCurrentTeam(player->mTeamNo);
    return true;
}
