/*
 * Feeds answer bodies to the response handlers by command name and checks both the key-value
 * result that comes back and what is left in the account and live-event state. Bodies come from
 * three places: goodAnswers() for hand-made ones, send() of the server fixture for real ones, and
 * literals inside the tests. feedDamaged() derives broken bodies from a good one and passes them
 * through feed(), as nearly all calls do. The result table is new for each call, but the account
 * and live state last for a whole test, so the order of the feeds inside a test matters.
 */
#include "data/account/records/GachaData.h"
#include "data/account/records/MissionData.h"
#include "data/account/records/ResponseBingo.h"
#include "data/account/records/ShopData.h"
#include "data/json/Nesting.h"
#include "net/responses/Answer.h"
#include "net/responses/ResponseHandler.h"
#include "net/responses/ServerAPICallbacks.h"
#include "support/ServerLink.h"

#include <gmock/gmock.h>

#include <regex>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

// One drop record, without the lists around it. The begin commands take it three lists deep and
// the end commands in a single list; LeaveTheirResultsForTheScreen swaps the two depths and
// expects an empty result.
constexpr const char* DROP = R"({"drop_type":1,"param00":2,"param01":3,"is_rare":0})";
// KeepAnInvitationUntilAnotherComesEvenFromAFaultyAnswer finds this invitation again by its
// room_no, 57.
constexpr const char* INVITATION = R"({"manage_id":4,"room_shard":"s","host_u_user_id":2,"stage_id":101,"room_no":57})";
// Members only, with no braces around them, so that callers can add room_shard and manage_id
// inside the same room_info object.
constexpr const char* ROOM = R"("room_id":"r","room_no":57,"host_url":"h","key1":"","key2":"","key3":"")";

template <class Record>
std::string text(const Record& record)
{
    return json::write(record, json::Style::Compact);
}

/// An object whose only member is a list of one record.
template <class Record>
std::string listed(const char* key, const Record& record = {})
{
    // fmt::format turns doubled braces into single ones, so the key "u_team" gives
    // {"u_team":[...]} with the record's text inside the brackets.
    return fmt::format(R"({{"{}":[{}]}})", key, text(record));
}

// Gives a bare JSON list in the order passed in, unsorted, so that SortADrawOfEitherShape can see
// the handler do the sorting. Fields other than lot_order keep their defaults.
std::string drawResults(std::initializer_list<int32_t> orders)
{
    std::vector<ResponseDrawGacha::GachaResultData> results;
    for (const int32_t order : orders)
        results.push_back({.lot_order = order});
    return text(results);
}

/// The commands that share a good answer, and that answer.
std::vector<std::pair<std::string, std::string>> goodAnswers()
{
    // One element is added at every level of the nested lists, because feedDamaged() can only
    // damage member names that occur in the text. An empty list would hide the members of the
    // records inside it.
    GachaDetailInfoData gacha;
    gacha.buttons.emplace_back().prob_data.emplace_back();
    ResponseBingoMission bingo;
    bingo.normal.emplace_back().emplace_back().bingo_sheet_list.emplace_back().bingo_sheet_detail.cells.emplace_back();
    ResponseListExchangeableProduct products;
    products.paid_only.emplace_back().asset_list.emplace_back();
    const std::string record = text(ResponseEndContentsRecord());
    // The first string of each pair holds command names parted by spaces, and the test splits it
    // with a string stream. Adjacent literals are joined without a separator, so a line that is
    // continued must end in a space, or its last command would fuse with the next one.
    return {
        {"beginStage beginHighlyEffectiveStage beginEventAdventStage liveBeginStage multiBeginStage "
         "highlyEffectiveMultiBeginStage eventAdventMultiBeginStage",
         fmt::format(R"({{"drop_list":[[[{}]]]}})", DROP)},
        {"endStage endHighlyEffectiveStage endEventAdventStage liveEndStage multiEndStage highlyEffectiveMultiEndStage "
         "eventAdventMultiEndStage battleEndStage multiGetRandomInvite",
         fmt::format(R"({{"drop_list":[{}],"random_invite":{}}})", DROP, INVITATION)},
        {"stageContinue multiContinue eventAdventStageContinue", R"({"result":true,"continue_turn":3})"},
        {"stageGiveUp liveEventStageGiveUp multiGiveUp eventAdventStageGiveUp awakenUnit evolveAccessory growAccessory "
         "equipAccessory sellAccessory lockAccessory sellItem recoverStamina friendRequest updateFriendStaus "
         "updateFriendStausCancel cancelFriendRequest setRentalUnit exchangeInGameCurrencyWithProduct sendMultiInvite "
         "multiSendRandomInvite multiJoinRandomInvite createInviteURL getInviteRoomNo saveTurnInfo",
         R"({"result":true})"},
        {"getNewsDetail depositePurchasedInGameItems setBirthDate unitToCurrencyConv listExchangeableReward "
         "exchangeWithReward getRoomList joinRoom releaseRoom leaveRoom searchRoom battleBeginStage getBattleRanking "
         "setTutorialStep createUser",
         "{}"},
        {"accesstoken", R"({"n_text":"t"})"},
        {"enhance", R"({"result":12})"},
        {"getRentalBonus receiveRentalBonus", R"({"bonus":300})"},
        {"getAccessory", listed<AccessoryData>("user_accessory", {.m_accessory_id = 1})},
        {"getUserItemList", R"({"user_items":[{"m_item_id":5,"num":2}]})"},
        {"setTeam", listed<TeamData>("u_team")},
        {"getFriendList friendSearch getMyFriendWaitList getFriendWaitList", listed<FriendData>("friend_data")},
        {"listBingoMission", fmt::format(R"({{"bingoMissionList":{}}})", text(bingo))},
        {"listGachaInfo", listed("gacha_group", gacha)},
        {"drawGacha", fmt::format(R"({{"gacha_result":{}}})", drawResults({1}))},
        {"drawStepUpGacha",
         fmt::format(R"({{"gacha_result":{{"gacha_result":{},"gacha_extra_group_id":2}}}})", drawResults({1}))},
        {"listGachaProbability", R"({"probability_list":"<p>"})"},
        {"listShopMenu", listed<ListShopMenuData>("diamond")},
        {"notifyPurchaseTransactionStart", R"({"tolvaTransId":"t"})"},
        {"listExchangeableProduct", fmt::format(R"({{"exchangeableProductsList":{}}})", text(products))},
        {"createRoom", fmt::format(R"({{"room_info":{{{},"room_shard":"s","manage_id":15}}}})", ROOM)},
        {"multiAdvanceLot highlyEffectiveMultiAdvanceLot eventAdventMultiAdvanceLot", R"({"session_id":"s"})"},
        {"getBattleUserData", R"({"fan":1,"ranking":2,"win_streak":3})"},
        {"getBattleOpponent", listed<ResponseEndContentsUserData>("result", {.unit_data = {{}}})},
        {"joinBattle", listed<ResponseEndContentsRecord>("battle_record")},
        {"getBattleRecord", fmt::format(R"({{"this_time_record":[{0}],"top_record":[{0}]}})", record)},
        {"getBattlePoint", R"({"result":{"battle_point":2,"recover_time":"2026-01-10 12:00:00"}})"},
        {"recoverBattlePoint", R"({"battle_point":5,"recover_time":"2026-01-10 12:00:00"})"},
        {"getFanBonusLog", R"({"fan_bonus_list":[{"id":1}]})"},
        {"getEventAdventJoinUserState", text(ResponseAdventEventJoinUserState{.bonus_up_param = {{}}})},
        {"getLiveUserData", R"({"event_id":1,"live_ticket":2,"ranking":3,"total_score":4})"},
        {"getLiveSocreBonusList", R"({"bonus_log":[{"id":1}]})"},
        {"getLiveRanking", listed<ResponseLiveRankingData>("ranking_list", {.user_list = {{}}})},
        {"getLiveRecord", listed<ResponseLiveRecord>("live_record", {.unit_data = {{}}})},
        {"getLiveRankingTeamInfo", R"({"live_user_team":[{"m_unit_id":1,"level":2}]})"},
    };
}

/// A table of the test's own, registered as an area's is.
const std::string TEST_COMMAND = "testOnlyCommand";
// Lives as long as the program, not the fixture. The "1" expected by
// RegisterThemselvesByAreaEachCommandOnce holds as long as the test command has been fed only once
// in the process.
int testReads = 0;
// No test names this array: its construction is what makes the command known to
// IsAPICallbackExist(). It is given the address of TEST_COMMAND, which is defined above it and so
// is constructed first.
const ResponseHandler testHandlers[] = {
    {{&TEST_COMMAND}, [](Answer& answer) { answer.put("reads", ++testReads); }},
};

// Adds ways to run a handler directly on a body, with no request sent, to the account and live
// state that the tests inspect.
class Handlers : public support::ServerLinkTest {
protected:
    // Runs one command's handler on the body as if it had just arrived. The callbacks are set up
    // on every call, so a test needs no step of its own before its first feed. Starting from an
    // empty table means that an entry found in the result was put there by this call.
    ResponseDataKVS feed(const std::string& command, const std::string& body)
    {
        ServerAPICallbacks::SetupAPICallbacks();
        engine::HttpResponse response;
        response.body = body;
        ResponseDataKVS data;
        ServerAPICallbacks().ExecAPICallback(command, nullptr, &response, data);
        return data;
    }

    /// Cuts the answer at each member, and gives the first member of each name another name or another type.
    void feedDamaged(const std::string& command, const std::string& good)
    {
        // The undamaged body has to pass first, otherwise the failures expected below would prove
        // nothing about the damage. Dropping the last character removes the closing brace and must
        // make the answer unreadable.
        EXPECT_TRUE(feed(command, good).isOk()) << command;
        EXPECT_FALSE(feed(command, good.substr(0, good.size() - 1)).isOk()) << command;
        // What these bodies give differs by command, so no result is checked; the handler only has
        // to return. The same goes for the renamed members and replaced values further down.
        for (const char* other : {"", "[]", "7", "null"})
            feed(command, other);

        // Matches a quoted name directly followed by a colon. A string value such as "2026-01-10
        // 12:00:00" is not taken for a member, since its closing quote has no colon after it.
        static const std::regex member(R"("\w+":)");
        std::set<std::string> seen;
        for (std::sregex_iterator match(good.begin(), good.end(), member), end; match != end; ++match) {
            // Real answers repeat the same names for each record of a list; damaging just the
            // first of each keeps the number of feeds bounded by the distinct names.
            if (!seen.insert(match->str()).second)
                continue;
            // Take {"result":true,"continue_turn":3} at its second member. The cut body is
            // {"result":true, and must fail. The renamed one is {"result":true,"other":3}. With a
            // replaced value it becomes {"result":true,"continue_turn":null,"other":3}: the old
            // value moves to "other", so the text stays well-formed and the handler itself has to
            // cope with the change.
            const std::string before = good.substr(0, match->position());
            const std::string rest = R"("other":)" + match->suffix().str();
            EXPECT_FALSE(feed(command, before).isOk()) << command;
            feed(command, before + rest);
            // Besides wrong types, these cover a negative number, which matters where a value is
            // used as an index or count, and 1e30, which no 64-bit integer can hold.
            for (const char* value : {"null", "true", "-1", "1e30", R"("x")", "[[1]]", "{}"})
                feed(command, fmt::format("{}{}{},{}", before, match->str(), value, rest));
        }
    }

    // Reads the four flags and clears them in the same step, so each call reports only what was
    // marked since the one before. The result is in the order of the loop: Daily, Master,
    // EventDaily, EventMaster.
    std::vector<bool> staleMissionLists()
    {
        using enum eMissionKind;
        std::vector<bool> stale;
        for (const eMissionKind kind : {Daily, Master, EventDaily, EventMaster})
            stale.push_back(std::exchange(account->getMissionList(kind).mustFetch, false));
        return stale;
    }
};

// All commands share one fixture here, so a handler also runs on whatever the damaged answers
// before it left in the account.
TEST_F(Handlers, ReadGoodAnswersAndSurviveDamagedOnes)
{
    for (const auto& [commands, answer] : goodAnswers()) {
        std::istringstream names(commands);
        for (std::string command; names >> command;)
            feedDamaged(command, answer);
    }
}

TEST_F(Handlers, ReadTheServersAnswersAndSurviveThemDamaged)
{
    signIn("beginner");
    for (const char* command :
         {"getAllUserData", "getFreqUsedUserData", "getUserData", "getUserUnitList", "getTeamList", "getTitleList",
          "getUserInfo", "updateLoginInfo", "transferUserInfo", "getPresent", "getHomeInfo", "getHelperList",
          "getNewsList", "listDailyMission", "listMasterMission", "listEventDailyMission", "listEventMasterMission"}) {
        // Stops the test when the request fails, because lastBody would then not be a good answer
        // for this command to start from.
        ASSERT_EQ(send(command), 0) << command;
        feedDamaged(command, lastBody);
    }
}

TEST_F(Handlers, AnAnswerNestedTooDeepIsUnreadable)
{
    signIn("beginner");
    ASSERT_EQ(send("updateLoginInfo"), 0);
    // Slips an unknown member in front of the real ones: nested(2) gives {"extra":[[]], followed
    // by the body without its opening brace. The body must therefore be an object with at least
    // one member, or the comma would be left dangling.
    const auto nested = [&](size_t depth) {
        return R"({"extra":)" + std::string(depth, '[') + std::string(depth, ']') + "," + lastBody.substr(1);
    };
    // The enclosing object counts as a level itself, so MAX_NESTING - 1 brackets reach the limit
    // exactly and one more exceeds it.
    EXPECT_TRUE(feed("updateLoginInfo", nested(json::MAX_NESTING - 1)).isOk());
    EXPECT_FALSE(feed("updateLoginInfo", nested(json::MAX_NESTING)).isOk());
    // A reader that recursed once per bracket with no limit could run out of stack here instead of
    // reporting a failure.
    EXPECT_FALSE(feed("updateLoginInfo", nested(1'000'000)).isOk()) << "2 MB of brackets";
}

TEST_F(Handlers, LeaveTheirResultsForTheScreen)
{
    // The entry that a successful handler leaves; okWith() adds it to the entries a row lists.
    const ResponseDataKVS ok{{"is_ok", "true"}};
    const auto okWith = [&](ResponseDataKVS more) {
        more.insert(ok.begin(), ok.end());
        return more;
    };
    // Whole tables are compared, so an extra entry fails too. An empty expectation means that not
    // even is_ok was put, which differs from is_ok being "false": beginStage gives the latter for
    // a null drop_list, the former for a list of the wrong depth. Values of another type are not
    // converted: "result":1 reads as false, and the manage_id "15" in quotes reads as 0.
    const std::tuple<const char*, std::string, ResponseDataKVS> table[] = {
        {"beginStage", R"({"drop_list":null})", {{"is_ok", "false"}}},
        {"beginStage", R"({"drop_list":[]})", okWith({{"response", R"({"drop_list":[]})"}})},
        {"beginStage", fmt::format(R"({{"drop_list":[{}]}})", DROP), {}},
        {"endStage", fmt::format(R"({{"drop_list":[[[{}]]]}})", DROP), {}},
        {"stageContinue", R"({"result":1,"continue_turn":3})", okWith({{"result", "false"}, {"continue_turn", "3"}})},
        {"enhance", R"({"result":12})", okWith({{"result", "12"}})},
        {"getPresent", "{}", {{"is_ok", "false"}}},
        {"receivePresent", "{}", {}},
        {"listGachaProbability", R"({"probability_list":"<p>"})", okWith({{"html", "<p>"}})},
        {"exchangeWithReward", "{}", okWith({{"response", "{}"}})},
        {"createRoom", fmt::format(R"({{"room_info":{{{},"manage_id":"15"}}}})", ROOM),
         okWith({{"room_shard", ""}, {"manage_id", "0"}, {"room_no", "57"}})},
    };
    for (const auto& [command, answer, expected] : table)
        EXPECT_EQ(feed(command, answer), expected) << command << ' ' << answer;
}

TEST_F(Handlers, MarkTheMissionListsThatMayHaveMoved)
{
    // The three other lists are already marked on a new account; only the fetched one has lost its
    // flag.
    feed("listDailyMission", R"({"dialyMissionList":[]})");
    EXPECT_THAT(staleMissionLists(), ElementsAre(false, true, true, true));
    // The call above cleared all flags, so the next check shows that neither of these empty
    // answers marks a list.
    feed("drawGacha", "{}");
    feed("endStage", "{}");
    EXPECT_THAT(staleMissionLists(), ElementsAre(false, false, false, false));
    // Enhancing touches the daily and master lists only, while the end of a live stage below marks
    // the event lists as well.
    feed("enhance", "{}");
    EXPECT_THAT(staleMissionLists(), ElementsAre(true, true, false, false));
    feed("liveEndStage", R"({"drop_list":[]})");
    EXPECT_THAT(staleMissionLists(), ElementsAre(true, true, true, true));
}

TEST_F(Handlers, SortADrawOfEitherShape)
{
    // The member passed in is either an object that holds the list and a group id, or the bare
    // list.
    const auto stored = [&](const std::string& member) {
        feed("drawGacha", R"({"gacha_result":)" + member + '}');
        std::vector<int32_t> orders;
        for (const auto& result : account->getDrawGacha().gacha_result)
            orders.push_back(result.lot_order);
        return std::pair(orders, account->getDrawGacha().gacha_extra_group_id);
    };
    EXPECT_THAT(stored(fmt::format(R"({{"gacha_result":{},"gacha_extra_group_id":7}})", drawResults({3, 1, 2}))),
                Pair(ElementsAre(1, 2, 3), 7));
    // Follows a draw that stored group 7, so -1 shows that a bare list resets the id rather than
    // keeping the earlier one. In the same way, the empty object below has to clear the orders 4
    // and 5.
    EXPECT_THAT(stored(drawResults({5, 4})), Pair(ElementsAre(4, 5), -1));
    EXPECT_THAT(stored("{}"), Pair(IsEmpty(), -1));
}

TEST_F(Handlers, KeepAnInvitationUntilAnotherComesEvenFromAFaultyAnswer)
{
    // The answer fails for want of its drop_list, yet the invitation in it must still be stored.
    EXPECT_FALSE(feed("endStage", fmt::format(R"({{"random_invite":{}}})", INVITATION)).isOk());
    // A default record carries no invitation to take over, so the stored one has to remain the
    // single entry.
    feed("multiGetRandomInvite", fmt::format(R"({{"random_invite":{}}})", text(ResponseRandomInvite())));
    EXPECT_THAT(account->getRandomInviteList(), ElementsAre(testing::Field(&ResponseRandomInvite::room_no, 57)));
}

TEST_F(Handlers, FillTheLiveRankingThatWasAskedForAndEndAFailedFetch)
{
    live.rankingIsTop = false;
    // Only slot 3 has a list to fill. The slots -1 and RankingSlotCount must not be written to,
    // yet the answer still counts as good.
    for (const int32_t slot : {-1, 3, LiveEventData::RankingSlotCount}) {
        live.rankingSlot = slot;
        EXPECT_TRUE(feed("getLiveRanking", listed<ResponseLiveRankingData>("ranking_list")).isOk());
    }
    // With rankingIsTop false the entry belongs in myRankingLists, and the upper list of the same
    // slot stays empty.
    EXPECT_EQ(std::pair(live.myRankingLists[3].size(), live.upperRankLists[3].size()), std::pair(size_t{1}, size_t{0}));

    // Records stage 8 as the one being fetched; an answer without a live_record must not leave it
    // looking as if stage 8 had been loaded.
    live.onGetLiveRecordStart(8);
    feed("getLiveRecord", "{}");
    EXPECT_NE(live.recordStageId, 8);

    live.onGetLiveRecordStart(8);
    ResponseDataKVS data;
    // A null response stands for a request that got no answer. Even then the handler has to run
    // and end the fetch, or isFetchingRecord would stay set.
    ServerAPICallbacks().ExecAPICallback("getLiveRecord", nullptr, nullptr, data);
    EXPECT_FALSE(live.isFetchingRecord);
}

TEST_F(Handlers, RegisterThemselvesByAreaEachCommandOnce)
{
    // Lists commands that more than one table entry claims; a duplicate would leave it open which
    // handler runs.
    EXPECT_THAT(ResponseHandler::claimedTwice(), IsEmpty());
    EXPECT_FALSE(ServerAPICallbacks::IsAPICallbackExist("noSuchCommand"));
    ASSERT_TRUE(ServerAPICallbacks::IsAPICallbackExist(TEST_COMMAND));
    EXPECT_EQ(feed(TEST_COMMAND, "{}").get("reads"), "1");
    for (const char* command : {"getPresent", "deletePresent", "getLiveRecord", "setBirthDate"})
        EXPECT_TRUE(ServerAPICallbacks::IsAPICallbackExist(command)) << command;
}

}  // namespace
