/*
 * Builds the game's request records, renders each as its command name followed by its body, and
 * compares that text with the exact form expected. A helper creates a record, lets a small
 * function fill in its fields and hands it on to be described, so one row of the table covers one
 * record. The rows pin down the order of the pairs, the separators, and which values are left out,
 * corrected or encoded. Some records also store values on the game's side while being built, which
 * is checked after the table. The remaining tests cover the tutorial progress: how it is packed,
 * restored, and marked as still to be uploaded.
 */
#include "base/logic/ContentsOpen.h"
#include "base/text/Encoding.h"
#include "battle/engine/requests/StageEndRequests.h"
#include "battle/engine/requests/StagePlayRequests.h"
#include "net/requests/AccountRequests.h"
#include "net/requests/DebugRequests.h"
#include "net/requests/EventRequests.h"
#include "net/requests/FriendRequests.h"
#include "net/requests/HomeRequests.h"
#include "net/requests/RoomRequests.h"
#include "net/requests/ShopRequests.h"
#include "net/requests/StageBeginRequests.h"
#include "net/requests/TutorialRequests.h"
#include "net/requests/UnitRequests.h"
#include "support/LoadedAccount.h"

#include <gmock/gmock.h>

namespace {

/// The command and its body, with "*" for the common fields.
std::string describe(PostDataKVS_Interface&& record)
{
    record.toPostDataKVS();  // the second build must not add to the first
    std::string body;
    // A record may return a null pointer instead of pairs, and the text is then just the command
    // name.
    if (const PostPairs* pairs = record.toPostDataKVS()) {
        // The first pair is set off from the command by a space and later ones by "&", so an empty
        // body leaves no trailing blank.
        for (const auto& [key, value] : *pairs)
            body += (body.empty() ? " " : "&") + key + "=" + value;
    }
    // Matches the user id 5 that the test sets and an empty shard. For example, "
    // u_user_id=5&shard=&title_id=3" shortens to " *&title_id=3". A shard that wasn't empty would
    // remain visible after the star and fail the comparison. Records that don't begin with the
    // common fields, such as enhance or createUser, keep their full body and show no star.
    const std::string common = " u_user_id=5&shard=";
    if (body.starts_with(common))
        body.replace(0, common.size(), " *");
    return record.getApiName() + body;
}

// Record has to be named by the caller, since it can't be deduced from a lambda. The generic
// lambdas in the table capture nothing, so they convert to this plain function pointer. Without a
// filler the record is described with its default values.
template <class Record>
std::string sent(void (*fill)(Record&) = nullptr)
{
    Record record;
    if (fill)
        fill(record);
    return describe(std::move(record));
}

// Lets the factory choose the record from the mode and the connection. The table shows that Advent
// over Multi gives multiGiveUp, while Advent over Single gives the event's own command, so the
// connection matters as well as the mode.
std::string givenUp(eGameMode mode, eGameConnectType connection)
{
    return describe(std::move(*PostDataKVS_stageGiveUp::createPostDataKVS(mode, connection)));
}

// Gives the optional fields of a stage result values other than zero. The plain endStage row shows
// that heart_inspiretion_num, skill and the tallies disappear from the body when left at their
// defaults.
void fillVictory(PostDataKVS_endStage& r)
{
    r.result = 1;
    r.fever_num = 2;
    r.heart_inspiretion_num = 3;
    // The zero in the middle is sent as 1, so the body reads turn=4|1|6. The default record
    // likewise sends turn=1.
    r.turn = {4, 0, 6};
    // Larger than a 32-bit integer can hold, so a score narrowed on its way into the body would
    // show up as a different number.
    r.score = 5'000'000'000;
    // Lists are divided by "|" and their flags by ",". The 2 is reduced to 1, and the empty lists
    // on either side still leave their separators, which gives |1,0|. When no list holds a flag,
    // the pair is omitted altogether, as the endHighlyEffectiveStage row shows.
    r.noise_drop_flgs = {{}, {2, 0}, {}};
    // Entered with the larger key first but sent in ascending order, as 35,1|120,2.
    r.skill = {{120, 2}, {35, 1}};
    // Counting up gives each tally its own value, from 8 for tutorial_step to 16 for noise_damage.
    // Two fields swapped in the body can then not go unnoticed, as they could with equal values.
    int32_t next = 8;
    // Follows the order of the pairs in the body, with the noise flags and the skills in between.
    // Each field must be exactly an int32_t for its address to fit this list.
    for (int32_t* tally :
         {&r.tutorial_step, &r.chip, &r.max_chain_num, &r.max_burst_num, &r.total_inspiration_burst_num,
          &r.total_noise_burst_num, &r.fun_gage, &r.noise_num, &r.noise_damage})
        *tally = next++;
}

// LoadedAccount supplies the account, connection and live objects that the records read from or
// write to.
class RequestRecords : public testing::Test, public support::LoadedAccount {};

// Each row pairs a built record with its literal text, so a renamed, moved or newly omitted pair
// fails here. Lists need a close look: lockAccessory joins its ids with "," while sellAccessory
// uses "|". Names travel as Base64, so "Mika" becomes TWlrYQ==. A value may also be corrected on
// the way: -3 is sent as 1 by debugAddItem but unchanged by debugAddPiece.
TEST_F(RequestRecords, HaveTheirExactBodies)
{
    // Has to come before the table, because the records are built while the table is being
    // initialised. The id 5 ends up in the common fields that the star stands for, and 77 in the
    // s_auid of the friend requests.
    account->setUserData({.id = 5, .auid = 77}, false);
    // The device id appears in the native/session row, which is sent before there is a user and so
    // carries no common fields.
    connection->setUUID("device", false);
    // clang-format off
    const std::pair<std::string, const char*> table[] = {
        // The account
        {sent<PostDataKVS_sessionCreate>([](auto& r) { r.nativeToken = "t"; }),
         "native/session UUID=device&nativeToken=t"},
        {sent<PostDataKVS_register>([](auto& r) { r.native_session_id = "s"; }), "createUser native_session_id=s"},
        {sent<PostDataKVS_transferUserInfo>(), "transferUserInfo"},
        {sent<PostDataKVS_setUserName>([](auto& r) { r.name = "Mika"; }), "setUserName *&name=TWlrYQ=="},
        {sent<PostDataKVS_updateUserOption>([](auto& r) { r.push_notification = 1; r.do_not_disturb = 2; }),
         "updateUserOption *&push_notification=1&notify_stamina_full=0&notify_event_start=0&notify_gacha_update=0&n"
         "otify_maintenance_over=0&do_not_disturb=2"},
        {sent<PostDataKVS_setBirthDate>([](auto& r) { r.year = 2001; r.month = 2; }),
         "setBirthDate *&year=2001&month=2"},
        {sent<PostDataKVS_setTitle>([](auto& r) { r.title_id = 3; }), "setTitle *&title_id=3"},
        {sent<PostDataKVS_setTutorialStep>([](auto& r) { r.tutorial_step = 12; r.type = 2; }),
         "setTutorialStep *&tutorial_step=12&type=2"},
        // Beginning a stage
        {sent<PostDataKVS_beginStage>(), "beginStage *&m_stage_id=0&team_no=0&help_pos=0"},
        {sent<PostDataKVS_beginHighlyEffectiveStage>([](auto& r) { r.m_item_id = {0}; }),
         "beginHighlyEffectiveStage *&m_stage_id=0&m_item_id=&team_no=0&help_pos=0"},
        {sent<PostDataKVS_adventBeginStage>([](auto& r) { r.m_stage_id = 101; r.m_item_id = {0, 12};
             // The 0 in the item list is skipped and only 12 is sent. A list holding nothing but
             // 0, as in the row above, still sends the key with an empty value, whereas the plain
             // beginStage row has no item key at all.
             r.help_user_id = 7; r.team_no = 2; r.help_pos = 4; r.help_list_no = 3; r.event_id = 9; }),
         "beginEventAdventStage "
         "*&m_stage_id=101&m_item_id=12&help_user_id=7&team_no=2&help_pos=4&help_list_no=3&event_id=9"},
        {sent<PostDataKVS_battleBeginStage>(), "battleBeginStage *&m_stage_id=0&team_no=0&help_pos=0&opponent_no=0"},
        {sent<PostDataKVS_liveBeginStage>(),
         "liveBeginStage "
         "*&m_stage_id=0&team_no=0&help_unit_id=0&help_unit_level=0&help_user_id=0&event_id=0&help_unit_pos=0"},
        {sent<PostDataKVS_adventGetJoinUserState>(), "getEventAdventJoinUserState *&event_id=0"},
        // Playing and ending it
        {sent<PostDataKVS_endStage>(), "endStage *&m_stage_id=1&result=0&team_no=1&fever_num=0&turn=1&score=0"},
        {sent<PostDataKVS_endStage>(fillVictory),
         "endStage *&m_stage_id=1&result=1&team_no=1&fever_num=2&heart_inspiretion_num=3&turn=4|1|6&score=500000000"
         "0&tutorial_step=8&chip=9&noise_drop_flgs=|1,0|&skill=35,1|120,2&max_chain_num=10&max_burst_num=11&total_i"
         "nspiration_burst_num=12&total_noise_burst_num=13&fun_gage=14&noise_num=15&noise_damage=16"},
        {sent<PostDataKVS_endHighlyEffectiveStage>([](auto& r) { r.noise_drop_flgs.resize(1); }),
         "endHighlyEffectiveStage *&m_stage_id=1&result=0&team_no=1&fever_num=0&turn=1&score=0"},
        {sent<PostDataKVS_adventEndStage>(),
         "endEventAdventStage *&m_stage_id=1&result=0&team_no=1&fever_num=0&turn=1&score=0&event_id=0"},
        {sent<PostDataKVS_battleEndStage>(),
         "battleEndStage *&m_stage_id=1&result=0&team_no=1&fever_num=0&turn=1&score=0&hash="},
        {sent<PostDataKVS_liveEndStage>([](auto& r) { r.defeat_score = {7, 8}; }),
         "liveEndStage *&m_stage_id=1&result=0&team_no=1&fever_num=0&turn=1&score=0&encore_count=0&defeat_score=7|8"},
        {sent<PostDataKVS_multiEndStage>(),
         "multiEndStage "
         "*&m_stage_id=1&result=0&team_no=1&fever_num=0&turn=1&is_host=0&room_id=&session_id=&is_mvp=0&is_single=1"},
        {sent<PostDataKVS_eventAdventMultiEndStage>([](auto& r) { r.is_single = 0; }),
         "eventAdventMultiEndStage "
         "*&m_stage_id=1&result=0&team_no=1&fever_num=0&turn=1&is_host=0&room_id=&session_id=&is_mvp=0&event_id=0"},
        {sent<PostDataKVS_highlyEffectiveMultiEndStage>([](auto& r) { r.multi_error_log = "e"; }),
         "highlyEffectiveMultiEndStage *&m_stage_id=1&result=0&team_no=1&fever_num=0&turn=1&is_host=0&room_id=&sess"
         "ion_id=&is_mvp=0&is_single=1&multi_error_log=e&schedule_id=0"},
        {sent<PostDataKVS_stageContinue>(), "stageContinue *&m_stage_id=0&continue_num=0"},
        {sent<PostDataKVS_adventContinue>(), "eventAdventStageContinue *&m_stage_id=0&continue_num=0"},
        {sent<PostDataKVS_multiContinue>(), "multiContinue *&m_stage_id=0&continue_num=0"},
        {givenUp(eGameMode::Normal, eGameConnectType::Single), "stageGiveUp *&m_stage_id=0"},
        {givenUp(eGameMode::Advent, eGameConnectType::Multi), "multiGiveUp *&m_stage_id=0"},
        {givenUp(eGameMode::Advent, eGameConnectType::Single),
         "eventAdventStageGiveUp *&m_stage_id=0&event_id=0&team_no=1"},
        {givenUp(eGameMode::Live, eGameConnectType::Single), "liveEventStageGiveUp *&m_stage_id=0&event_id=0"},
        {sent<PostDataKVS_saveTurnInfo>([](auto& r) { r.setTurnData({{2, {0, "b"}}, {1, {2, "a"}}}); }),
         "saveTurnInfo *&turn_data=[a,b]&play_info="},
        // Dancers, accessories and items
        {sent<PostDataKVS_setTeam>([](auto& r) { r.teams = {{1, "", {5, 0}}, {2, "A", {7}}}; r.is_tutorial = true; }),
         "setTeam *&team_no=1|2&team_names=|QQ==&team_unit_nos=5,0|7&is_tutorial=1"},
        {sent<PostDataKVS_enhance>([](auto& r) { r.enhance_type = eEnhanceApiType::PowerUp; r.itemIds =
             {11, 12, 13}; r.itemCounts = {4, 5}; }),
         "enhance enhance_type=2&m_unit_id=0&item=11:4,12:5"},
        {sent<PostDataKVS_awakenUnit>(), "awakenUnit *&m_unit_id=0&is_item=0"},
        {sent<PostDataKVS_setRentalUnit>(), "setRentalUnit *&m_unit_id=0"},
        {sent<PostDataKVS_getAccessory>(), "getAccessory *&m_accessory_id=0"},
        {sent<PostDataKVS_equipAccessory>(), "equipAccessory *&m_unit_id=0&user_accessory_id=0&slot_no=0"},
        {sent<PostDataKVS_equipAccessoryVariable>([](auto& r) { r.user_accessory_id = {3, 8}; }),
         "equipAccessory *&m_unit_id=0&user_accessory_id=3,8&slot_no=1"},
        {sent<PostDataKVS_growAccessory>(), "growAccessory *&user_accessory_id=0"},
        {sent<PostDataKVS_evolveAccessory>([](auto& r) { r.material_user_accessory_id = {4, 0, 9}; }),
         "evolveAccessory *&target_user_accessory_id=0&material_user_accessory_id=4,9"},
        {sent<PostDataKVS_sellAccessory>([](auto& r) { r.user_accessory_id = {3, 8}; }),
         "sellAccessory *&user_accessory_id=3|8"},
        {sent<PostDataKVS_lockAccessory>([](auto& r) { r.unlock_user_accessory_ids = {3, 8}; }),
         "lockAccessory *&unlock_user_accessory_ids=3,8"},
        {sent<PostDataKVS_sellItem>(), "sellItem *&m_item_id=0"},
        // The shop
        {sent<PostDataKVS_notifyPurchaseTransactionStart>(), "notifyPurchaseTransactionStart *&product_id="},
        {sent<PostDataKVS_depositePurchasedInGameItems>(),
         "depositePurchasedInGameItems *&product_id=&tolva_trans_id=&purchase_data=&data_signature="},
        {sent<PostDataKVS_exchangeInGameCurrencyWithProduct>(),
         "exchangeInGameCurrencyWithProduct *&product_list_id=0&product_id=0"},
        {sent<PostDataKVS_exchangeWithReward>(), "exchangeWithReward *&reward_group_id=0&reward_id=0"},
        {sent<PostDataKVS_recoverStamina>([](auto& r) { r.m_item_id = 5; }), "recoverStamina *&type=0"},
        {sent<PostDataKVS_recoverStamina>([](auto& r) { r.type = 1; r.m_item_id = 5; }),
         "recoverStamina *&type=1&m_item_id=5"},
        {sent<PostDataKVS_drawGacha>(), "drawGacha *&gacha_button_group_id=0&gacha_button_id=0"},
        {sent<PostDataKVS_drawGacha>([](auto& r) { r.is_tutorial = true; }),
         "drawGacha *&gacha_button_group_id=0&gacha_button_id=0&is_tutorial=1"},
        {sent<PostDataKVS_drawStepUpGacha>(), "drawStepUpGacha *&gacha_button_group_id=0&gacha_button_id=0"},
        {sent<PostDataKVS_listGachaProbability>(),
         "listGachaProbability *&gacha_button_group_id=0&gacha_button_id=0&gacha_order=0"},
        // Presents, missions, news and friends
        {sent<PostDataKVS_mailListGet>(), "getPresent *"},
        {describe(PostDataKVS_mailReceive(std::vector<std::string>{"b", "a"})), "receivePresent *&message_id=b,a"},
        {sent<PostDataKVS_mailDeleteRead>(), "deletePresent *"},
        {sent<PostDataKVS_receiveDMReward>(), "receiveDMReward *&mission_series_id=0&mission_id=0"},
        {sent<PostDataKVS_getNewsDetail>(), "getNewsDetail *&info_id=0"},
        {sent<PostDataKVS_friendSearch>(), "friendSearch *&auid="},
        {sent<PostDataKVS_getFriendList>(), "getFriendList *&s_shard_id=&s_auid=77"},
        {sent<PostDataKVS_friendRequest>([](auto& r) { r.r_auid = "9"; }),
         "friendRequest *&s_shard_id=&s_auid=77&r_shard_id=&r_auid=9"},
        {sent<PostDataKVS_updateFriendStaus>([](auto& r) { r.friend_status = r.Accept; }),
         "updateFriendStaus *&s_shard_id=&s_auid=77&r_shard_id=&r_auid=&friend_status=2"},
        // Rooms
        {sent<PostDataKVS_getRoomList>(), "getRoomList *&partition=0,1,2,3,4,5,6,7,8,9"},
        {sent<PostDataKVS_createRoom>(), "createRoom *&room_type=1&stance=1&m_stage_id=1&team_no=1"},
        {sent<PostDataKVS_createRoom>([](auto& r) { r.room_type = 4; r.stance = 2; r.m_stage_id = 3;
             // The password and room id are sent here because they are set; the default row above
             // omits both. Building this record also stores the room type 4 and the stance 2 in
             // the preferences, which is checked below the table.
             r.password = 12; r.team_no = 5; r.room_id = "r"; }),
         "createRoom *&room_type=4&stance=2&m_stage_id=3&password=12&team_no=5&room_id=r"},
        {sent<PostDataKVS_joinRoom>([](auto& r) { r.password = 12; }),
         "joinRoom *&host_u_user_id=0&room_shard=&manage_id=0&m_stage_id=0&password=12"},
        {sent<PostDataKVS_searchRoom>(), "searchRoom *&room_no="},
        {sent<PostDataKVS_getInviteRoomNo>(), "getInviteRoomNo *&key="},
        {sent<PostDataKVS_highlyEffectiveMultiAdvanceLot>(),
         "highlyEffectiveMultiAdvanceLot *&m_stage_id=0&room_id=&schedule_id=0"},
        {sent<PostDataKVS_eventAdventMultiAdvanceLot>([](auto& r) { r.guest_ids = {1, 2}; }),
         "eventAdventMultiAdvanceLot *&m_stage_id=0&room_id=&guest_ids=1,2&event_id=0"},
        {sent<PostDataKVS_multiBeginStage>([](auto& r) { r.is_host = 1; r.shard_list = {"a", "b"};
             // The lists differ in their separators: shards and team ids use ",", the members'
             // items use "|". A 0 among the members' items is kept, unlike in the item list of a
             // single stage, so the positions still line up with the members.
             r.item_id = 21; r.member_use_item_list = {0, 22}; r.team_id = {2, 3}; }),
         "multiBeginStage *&is_host=1&room_id=&session_id=&u_user_list=&shard_list=a,b&auid_list=&m_stage_id=0&item"
         "_id=21&member_use_item_list=0|22&team_id=2,3"},
        {sent<PostDataKVS_eventAdventMultiBeginStage>([](auto& r) { r.member_use_item_list = {22};
             // The event's variant treats the same fields differently: the members' items are not
             // sent, and of the two team ids only the first one, 2, reaches the body.
             r.team_id = {2, 3}; }),
         "eventAdventMultiBeginStage *&is_host=0&room_id=&session_id=&u_user_list=&shard_list=&auid_list=&m_stage_i"
         "d=0&team_id=2&host_user_id=0&host_shard_id=&event_id=0"},
        {sent<PostDataKVS_multiSetExistUser>(), "multiSetExistUser *&exist_user_id=&room_id=&session_id="},
        // Events
        {sent<PostDataKVS_battleGetOpponent>(), "getBattleOpponent *&m_stage_id=0"},
        {sent<PostDataKVS_battleGetRanking>(), "getBattleRanking *&is_top=0&battle_id=0"},
        {sent<PostDataKVS_battleJoinBattle>(), "joinBattle *&battle_id=0"},
        {sent<PostDataKVS_battleGetFunBonusLog>(), "getFanBonusLog *"},
        {sent<PostDataKVS_getLiveSocreBonusList>(), "getLiveSocreBonusList *&event_id=0"},
        {sent<PostDataKVS_getLiveRanking>([](auto& r) { r.rankingSlot = 3; }),
         "getLiveRanking *&event_id=0&m_stage_id=0&is_top=0"},
        {sent<PostDataKVS_getLiveRecord>([](auto& r) { r.event_id = 2; r.m_stage_id = 8; }),
         "getLiveRecord *&event_id=2&m_stage_id=8"},
        {sent<PostDataKVS_buyLiveEventTicket>(), "buyLiveEventTicket *&event_id=0&num=0"},
        {sent<PostDataKVS_getLiveRankingTeamInfo>(),
         "getLiveRankingTeamInfo *&target_user_id=0&target_shard_id=&event_id=0&m_stage_id=0"},
        // Test tools
        {sent<PostDataKVS_debugAddItem>([](auto& r) { r.num = -3; r.all_flg = true; }),
         "debugAddItem *&m_item_id=1&num=1&all_flg=1"},
        {sent<PostDataKVS_debugAddPiece>([](auto& r) { r.num = -3; }), "debugAddPiece *&m_unit_id=1&num=-3"},
        {sent<PostDataKVS_debugSetStamina>(), "debugSetStamina *&num=0"},
        {sent<PostDataKVS_debugSetBattleCount>([](auto& r) { r.battle_id = -1; }),
         "debugSetBattleCount *&play_num=0&win_num=0"},
    };
    // clang-format on
    for (const auto& [actual, expected] : table)
        EXPECT_EQ(actual, expected);

    // Left behind by the second createRoom row. The default row before it has type 1 and stance 1,
    // and since the rows are built from top to bottom, the later values are the ones that remain.
    // Swapping the two rows would break this check.
    EXPECT_EQ(UserPreferences::getInstance()->getIntegerForKey("multi_room_type"), 4);
    EXPECT_EQ(UserPreferences::getInstance()->getIntegerForKey("multi_room_stance"), 2);
    // The ranking slot 3 does not occur in the request body at all; it is kept in the live state
    // for when the answer arrives. The stage 8 comes from the getLiveRecord row, which does send
    // it too.
    EXPECT_EQ(std::tuple(live.rankingSlot, live.rankingIsTop, live.recordStageId), std::tuple(3, false, 8));
}

TEST_F(RequestRecords, TutorialProgressIsRestoredOnlyFromAWholeValue)
{
    using Progress = PostDataKVS_setTutorialProgress;
    // A value made from the current progress must be accepted again, which shows that packing and
    // unpacking agree.
    EXPECT_TRUE(Progress::dispatchHash(Progress::makeHash()));
    // In turn: nothing at all, JSON that breaks off, an object with "t" but no "c", and one with
    // both keys holding numbers instead of strings. All are correctly encoded as Base64 before
    // being passed in, so it is the content that gets refused and not the encoding.
    for (const char* text : {"", "{", R"({"t":"{}"})", R"({"t":1,"c":2})"})
        EXPECT_FALSE(Progress::dispatchHash(Encoding::base64Encode(text))) << text;

    bool hasCompleted = false;
    // Becomes true only if the completion runs with a null response. It is read straight after
    // send, so with no server to reach the completion has to run before send returns.
    Progress().send(nullptr, [&](auto*, auto* response) { hasCompleted = !response; });
    EXPECT_TRUE(hasCompleted);
}

TEST_F(RequestRecords, TheAnnouncedUnlocksTravelWithTheTutorialProgress)
{
    using Progress = PostDataKVS_setTutorialProgress;
    constexpr auto BINGO = ContentsOpen::OPEN_BINGO;
    // There may be no entry for the content yet, in which case the lookup gives null, and that
    // counts as not announced.
    const auto isAnnounced = [&] {
        const auto* saved = ContentsOpen::findOpenSaveParamData(BINGO);
        return saved && saved->isOpened == 1;
    };
    // The unlock state is shared by the whole program, so the test begins by clearing whatever
    // earlier tests left in it.
    ContentsOpen::clear();
    // Kept so that the state of a device without announcements can be put back later in the test.
    const std::string nothingAnnounced = ContentsOpen::toString();
    // Marks the present state as the one last saved, so nothing is due until something changes.
    Progress::saveHash();
    EXPECT_FALSE(Progress::checkIsNeedConnection());

    // Changing one flag is enough to make the progress differ from the saved state, and with that
    // an upload becomes due.
    ContentsOpen::setOpenFlagContents(BINGO);
    EXPECT_TRUE(Progress::checkIsNeedConnection());
    // Taken while the flag is set, so this text is what carries the announcement over to the other
    // device. Made after the reset below, it would hold nothing to restore.
    const std::string value = Progress::makeHash();
    Progress().send(nullptr, nullptr);
    EXPECT_TRUE(Progress::checkIsNeedConnection());  // an upload that did not get through is still due

    // Another device, which has announced nothing yet.
    ASSERT_TRUE(ContentsOpen::fromString(nothingAnnounced));
    ContentsOpen::clear();
    // Without this check the test could pass on a flag that was merely left over from above, and
    // dispatchHash would prove nothing.
    ASSERT_FALSE(isAnnounced());
    // Nothing else sets the flag between the check above and the one below, so the announcement
    // can only have come out of the value.
    EXPECT_TRUE(Progress::dispatchHash(value));
    EXPECT_TRUE(isAnnounced());
    // Cleared again so that the flag does not carry over into tests that run later in the same
    // process.
    ContentsOpen::clear();
}

}  // namespace
