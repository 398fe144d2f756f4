#pragma once

#include "scenes/multi/session/MatchingRoom.h"

/// Keeps the room of the current cooperative battle, also after it has been left.
class MultiDataManager {
public:
    static MultiDataManager* getInstance();
    /// Null before the first `allocWork`.
    static MultiPlay::_MatchingRoom* getRoomDataPtr();
    static void setSessionID(const std::string& id);
    // TODO(NetworkLogic): initRoomData, which fills the record from the joined room

    /// Replaces the room by a blank one.
    bool allocWork();
    void deleteWork() { _room.reset(); }
    /// Does nothing without a room.
    void setRoomData(const MultiPlay::_MatchingRoom& room);

private:
    std::unique_ptr<MultiPlay::_MatchingRoom> _room;
};
