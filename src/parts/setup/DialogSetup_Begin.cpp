/*
 * Begins a battle with the server and then leaves for the stage scene. Control enters at
 * calcStart, which sends a begin request shaped by the game mode. Its answer reaches
 * _onBeginAnswer, which on success gathers the battle's data in _setting and sends a second
 * request, whose answer hands _setting to the scene. _chosenTeamNo must be set before calcStart
 * runs. In normal mode the played stage goes into the preferences ahead of the answer and is
 * deleted again if the begin fails.
 */
#include "base/app/GameApp.h"
#include "base/platform/AppsFlyer.h"
#include "base/platform/UserPreferences.h"
#include "battle/engine/controller/StageController.h"
#include "battle/engine/controller/StageSettingData.h"
#include "data/account/AccountData.h"
#include "data/account/records/FriendData.h"
#include "data/events/LiveEventData.h"
#include "data/master/ConstData.h"
#include "data/master/records/ScheduleRecords.h"
#include "data/master/records/StageRecords.h"
#include "net/call/ServerAPICall.h"
#include "net/connection/HttpContext.h"
#include "net/requests/AccountRequests.h"
#include "net/requests/StageBeginRequests.h"
#include "parts/setup/DialogSetup.h"
#include "parts/team/TeamLuckNode.h"
#include "shell/scene/Leave.h"
#include "ui/Ui.h"

#include <memory>

using namespace engine;

namespace {

// The second request is prepared while the first one's callback is still running, so the two use
// separate slots.
constexpr int32_t BEGIN_SLOT = 0;
constexpr int32_t USER_DATA_SLOT = 1;

/// The helper goes with the team only when it was chosen for the team that plays.
const HelperUserData* helperFor(int32_t teamNo)
{
    // The selection is kept as a team index but records carry a team number, so the index is
    // converted before the comparison.
    AccountData& account = *AccountData::getInstance();
    if (teamNo != account.getTeamNoFromTeamIndex(account.getSelectHelperTeamIndex()))
        return nullptr;
    return account.getSelectHelperUserDataPtr();
}

// Without a helper for this team the three help fields keep the record's defaults. Position and
// list index go out one higher than the account holds them: position 0 and list index 2 are sent
// as 1 and 3.
void fillCommon(PostDataKVS_beginStage& record, int32_t stageId, int32_t teamNo, const std::vector<int32_t>& items)
{
    const AccountData& account = *AccountData::getInstance();
    record.m_stage_id = stageId;
    record.m_item_id = items;
    record.team_no = teamNo;
    if (const HelperUserData* helper = helperFor(teamNo)) {
        record.help_user_id = helper->u_user_id;
        record.help_pos = account.getSelectHelperUserOrderInTeam() + 1;
        record.help_list_no = account.getSelectHelperListIndex() + 1;
    }
}

}  // namespace

// The caller owns the returned record. Normal mode has no case of its own and takes the default
// branch; the event id travels only in the Advent and Live records.
std::unique_ptr<PostDataKVS_Interface> DialogSetup::_makeBeginRecord(eGameMode mode, int32_t stageId, int32_t eventId,
                                                                     int32_t teamNo, const std::vector<int32_t>& items)
{
    switch (mode) {
    case eGameMode::HiRate: {
        auto record = std::make_unique<PostDataKVS_beginHighlyEffectiveStage>();
        fillCommon(*record, stageId, teamNo, items);
        return record;
    }
    case eGameMode::Advent: {
        auto record = std::make_unique<PostDataKVS_adventBeginStage>();
        fillCommon(*record, stageId, teamNo, items);
        record->event_id = eventId;
        return record;
    }
    case eGameMode::Live: {
        // Filled by hand instead of through fillCommon, because this record names the helper's
        // position help_unit_pos and also wants the helper's unit id and level.
        const AccountData& account = *AccountData::getInstance();
        auto record = std::make_unique<PostDataKVS_liveBeginStage>();
        record->m_stage_id = stageId;
        record->m_item_id = items;
        record->team_no = teamNo;
        record->event_id = eventId;
        if (const HelperUserData* helper = helperFor(teamNo)) {
            record->help_unit_id = helper->m_unit_id;
            record->help_unit_level = helper->unit_level;
            record->help_user_id = helper->u_user_id;
            record->help_unit_pos = account.getSelectHelperUserOrderInTeam() + 1;
            record->help_list_no = account.getSelectHelperListIndex() + 1;
        }
        return record;
    }
    default: {
        auto record = std::make_unique<PostDataKVS_beginStage>();
        fillCommon(*record, stageId, teamNo, items);
        return record;
    }
    }
}

void DialogSetup::calcStart()
{
    // Ends with the buttons locked, whichever state the caller left them in. They stay locked
    // while the answer is awaited.
    _unlockButtons();
    _lockButtons();
    if (_mode == eGameMode::Normal) {
        UserPreferences* preferences = UserPreferences::getInstance();
        preferences->setIntegerForKey(KEY_PLAYED_STAGE_NUM, _stageNumber - 1);
        preferences->setIntegerForKey(KEY_PLAYED_STAGE_ID, _stageId);
        preferences->setIntegerForKey(KEY_MAP_ID, mapId);
        preferences->flush();
    }
    SoundUtils::playSe(SE_SYS_STG_DECIDE);
    AccountData& account = *AccountData::getInstance();
    // Must come before the record is built, since the team number sent is read back through
    // getCurrentTeamNo.
    account.setCurrentTeam(_chosenTeamNo);

    ServerAPICall* call = getServerAPICall();
    if (!call)
        return;
    call->setParentNode(dialogHost, 1);
    // Stays empty when there is no luck node or its item id is zero or less.
    std::vector<int32_t> items;
    if (_luckNode && _luckNode->getItemID() > 0)
        items.push_back(_luckNode->getItemID());
    // Owned here while the call receives a raw pointer, so the record lives until send has
    // returned.
    const std::unique_ptr<PostDataKVS_Interface> record =
        _makeBeginRecord(_mode, _stageId, _eventId, account.getCurrentTeamNo(), items);
    call->setPostData(record.get());
    // The same nonce goes out with the request and, on success, into the battle's setting as
    // mBeginNonce.
    const int64_t nonce = HttpContext::getInstance()->makeNonceValue();
    // Copied so that the answer is handled for the stage that was sent, even if _stageId changes
    // meanwhile.
    const int32_t stageId = _stageId;
    call->setCallback([this, stageId, nonce](
                          HttpClient*, HttpResponse* response) { _onBeginAnswer(stageId, nonce, response != nullptr); },
                      BEGIN_SLOT);
    call->send(BEGIN_SLOT, nonce);
}

void DialogSetup::_onBeginAnswer(int32_t stageId, int64_t nonce, bool succeeded)
{
    if (!succeeded) {
        // The map must not take a battle that never began for the one it came back from.
        if (_mode == eGameMode::Normal) {
            UserPreferences* preferences = UserPreferences::getInstance();
            preferences->deleteValueForKey(KEY_PLAYED_STAGE_NUM);
            preferences->deleteValueForKey(KEY_PLAYED_STAGE_ID);
            preferences->deleteValueForKey(KEY_MAP_ID);
            preferences->flush();
        }
        _unlockButtons();
        return;
    }
    AppsFlyer::sendBeginStage(stageId, static_cast<int32_t>(_mode), false);

    // A missing call does not stop the battle: the begin response stays unset and the second
    // request is skipped.
    ServerAPICall* call = getServerAPICall();
    // Held in a member because it has to survive until the answer to the second request.
    _setting = StageSettingData::create();
    _setting->mBeginNonce = nonce;
    _setting->mGameMode = _mode;
    _setting->mStageID = stageId;
    if (_luckNode)
        _setting->mLuckItemID = _luckNode->getItemID();
    _getVmapForReplaceScene(_setting->mBackIntent);
    // A HiRate battle takes its event id from the stage's schedule and does not fall back on
    // _eventId. Other modes use _eventId unless it is negative, in which case mEventID is left as
    // created.
    if (_mode == eGameMode::HiRate) {
        if (const HiRateStageInfo* hiRate = ConstData::getInstance()->getHiRateStageInfoFromStageID(stageId))
            _setting->mEventID = hiRate->schedule_id;
    } else if (_eventId >= 0) {
        _setting->mEventID = _eventId;
    }
    if (call && call->getResponseData().contains("response"))
        _setting->mBeginResponse = call->getResponseData().get("response");

    if (_mode == eGameMode::Normal)
        _setLastPlayedFlg(mapId, stageId);
    else if (_mode == eGameMode::Live)
        _setLastPlayedFlg_Live(_eventId, stageId);

    // A helper chosen for another team is dropped only after a successful begin, so a failed one
    // leaves the selection as it was.
    AccountData& account = *AccountData::getInstance();
    if (_chosenTeamNo != account.getTeamNoFromTeamIndex(account.getSelectHelperTeamIndex()))
        account.resetSelectHelperUser();
    // The account reports its helper list as due for an update whenever it is asked, so there is no mark to set.

    if (!call)
        return _onFreqUsedUserDataAnswer();
    // The battle's rules are set up when the answer comes: their charts are read meanwhile.
    StageController::readChartsAhead(stageId);
    PostDataKVS_getFreqUsedUserData userData;
    call->setPostData(&userData);
    call->setCallback([this](HttpClient*, HttpResponse*) { _onFreqUsedUserDataAnswer(); }, USER_DATA_SLOT);
    call->send(USER_DATA_SLOT, 0);
}

void DialogSetup::_onFreqUsedUserDataAnswer()
{
    // The battle starts whether or not the user data came.
    const Ref<StageSettingData> setting = std::move(_setting);
    // The local reference keeps the setting alive through the scene change. The stage controller
    // is generated first because the scene is given this same setting.
    if (setting) {
        setting->genStageController();
        ui::leaveWithoutFade(SCENE_STAGE, nullptr, setting.get());
    }
    // Undoes the setParentNode that calcStart made with dialogHost.
    if (ServerAPICall* call = getServerAPICall())
        call->setParentNode(nullptr, 0);
}

// Moves the mark within one area and one difficulty: with stages 11, 12 and 13 listed and 12
// played, they get false, true, false. Stages of other difficulties are not touched.
void DialogSetup::_setLastPlayedFlg(int32_t mapId, int32_t stageId)
{
    const ConstData& master = *ConstData::getInstance();
    const StageInfo* played = master.getStageInfoFromStageID(stageId);
    if (!played)
        return;
    AccountData& account = *AccountData::getInstance();
    for (const StageInfo* stage : master.getStageInfoListFromAreaIDAndDifficulty(mapId, played->difficult))
        account.setFlagLastPlayedToStageSaveParam(stage->stage_id, stage->stage_id == stageId);
}

// Here the mark moves across the event's whole stage list, with no split by difficulty.
void DialogSetup::_setLastPlayedFlg_Live(int32_t eventId, int32_t stageId)
{
    const LiveEventData* live = LiveEventData::getInstance();
    if (!live)
        return;
    AccountData& account = *AccountData::getInstance();
    for (const StageInfo* stage : live->getStageInfoFromEventID(eventId))
        account.setFlagLastPlayedToStageSaveParam(stage->stage_id, stage->stage_id == stageId);
}
