#pragma once

// Each of these reads one member of an answer into the account and returns true. When the member is missing or does
// not fit it throws json::Error, and the account keeps what it had.

#include "data/json/Json.h"

bool _responseToUserData(json::Value answer, std::string_view key);
bool _responseToUnitData(json::Value answer, std::string_view key);
bool _responseToItemData(json::Value answer, std::string_view key);
bool _responseToUserExp(json::Value answer, std::string_view key);
bool _responseToAccessoryData(json::Value answer, std::string_view key);
bool _responseToTeamData(json::Value answer, std::string_view key);
bool _responseToFriendData(json::Value answer, std::string_view key);
bool _responseToFriendSearchData(json::Value answer, std::string_view key);
bool _responseToFriendWaitData(json::Value answer, std::string_view key);
bool _responseToHelperData(json::Value answer, std::string_view key);
