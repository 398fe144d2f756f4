/*
 * Moves single members of an answer into the account's data, sorting or unwrapping them where
 * needed. Handlers call these in turn, and one that throws keeps the later ones from running.
 * Where a value is read as the setter's argument, a failed read leaves the stored data alone.
 */
#include "net/responses/ResponseReaders.h"

#include "data/account/AccountData.h"
#include "data/account/records/GachaData.h"
#include "data/account/records/MissionData.h"
#include "data/account/records/ResponseBingo.h"
#include "data/account/records/ShopData.h"

#include <algorithm>

namespace {

void storeDraw(ResponseDrawGacha draw)
{
    // Results with the same lot_order keep the order in which the server sent them.
    std::ranges::stable_sort(draw.gacha_result, {}, &ResponseDrawGacha::GachaResultData::lot_order);
    AccountData::getInstance()->setDrawGacha(draw);
}

}  // namespace

bool _responseToStageSaveData(json::Value answer, std::string_view key)
{
    AccountData& account = *AccountData::getInstance();
    account.setResponseStageInfo(answer.get<std::vector<ResponseStageInfoList>>(key));
    // Works from the records stored just above, so the two calls cannot change places.
    account.updateMapSaveDataFromResponse();
    return true;
}

bool _responseToResponseRandomInvite(json::Value answer, std::string_view key)
{
    if (ResponseRandomInvite invitation; answer.optional(key, invitation) && invitation.manage_id != 0)
        AccountData::getInstance()->setRandomInviteList({invitation});
    return true;
}

bool _responseToResponseMultiInvite(json::Value answer, std::string_view key)
{
    AccountData::getInstance()->setRandomInviteList(
        answer[key].get<std::vector<ResponseRandomInvite>>("random_invite"));
    return true;
}

bool _responseToMissionList(json::Value answer, std::string_view key, std::vector<MissionData>& list)
{
    // Clears before reading, so a failed read does not bring the former missions back.
    list.clear();
    answer.read(key, list);
    return true;
}

bool _responseToBingoMissionData(json::Value answer, std::string_view key)
{
    AccountData::getInstance()->setBingoMissionData(answer.get<ResponseBingoMission>(key));
    return true;
}

bool _responseToGachaInfoData(json::Value answer, std::string_view key)
{
    auto gachas = answer.get<std::vector<GachaDetailInfoData>>(key);
    std::ranges::stable_sort(gachas, {}, &GachaDetailInfoData::display_order);
    AccountData::getInstance()->setGachaInfoDataList(std::move(gachas));
    return true;
}

bool _responseToDrawGacha(json::Value answer, std::string_view key)
{
    const json::Value member = answer[key];
    ResponseDrawGacha draw;
    // Tries the object form first; a failure is swallowed here, and the bare list is tried below.
    json::attempt([&] { member.readInto(draw); });
    storeDraw(draw);
    // With no results so far, the member is read as a bare list, and this second store carries
    // nothing but the results. If that read fails too, the error goes to the caller.
    if (draw.gacha_result.empty()) {
        const auto results = member.as<std::vector<GachaResultData_dev>>();
        storeDraw({.gacha_result = {results.begin(), results.end()}});
    }
    return true;
}

bool _responseToListShopMenuData(json::Value answer, std::string_view key)
{
    AccountData::getInstance()->setListShopMenuDataList(answer.get<std::vector<ListShopMenuData>>(key));
    return true;
}
