/*
 * Owns a record of the joined room, so that its data can be read apart from the network session.
 * `initRoomData` blanks the record, then fills it from NetworkLogic with the stage, the local
 * player and each player's unpacked data. A pointer from `getRoomDataPtr` lasts only until the
 * next `allocWork` or `deleteWork`, and is null without a manager or a record.
 */
#include "session/MultiDataManager.h"

#include "base/app/SingletonSlot.h"
#include "data/account/AccountData.h"
#include "rooms/Room.h"
#include "session/NetworkLogic.h"

#include <algorithm>

MultiDataManager* MultiDataManager::getInstance()
{
    return SingletonSlot<MultiDataManager>::current();
}

MultiPlay::_MatchingRoom* MultiDataManager::getRoomDataPtr()
{
    MultiDataManager* manager = getInstance();
    return manager ? manager->_room.get() : nullptr;
}

void MultiDataManager::setSessionID(const std::string& id)
{
    if (MultiPlay::_MatchingRoom* room = getRoomDataPtr())
        room->mSessionId = id;
}

bool MultiDataManager::allocWork()
{
    _room = std::make_unique<MultiPlay::_MatchingRoom>();
    return true;
}

void MultiDataManager::setRoomData(const MultiPlay::_MatchingRoom& room)
{
    if (_room)
        *_room = room;
}

void MultiDataManager::initRoomData()
{
    MultiDataManager* manager = getInstance();
    const NetworkLogic* session = NetworkLogic::getInstance();
    if (!manager || !session)
        return;
    manager->allocWork();
    MultiPlay::_MatchingRoom& data = *manager->_room;
    int32_t hostNr = -1;
    int32_t stageId = 0;
    session->_getRoomProperty("SH", hostNr);
    session->_getRoomProperty("SN", stageId);

    data.mUserData.mPlayerNr = session->getLocalPlayerPtr()->number;
    if (AccountData* account = AccountData::getInstance())
        data.mUserData.mTeamNo = account->getCurrentTeamNo();
    data.mRoomData.mStageNo = stageId;
    const rooms::Room* room = session->getCurrentRoomPtr();
    // Without a joined room the record stays, with stage and local player set but no players, so
    // `isHostPlayer` gives false.
    if (!room)
        return;
    data.mRoomData.mRoomName = room->name;
    for (const auto& [number, player] : room->players) {
        MultiPlay::_PlayerData record;
        record.fromHash(rooms::tableOr(player.properties, "UD"));
        data.mPlayers.push_back(std::move(record));
    }
    // Compares the numbers unpacked from "UD", not the keys of the room's player map. With host 3,
    // players 1, 2, 3 become 3, 1, 2. `isHostPlayer` relies on the host being in front.
    std::ranges::stable_sort(data.mPlayers, [hostNr](const auto& a, const auto& b) {
        const bool aIsHost = a.mPlayerNr == hostNr;
        const bool bIsHost = b.mPlayerNr == hostNr;
        if (aIsHost != bIsHost)
            return aIsHost;
        return !aIsHost && a.mPlayerNr < b.mPlayerNr;
    });
}
