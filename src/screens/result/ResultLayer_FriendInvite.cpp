/*
 * Gathers the people of the finished stage who can be asked to be friends, shows them in a dialog
 * and sends a friend request for each one ticked. The static functions filter the candidates and
 * can be used without a page; the page calls the same filter in _initWork and keeps the result in
 * _candidates. The dialog's rows and the queued requests refer to that list by index, so it must
 * not change while either is in use. Requests go out singly, and the last one's completion ends
 * the page. inviteMemory is shared by all pages and outlives them.
 */
#include "screens/result/ResultLayer_FriendInvite.h"

#include "base/app/GameApp.h"
#include "base/logic/GameLogic.h"
#include "battle/engine/controller/StageController.h"
#include "battle/engine/records/StageUnitData.h"
#include "data/account/AccountData.h"
#include "data/master/ConstData.h"
#include "data/master/records/PlayerRecords.h"
#include "engine/actions/Actions.h"
#include "net/call/ServerAPICall.h"
#include "net/requests/FriendRequests.h"
#include "parts/charadetail/DialogCharaDetail.h"
#include "parts/friend/DialogFriendInvite.h"
#include "parts/result/ResultSettingData.h"
#include "screens/result/ResultLayer.h"
#include "session/MultiDataManager.h"
#include "ui/Ui.h"
#include "ui/dialogs/Dialogs.h"

#include <algorithm>
#include <set>

using namespace engine;

namespace {

constexpr int32_t DETAIL_SLOT_BASE = 1;

// Needs at least one unit in mUnits: the first one is taken as the leader.
FriendData fromRoomPlayer(const MultiPlay::_PlayerData& player)
{
    const MultiPlay::_UnitData& leader = player.mUnits.front();
    FriendData data{.friend_name = player.mUserName,
                    .friend_level = player.mUserLevel,
                    .friend_leader = leader.unit.m_unit_id,
                    .friend_unit_level = leader.unit.unit_level,
                    .friend_phase = leader.unit.phase,
                    .friend_leader_skill_level = leader.unit.leader_skill_level,
                    .friend_skill_level = leader.unit.skill_level,
                    .shard_id = player.mShardId,
                    .auid = player.mAUID};
    // Stops at the shorter of the two lists; slots beyond it keep their default values.
    for (size_t slot = 0; slot < data.friend_equipment_item.size() && slot < leader.accessories.size(); ++slot) {
        data.friend_equipment_item[slot] = leader.accessories[slot].m_accessory_id;
        data.friend_equipment_item_level[slot] = leader.accessories[slot].accessory_level;
    }
    return data;
}

// Stands in for the account's helper record when it holds none for this unit's owner. Fewer fields
// are filled than from a room player: no equipment is set.
FriendData fromUnit(const StageUnitData& unit)
{
    FriendData data{.friend_name = unit.helper.userName,
                    .friend_level = unit.helper.userLevel,
                    .friend_leader = unit.getUBID(),
                    .shard_id = unit.helper.shard,
                    .auid = unit.helper.auid};
    if (const UnitData* own = unit.unitData) {
        data.friend_unit_level = own->unit_level;
        data.friend_phase = own->phase;
        data.friend_skill_level = own->skill_level;
        data.friend_leader_skill_level = own->leader_skill_level;
    }
    return data;
}

/// The account user ids of an answer's "is_friend_applying"; none when it cannot be read.
std::optional<std::set<int32_t>> applyingOf(const std::string* answer)
{
    if (!answer || answer->empty())
        return std::nullopt;
    std::set<int32_t> ids;
    const bool isRead = json::attempt([&] {
        const json::Document document(*answer);
        const json::Value list = document.root().find("is_friend_applying");
        // This leaves the lambda alone. A readable answer without the list gives an empty set, not
        // nullopt; the caller removes nobody in either case.
        if (!list.isArray())
            return;
        for (const json::Value id : list.elements())
            ids.insert(id.as<int32_t>());
    });
    if (!isRead)
        return std::nullopt;
    return ids;
}

}  // namespace

std::map<int32_t, int32_t>& ResultLayer_FriendInvite::inviteMemory()
{
    // Created at the first call and kept until the process ends, so it carries over from one
    // result screen to the next.
    static std::map<int32_t, int32_t> memory;
    return memory;
}

bool ResultLayer_FriendInvite::checkHitAUID(int32_t auid, const std::vector<FriendData>& friends)
{
    return std::ranges::any_of(friends, [auid](const FriendData& data) { return data.auid == auid; });
}

std::vector<FriendData> ResultLayer_FriendInvite::getFriendRequestUsers(const StageController* controller,
                                                                        const std::string* answer)
{
    std::vector<FriendData> candidates;
    if (!controller)
        return candidates;
    AccountData& account = *AccountData::getInstance();
    const std::vector<FriendData>& friends = account.getFriends();
    const int32_t own = account.getUserData().auid;
    // A room can yield several candidates, play outside a room at most one. The two filters after
    // this branch apply to both.
    if (controller->isMultiPlayMode()) {
        // Leaves out the player, entries with id 0, present friends and repeated ids. If the
        // player is 7 and the room lists 7, 0, 12 and 12, just one candidate for 12 remains.
        if (const MultiPlay::_MatchingRoom* room = MultiDataManager::getRoomDataPtr())
            for (const MultiPlay::_PlayerData& player : room->mPlayers)
                if (player.mAUID != own && player.mAUID != 0 && !checkHitAUID(player.mAUID, friends) &&
                    !checkHitAUID(player.mAUID, candidates))
                    candidates.push_back(fromRoomPlayer(player));
    } else {
        for (int32_t position = 0; position < 4; ++position) {
            const StageUnitData* unit = controller->getUnitData(TeamIndex::Player, position);
            if (!unit || !unit->unitData || !unit->isHelperUnit() || unit->isDummyUnit())
                continue;
            // The account's own record of the helper is preferred, as it can also tell a ghost,
            // who is not offered.
            const HelperUserData* helper = account.getHelperUserDataPtr(unit->helper.auid);
            if (!unit->isFriendUnit() && !checkHitAUID(unit->helper.auid, friends) && !(helper && helper->is_ghost))
                candidates.push_back(helper ? helper->toFriendData() : fromUnit(*unit));
            // The first helper found ends the search, even when the test above turned it down.
            break;
        }
    }
    // With an answer that cannot be read, nobody is dropped here and the list goes on to the
    // memory filter.
    if (const auto applying = applyingOf(answer))
        std::erase_if(candidates, [&](const FriendData& data) { return applying->contains(data.auid); });
    const std::map<int32_t, int32_t>& memory = inviteMemory();
    std::erase_if(candidates, [&](const FriendData& data) { return memory.contains(data.auid); });
    return candidates;
}

bool ResultLayer_FriendInvite::checkCanRequestUser(const StageController* controller, const std::string* answer)
{
    const std::vector<FriendData> candidates = getFriendRequestUsers(controller, answer);
    if (candidates.empty())
        return false;
    AccountData& account = *AccountData::getInstance();
    const PlayerExperienceInfo* level =
        ConstData::getInstance()->getPlayerExperienceInfoFromLv(account.getUserData().level);
    // Counts as if every candidate were accepted. With friend_max 50 and 48 friends, two
    // candidates fit (50), but three (51) make the whole offer fail.
    const auto wanted = static_cast<int32_t>(account.getFriends().size() + candidates.size());
    return level && level->friend_max >= wanted;
}

void ResultLayer_FriendInvite::saveInviteUser(const std::vector<FriendData>& candidates)
{
    // The first offer creates the entry at 0 and raises it to 1. The filter looks just at whether
    // the key exists, not at the count.
    for (const FriendData& candidate : candidates)
        ++inviteMemory()[candidate.auid];
}

// Defined here, where the two dialog classes that the header only declares are complete.
ResultLayer_FriendInvite::ResultLayer_FriendInvite() = default;
ResultLayer_FriendInvite::~ResultLayer_FriendInvite() = default;

void ResultLayer_FriendInvite::setup(ResultSettingData* setting, ServerAPICall* call)
{
    // Stored ahead of the base's setup, so it is in place for whatever that sets going.
    _call = call;
    ResultLayer_Base::setup(setting);
    // The page ends through the dialog's decision or cancel, or by itself when there is nobody to
    // offer.
    _setButtonEnabled("btn_ok", false);
}

void ResultLayer_FriendInvite::_initWork()
{
    const StageController* controller = _settingData ? _settingData->mController.get() : nullptr;
    _candidates = getFriendRequestUsers(controller, _settingData ? &_settingData->endStageResponse : nullptr);
    // Must follow the gathering above: saved first, the same people would be filtered out as
    // already offered. A borrowed dancer's owner is not recorded here.
    if (controller && controller->isMultiPlayMode())
        saveInviteUser(_candidates);
    // Nobody to offer: the end is handed to an action instead of being called from inside the
    // set-up.
    if (_candidates.empty())
        runAction(act::call(guarded(this, [this] { _setSceneEnd(); })));
}

Node* ResultLayer_FriendInvite::_createBaseCSB()
{
    Node* base = engine::create<Node>();
    addChild(base);
    _baseNode = base;
    // An empty list opens no dialog; _initWork has already arranged the end.
    if (!_candidates.empty())
        _openDialog();
    return base;
}

void ResultLayer_FriendInvite::_openDialog()
{
    // It locks itself apart from the page.
    // The scene's pop-up node lies over the players' panels and the OK button, which the page itself lies under.
    DialogFriendInvite* dialog = ui::addDialog<DialogFriendInvite>(ui::DialogPlace::onceSetUp(popupPlace(0)), nullptr);
    _dialog = dialog;
    dialog->setPosition(GameApp::getDesignRect().origin);
    // Closing both removes the node and clears the pointer. The node is fetched through the weak
    // pointer, so one that has already gone is not touched.
    dialog->setClosedCallback(guarded(this, [this] {
        if (DialogFriendInvite* shown = _dialog.get())
            shown->removeFromParent();
        _dialog = nullptr;
    }));
    dialog->setDecidedFunc(guarded(this, [this] { _decide(); }));
    dialog->setCanceledFunc(guarded(this, [this] { _setSceneEnd(); }));
    dialog->leaderCallback = guarded(this, [this](const FriendData& candidate) { _openDetail(candidate); });
    dialog->openDialog(_candidates);
}

void ResultLayer_FriendInvite::_decide()
{
    std::vector<int32_t> chosen;
    // The dialog was opened with _candidates, so its row numbers are indexes into that list.
    for (int32_t index = 0; index < static_cast<int32_t>(_candidates.size()); ++index)
        if (_dialog && _dialog->isSelectUser(index))
            chosen.push_back(index);
    if (chosen.empty()) {
        _setSceneEnd();
    } else {
        // Just the last request gets a completion. With rows 0 and 2 ticked, the request for 0
        // carries an empty function and the one for 2 ends the page.
        for (size_t n = 0; n < chosen.size(); ++n) {
            std::function<bool()> completion;
            if (n + 1 == chosen.size())
                completion = [page = Weak<ResultLayer_FriendInvite>(this)] {
                    // The answer may come after the page has gone, hence the weak pointer.
                    if (ResultLayer_FriendInvite* shown = page.get())
                        shown->_setSceneEnd();
                    // True lets the queue go on; false would drop the requests still waiting.
                    return true;
                };
            _callServerAPI_friendRequest(chosen[n], std::move(completion));
        }
    }
    // Tested again, because ending the page runs a callback from outside that may have removed the
    // dialog.
    if (_dialog)
        _dialog->closeDialog(false);
}

void ResultLayer_FriendInvite::_callServerAPI_friendRequest(int32_t candidate, std::function<bool()> completion)
{
    _pendingRequests.push_back({candidate, std::move(completion)});
    // A size of 1 means that nothing was under way, so this request starts at once. Otherwise one
    // is still out, and its answer sends the next.
    if (_pendingRequests.size() == 1)
        _sendNextRequest();
}

void ResultLayer_FriendInvite::_sendNextRequest()
{
    if (_pendingRequests.empty() || !_call)
        return;
    // The front entry stays in the queue while its request is out; that is how
    // _callServerAPI_friendRequest knows to wait.
    const FriendData& data = _candidates.at(static_cast<size_t>(_pendingRequests.front().first));
    PostDataKVS_friendRequest record;
    record.r_shard_id = data.shard_id;
    record.r_auid = std::to_string(data.auid);
    // One after another: the next goes once the answer to this one, or the player's giving up, has come.
    _call->request(record, guarded(this, [this](HttpClient*, HttpResponse*) {
                       // Moved out before the pop destroys the entry. The pop comes before the
                       // completion, so that a false result clears just the requests not yet sent.
                       const std::function<bool()> completion = std::move(_pendingRequests.front().second);
                       _pendingRequests.pop_front();
                       if (completion && !completion())
                           _pendingRequests.clear();
                       _sendNextRequest();
                   }));
}

void ResultLayer_FriendInvite::_openDetail(const FriendData& candidate)
{
    // One detail window at a time; further taps are ignored until the closed callback has cleared
    // _detail.
    if (_detail)
        return;
    // A copy, since the calculation writes into the record and the candidate is const.
    FriendData data = candidate;
    GameLogic::calcFriendUnitData(&data, DETAIL_SLOT_BASE);
    std::vector<AccessoryData> accessories;
    // Entries with either id at 0 are left out, so the window's list can be shorter than the
    // number of slots.
    for (const AccessoryData& accessory : data.accessories)
        if (accessory.user_accessory_id != 0 && accessory.m_accessory_id != 0)
            accessories.push_back(accessory);

    // It keeps a lock of its own, and removes itself once it has closed.
    const auto setUp = [this](DialogCharaDetail& made) {
        made.setPosition(GameApp::getDesignRect().origin);
        made.setClosedCallback(guarded(this, [this] {
            if (DialogCharaDetail* shown = _detail.get())
                shown->removeFromParent();
            _detail = nullptr;
        }));
        made.useOwnTouchManager();
        made.setup();
    };
    // Placed on the parent layer at the dialog priority when there is one, otherwise on this page.
    const ui::DialogPlace place =
        _parentLayer ? ui::DialogPlace(_parentLayer, ResultLayer::getDrawPrioDialog()) : ui::DialogPlace(this);
    DialogCharaDetail* detail =
        ui::addDialog<DialogCharaDetail>(ui::DialogPlace::onceSetUp(place), nullptr, ui::setUpWith(setUp));
    _detail = detail;
    detail->setArgByUnitDataListWithAccessory(_call, {data.unit}, {false}, &accessories, 0, true);
    detail->openDialog();
}

void ResultLayer_FriendInvite::_setSceneEnd()
{
    // Emptied before it is called, so the callback runs once even if both the dialog and a
    // request's completion end the page.
    if (const std::function<void()> onEnd = std::exchange(_pageEndCallback, {}))
        onEnd();
    _pageEnded = true;
}
