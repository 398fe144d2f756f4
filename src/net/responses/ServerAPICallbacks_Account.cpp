#include "net/responses/ServerAPICallbacks.h"

#include "data/account/AccountData.h"
#include "data/account/AccountReaders.h"
#include "data/account/MailDataManager.h"
#include "net/responses/Answer.h"
#include "net/responses/ResponseReaders.h"
#include "shell/guide/TutorialOutGame.h"
#include "shell/platform/AchievementManager.h"

#include <algorithm>

namespace {

struct ResponseGetTitleList {
    int32_t m_title_id = 0;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, m_title_id); }
};

void readWealth(json::Value answer)
{
    _responseToUserData(answer, "u_user");
    _responseToUserExp(answer, "unit_exp");
    _responseToItemData(answer, "user_items");
}

/// Accessories come first, because a character's values include those that it wears.
void readCollection(json::Value answer)
{
    _responseToAccessoryData(answer, "user_accessory");
    _responseToUnitData(answer, "u_unit");
    _responseToTeamData(answer, "u_team");
}

/// The server has acted even if its answer turns out unreadable, so this comes before the reading.
void noteGrowth()
{
    AccountData::getInstance()->invalidateMissionLists({eMissionKind::Daily, eMissionKind::Master});
}

/// The opening's stages count as seen once the answer to their end has come. A game killed after the server took an
/// end, and before the answer came, would play that stage again: the server's record of it holds.
void catchUpOpening(int32_t serverStep)
{
    const int32_t last = std::min<int32_t>(serverStep, TutorialOutGame::OPENING_LAST_DOWNLOAD);
    for (int32_t id = TutorialOutGame::OPENING_NAME_ENTRY; id <= last; ++id) {
        const auto stage = static_cast<TutorialOutGame::eOPENING_TUTORIAL>(id);
        if (!TutorialOutGame::getOpeningTutorialFlag(stage))
            TutorialOutGame::setOpeningTutorialFlag(stage, true);
    }
}

/// A step that the server records itself may have moved on there, from another device or a lost answer.
void checkServerTutorialStep(json::Value answer)
{
    if (TutorialOutGame::isFirstTimeTutorialAllEnded() || !answer.has("user_tutorial_step"))
        return;
    const auto server = answer.get<int32_t>("user_tutorial_step");
    catchUpOpening(server);
    TutorialOutGame::setServerSavedTutorialStep(server);
    const int32_t local = TutorialOutGame::getLocalSaveTutorialStepReadOnly();
    if (TutorialOutGame::isServerLinkedFirstTimeTutorialStep(local) && local != server)
        TutorialOutGame::setIllegalConnectionFixFirstTimeTutorialStep(server);
}

}  // namespace

void ServerAPICallbacks::responseCallback_GetAllUserData(Answer& answer)
{
    const json::Value root = answer.root();
    readWealth(root);
    _responseToStageSaveData(root, "stage_info_list");
    readCollection(root);
    _responseToFriendData(root, "friend_list");
    _responseToResponseMultiInvite(root, "multi_invite");
    checkServerTutorialStep(root);
    answer.markRead();
}

void ServerAPICallbacks::responseCallback_GetFreqUsedUserData(Answer& answer)
{
    const json::Value root = answer.root();
    readWealth(root);
    readCollection(root);
    AccountData::getInstance()->setMultiFirstTimeNum(root.get<int32_t>("multi_first_time_num"));
    json::attempt([&] { _responseToStageSaveData(root, "stage_info_list"); });
    AchievementManager::sendPlayerRank();
    answer.markRead();
}

void ServerAPICallbacks::responseCallback_GetUserData(Answer& answer)
{
    answer.markRead(_responseToUserData(answer.root(), "u_user"));
}

void ServerAPICallbacks::responseCallback_GetUserUnitList(Answer& answer)
{
    answer.markRead(_responseToUnitData(answer.root(), "user_units"));
}

void ServerAPICallbacks::responseCallback_GetUserAccessory(Answer& answer)
{
    answer.markRead(_responseToAccessoryData(answer.root(), "user_accessory"));
}

void ServerAPICallbacks::responseCallback_GetUserItemList(Answer& answer)
{
    answer.markRead(_responseToItemData(answer.root(), "user_items"));
}

void ServerAPICallbacks::responseCallback_UpdateUserUnitTeam(Answer& answer)
{
    if (!TutorialOutGame::isFirstTimeTutorialAllEnded())
        TutorialOutGame::setTutorialOtherBitFlag(TutorialOutGame::FLAG_TEAM_CHANGED);
    answer.markRead(_responseToTeamData(answer.root(), "u_team"));
}

void ServerAPICallbacks::responseCallback_getTitleList(Answer& answer)
{
    std::vector<int32_t> ids;
    for (const ResponseGetTitleList& title : answer.root().get<std::vector<ResponseGetTitleList>>("user_title"))
        ids.push_back(title.m_title_id);
    AccountData::getInstance()->setTitleIdList(std::move(ids));
    answer.markRead();
}

void ServerAPICallbacks::responseCallback_ExecUserUnitEnhance(Answer& answer)
{
    noteGrowth();
    answer.put("result", answer.root().get<int32_t>("result"));
    answer.markRead();
}

void ServerAPICallbacks::responseCallback_ExecUserUnitAwaken(Answer& answer)
{
    noteGrowth();
    _responseCallback_ResultOnly(answer);
}

void ServerAPICallbacks::responseCallback_GetPresent(Answer& answer)
{
    answer.markRead(AccountData::getInstance()->getMailDataManager()->storeMailList(answer.body()));
}
