/*
 * Reads the answers about the player's own account, such as profile, items, characters,
 * accessories, teams, titles and presents. The table at the end ties commands to the functions
 * above it, which pull members out of the JSON root and hand them on to the game's data. The
 * readers throw on failure, so the order of the calls decides what is already stored when an
 * answer breaks off. Tutorial progress and the mission lists are adjusted along the way.
 */
#include "base/platform/AchievementManager.h"
#include "data/account/AccountData.h"
#include "data/account/AccountReaders.h"
#include "data/account/MailDataManager.h"
#include "data/saves/TutorialProgress.h"
#include "net/connection/API_NAME.h"
#include "net/responses/Answer.h"
#include "net/responses/ResponseHandler.h"
#include "net/responses/ResponseReaders.h"

#include <algorithm>

namespace {

struct ResponseGetTitleList {
    int32_t m_title_id = 0;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, m_title_id); }
};

void readWealth(json::Value answer)
{
    // The first member that cannot be read ends the handler, and those after it are not touched.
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
    // Capped, so that a step far beyond the opening marks no more than the stages up to
    // OPENING_LAST_DOWNLOAD. With a step before OPENING_NAME_ENTRY the loop makes no turn.
    const int32_t last = std::min<int32_t>(serverStep, TutorialProgress::OPENING_LAST_DOWNLOAD);
    for (int32_t id = TutorialProgress::OPENING_NAME_ENTRY; id <= last; ++id) {
        const auto stage = static_cast<TutorialProgress::eOPENING_TUTORIAL>(id);
        // Skips the stages already marked, so a repeated answer does not set them again.
        if (!TutorialProgress::getOpeningTutorialFlag(stage))
            TutorialProgress::setOpeningTutorialFlag(stage, true);
    }
}

/// A step that the server records itself may have moved on there, from another device or a lost answer.
void checkServerTutorialStep(json::Value answer)
{
    // Once the tutorial is over, or when the answer carries no step, the local progress stays as
    // it is.
    if (TutorialProgress::isFirstTimeTutorialAllEnded() || !answer.has("user_tutorial_step"))
        return;
    const auto server = answer.get<int32_t>("user_tutorial_step");
    catchUpOpening(server);
    TutorialProgress::setServerSavedTutorialStep(server);
    const int32_t local = TutorialProgress::getLocalSaveTutorialStepReadOnly();
    // Only a local step of the kind linked to the server is corrected: with local step 5 and
    // server step 7, the fix to 7 is made if 5 is such a step. Any other local step may differ
    // from the server's.
    if (TutorialProgress::isServerLinkedFirstTimeTutorialStep(local) && local != server)
        TutorialProgress::setIllegalConnectionFixFirstTimeTutorialStep(server);
}

void getAllUserData(Answer& answer)
{
    const json::Value root = answer.root();
    readWealth(root);
    _responseToStageSaveData(root, "stage_info_list");
    readCollection(root);
    _responseToFriendData(root, "friend_list");
    _responseToResponseMultiInvite(root, "multi_invite");
    // Comes last, so the tutorial is compared with the server only after the account's data has
    // been read.
    checkServerTutorialStep(root);
    answer.markRead();
}

void getFreqUsedUserData(Answer& answer)
{
    const json::Value root = answer.root();
    readWealth(root);
    readCollection(root);
    AccountData::getInstance()->setMultiFirstTimeNum(root.get<int32_t>("multi_first_time_num"));
    // Unlike in getAllUserData, a stage list that cannot be read does not end the handler; the
    // error is swallowed and the answer still counts as read.
    json::attempt([&] { _responseToStageSaveData(root, "stage_info_list"); });
    // Placed after the required members, so an answer that breaks off there sends no rank.
    AchievementManager::sendPlayerRank();
    answer.markRead();
}

void getUserData(Answer& answer)
{
    answer.markRead(_responseToUserData(answer.root(), "u_user"));
}

void getUserUnitList(Answer& answer)
{
    answer.markRead(_responseToUnitData(answer.root(), "user_units"));
}

void getUserAccessory(Answer& answer)
{
    answer.markRead(_responseToAccessoryData(answer.root(), "user_accessory"));
}

void getUserItemList(Answer& answer)
{
    answer.markRead(_responseToItemData(answer.root(), "user_items"));
}

void updateUserUnitTeam(Answer& answer)
{
    // Set before the reading, so the flag stays even when the team list turns out unreadable.
    if (!TutorialProgress::isFirstTimeTutorialAllEnded())
        TutorialProgress::setTutorialOtherBitFlag(TutorialProgress::FLAG_TEAM_CHANGED);
    answer.markRead(_responseToTeamData(answer.root(), "u_team"));
}

void getTitleList(Answer& answer)
{
    // Gathered in a local list first, so a bad entry leaves the stored titles as they were.
    std::vector<int32_t> ids;
    for (const ResponseGetTitleList& title : answer.root().get<std::vector<ResponseGetTitleList>>("user_title"))
        ids.push_back(title.m_title_id);
    AccountData::getInstance()->setTitleIdList(std::move(ids));
    answer.markRead();
}

void execUserUnitEnhance(Answer& answer)
{
    noteGrowth();
    // Here "result" is a number, which resultOnly would report as "false".
    answer.put("result", answer.root().get<int32_t>("result"));
    answer.markRead();
}

// Also serves the evolution and strengthening of accessories. The mission lists are invalidated
// even when "result" is false.
void execUserUnitAwaken(Answer& answer)
{
    noteGrowth();
    ResponseHandler::resultOnly(answer);
}

void getPresent(Answer& answer)
{
    // The mail manager gets the raw body, and its return value becomes "is_ok", so a failure can
    // show there without an exception.
    answer.markRead(AccountData::getInstance()->getMailDataManager()->storeMailList(answer.body()));
}

// Constructing this array is what registers the handlers, and it has to happen before the first
// look-up. A command belongs in one row only, since a later claim to it is ignored.
const ResponseHandler handlers[] = {
    {{&API_NAME::DELETE_PRESENT, &API_NAME::SET_USER_NAME, &API_NAME::OPTION_LOAD, &API_NAME::OPTION_UPDATE,
      &API_NAME::OPTION_SET_DEFAULT, &API_NAME::SET_TITLE, &API_NAME::EQUIP_ACCESSORY, &API_NAME::EXEC_ACCESSORY_SELL,
      &API_NAME::EXEC_ACCESSORY_LOCK, &API_NAME::SELL_ITEM, &API_NAME::RECOVER_STAMINA},
     ResponseHandler::resultOnly},
    {{&API_NAME::GET_ALL_USER_DATA}, getAllUserData},
    {{&API_NAME::GET_FREQ_USED_USER_DATA}, getFreqUsedUserData},
    {{&API_NAME::GET_USER_DATA}, getUserData},
    {{&API_NAME::GET_USER_UNIT_LIST}, getUserUnitList},
    {{&API_NAME::GET_USER_ACCESSORY}, getUserAccessory},
    {{&API_NAME::GET_USER_ITEM_LIST}, getUserItemList},
    {{&API_NAME::UPDATE_USER_UNIT_TEAM, &API_NAME::GET_USER_UNIT_TEAM}, updateUserUnitTeam},
    {{&API_NAME::GET_TITLE_LIST}, getTitleList},
    {{&API_NAME::EXEC_USER_UNIT_ENHANCE}, execUserUnitEnhance},
    {{&API_NAME::EXEC_USER_UNIT_AWAKEN, &API_NAME::EXEC_ACCESSORY_EVOLUTION, &API_NAME::EXEC_ACCESSORY_STRENGTH},
     execUserUnitAwaken},
    {{&API_NAME::GET_PRESENT}, getPresent},
    {{&API_NAME::RECEIVE_PRESENT}, [](Answer&) {}},
};

}  // namespace
