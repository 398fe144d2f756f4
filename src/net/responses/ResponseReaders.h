#pragma once

// More readers of the kind in data/account/AccountReaders.h: each returns true, or throws json::Error.

#include "data/json/Json.h"

struct MissionData;

/// Also opens, on the maps, the stages that the records unlock.
bool _responseToStageSaveData(json::Value answer, std::string_view key);
/// The member may be absent or name no room; the stored invitations then stay.
bool _responseToResponseRandomInvite(json::Value answer, std::string_view key);
bool _responseToResponseMultiInvite(json::Value answer, std::string_view key);
bool _responseToMissionList(json::Value answer, std::string_view key, std::vector<MissionData>& list);
bool _responseToBingoMissionData(json::Value answer, std::string_view key);
bool _responseToGachaInfoData(json::Value answer, std::string_view key);
/// The member is an object that holds the results, or the bare list of them.
bool _responseToDrawGacha(json::Value answer, std::string_view key);
bool _responseToListShopMenuData(json::Value answer, std::string_view key);
