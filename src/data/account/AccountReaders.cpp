/*
 * Moves parts of a server answer into the AccountData singleton, one setter per kind of data. Each
 * function parses its member completely before calling the setter, so a failed read can't leave a
 * half-filled list. Units, accessories and helpers also pass through GameLogic while they are
 * still in a local vector.
 */
#include "data/account/AccountReaders.h"

#include "base/logic/GameLogic.h"
#include "data/account/AccountData.h"

bool _responseToUserData(json::Value answer, std::string_view key)
{
    AccountData& account = *AccountData::getInstance();
    account.setUserData(answer.get<UserData>(key), true);
    // Follows setUserData so that the request is made once the new user data has been handed over.
    account.requestStaminaNotify();
    return true;
}

bool _responseToUnitData(json::Value answer, std::string_view key)
{
    auto units = answer.get<std::vector<UnitData>>(key);
    // Calculated before the hand-over, because the vector is moved from afterwards and must not be
    // used again.
    for (UnitData& unit : units)
        GameLogic::calcUnitData(&unit, false, true);
    AccountData::getInstance()->setUnitData(std::move(units));
    return true;
}

bool _responseToItemData(json::Value answer, std::string_view key)
{
    AccountData::getInstance()->setItemData(answer.get<std::vector<ItemData>>(key));
    return true;
}

bool _responseToUserExp(json::Value answer, std::string_view key)
{
    // These rows are read as ItemData too, but go to a setter of their own.
    AccountData::getInstance()->setUserExpData(answer.get<std::vector<ItemData>>(key));
    return true;
}

bool _responseToAccessoryData(json::Value answer, std::string_view key)
{
    auto accessories = answer.get<std::vector<AccessoryData>>(key);
    for (AccessoryData& accessory : accessories)
        GameLogic::calcAccessoryData(&accessory);
    AccountData::getInstance()->setAccessoryData(std::move(accessories));
    return true;
}

bool _responseToTeamData(json::Value answer, std::string_view key)
{
    AccountData::getInstance()->setTeamData(answer.get<std::vector<TeamData>>(key));
    return true;
}

bool _responseToFriendData(json::Value answer, std::string_view key)
{
    AccountData::getInstance()->setFriendData(answer.get<std::vector<FriendData>>(key));
    return true;
}

bool _responseToFriendSearchData(json::Value answer, std::string_view key)
{
    AccountData::getInstance()->setFriendSearchData(answer.get<std::vector<FriendData>>(key));
    return true;
}

bool _responseToFriendWaitData(json::Value answer, std::string_view key)
{
    AccountData::getInstance()->setFriendWaitData(answer.get<std::vector<FriendData>>(key));
    return true;
}

bool _responseToHelperData(json::Value answer, std::string_view key)
{
    auto helpers = answer.get<std::vector<HelperUserData>>(key);
    int32_t position = 0;
    // Positions count from 1 in the order of the answer, so the first helper gets 1 and the third
    // 3. Sorting the list before this loop would change them.
    for (HelperUserData& helper : helpers)
        GameLogic::calcHelperUnitData(&helper, ++position);
    AccountData::getInstance()->setHelperUserData(std::move(helpers));
    return true;
}
