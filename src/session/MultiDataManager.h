#pragma once

#include "session/MatchingRoom.h"

/// Keeps the room of the current cooperative battle, also after it has been left.
class MultiDataManager {
public:
    static MultiDataManager* getInstance();
    /// Null before the first `allocWork`.
    static MultiPlay::_MatchingRoom* getRoomDataPtr();
    static void setSessionID(const std::string& id);
    /// Makes the room afresh from the joined one: its stage and name, and every player's "UD", the host first and
    /// then by number.
    static void initRoomData();

    /// Replaces the room by a blank one.
    bool allocWork();
    void deleteWork() { _room.reset(); }
    /// Does nothing without a room.
    void setRoomData(const MultiPlay::_MatchingRoom& room);

private:
    std::unique_ptr<MultiPlay::_MatchingRoom> _room;
};
