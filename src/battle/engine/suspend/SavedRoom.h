#pragma once

#include "session/MatchingRoom.h"

/// The form in which a snapshot keeps the cooperative room that its battle was played in.
namespace MultiPlay {

void serialize(json::Archive& ar, _UnitData& slot);
void serialize(json::Archive& ar, _PlayerData& player);
void serialize(json::Archive& ar, _MatchingRoom& room);

}  // namespace MultiPlay
