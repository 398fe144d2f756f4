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

    /// The co-op stage whose room list the player saw last, for the way back after a failure; 0 before any.
    static void setLastSelectStageID(int32_t stageId) { _lastSelectStageId = stageId; }
    static int32_t getLastSelectStageID() { return _lastSelectStageId; }

    /// Replaces the room by a blank one.
    bool allocWork();
    void deleteWork() { _room.reset(); }
    /// Does nothing without a room.
    void setRoomData(const MultiPlay::_MatchingRoom& room);

private:
    static inline int32_t _lastSelectStageId = 0;
    std::unique_ptr<MultiPlay::_MatchingRoom> _room;
};
