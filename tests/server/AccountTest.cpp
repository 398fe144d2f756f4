/*
 * Tests what the server does with an account outside of play: profile, teams, tutorial, presents,
 * login bonuses, missions, news and lent units. A test logs in with a prepared account, sends
 * commands by name through ask, and looks at the result either in the client's account data or,
 * through held and serverValue, in the server's database. The client's copy follows from answers,
 * so tests call reload or ask for a list again before they trust it. Time moves only where a test
 * moves the clock, which makes expiry and the change of day exact.
 */
#include "RulesTest.h"
#include "base/text/Encoding.h"
#include "data/account/MailDataManager.h"
#include "data/account/records/MissionData.h"
#include "data/account/records/ResponseNewsList.h"
#include "net/requests/TutorialRequests.h"
#include "net/requests/UnitRequests.h"
#include "server/areas/Presents.h"

namespace {

using namespace std::chrono_literals;
using namespace server;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class Account : public RulesTest {
protected:
    std::vector<MailData> presents()
    {
        // An EXPECT and not an ASSERT, since ASSERT can only be used in functions that return
        // void. The list is asked for anew on each call, so it reflects what the test has just
        // done.
        EXPECT_EQ(ask("getPresent"), DONE);
        return account->getMailDataManager()->getMails();
    }

    /// Null when the list does not show it.
    const MissionData* mission(eMissionKind kind, int32_t id)
    {
        EXPECT_EQ(ask(kind == eMissionKind::Daily ? "listDailyMission" : "listMasterMission"), DONE);
        const auto& missions = account->getMissionList(kind).missions;
        const auto found = std::ranges::find(missions, id, &MissionData::mission_id);
        return found == missions.end() ? nullptr : &*found;
    }
};

TEST_F(Account, ANewOneHasTheStartersAndAVeteranEverything)
{
    logIn("registered");
    EXPECT_EQ(account->getUnits().size(), 4u);
    EXPECT_EQ(account->getTeams().size(), 5u);
    EXPECT_THAT(account->getCurrentTeam()->unit_no, ElementsAre(1, 2, 3, 4));
    EXPECT_EQ(account->getStamina(), account->getStaminaMax());
    EXPECT_EQ(answered<int32_t>("user_tutorial_step"), 0);

    // The second argument names another device, so this is a separate account and not a change to
    // the first.
    logIn("veteran", "another");
    EXPECT_EQ(account->getUnits().size(), 24u);
    EXPECT_EQ(account->getLevel(), 30);
    EXPECT_TRUE(account->checkSelectableStageFromStageID(201));
    EXPECT_FALSE(account->checkSelectableStageFromStageID(202));
    EXPECT_EQ(answered<int32_t>("user_tutorial_step"), 99);
    ASSERT_EQ(ask("transferUserInfo"), DONE);
    // The stored progress is JSON inside a JSON string, in base64 as a whole. After decoding, the
    // inner quotes still carry their backslashes, which is why the raw string contains them.
    EXPECT_THAT(Encoding::base64Decode(answered<std::string>("tutorial_data")), HasSubstr(R"(\"tutori_step\":99)"));
}

TEST_F(Account, TakesOnlyPlainNamesAndOwnedTitles)
{
    logIn("veteran");
    // Names travel in base64, so line breaks and invalid bytes reach the server intact and it is
    // the server that has to judge them.
    const auto rename = [&](const char* name) { return ask("setUserName", {{"name", Encoding::base64Encode(name)}}); };
    // Ten characters but 28 bytes of UTF-8, so the limit counts characters. The quote in it must
    // be stored as an ordinary character.
    EXPECT_EQ(rename("おまつりの'おどりこ"), DONE);
    // In turn: empty, only blanks, eleven characters where ten are allowed, a control character,
    // and a byte that is not valid UTF-8.
    for (const char* name : {"", "  ", "Eleven long", "a\nb", "\xff"})
        EXPECT_EQ(rename(name), Code::BadArgument) << name;
    EXPECT_EQ(ask("setTitle", {{"title_id", "2"}}), DONE);
    EXPECT_EQ(ask("setTitle", {{"title_id", "3"}}), Code::NotOwned);

    reload();
    EXPECT_EQ(account->getUserName(), "おまつりの'おどりこ");
    EXPECT_EQ(account->getTitleID(), 2);
}

TEST_F(Account, SavesAllTeamsOrNone)
{
    logIn("beginner");
    PostDataKVS_setTeam request;
    // The first team is good throughout and only the second is at fault, here for unit 9, which
    // the account does not own. Saving team by team would leave Duo behind after a refusal.
    request.teams = {{1, "Duo", {3, 0, 1, 0}}, {2, "", {1, 2, 3, 9}}};
    EXPECT_EQ(Code{send(request)}, Code::NotOwned);
    // Unit 1 stands in the team twice.
    request.teams[1].unit_nos = {1, 2, 3, 1};
    EXPECT_EQ(Code{send(request)}, Code::BadArgument);
    request.teams[1].unit_nos = {0, 2, 3, 4};  // no leader
    EXPECT_EQ(Code{send(request)}, Code::BadArgument);
    // After three refusals team 1 is still the one that the account began with.
    EXPECT_EQ(serverValue("team:1"), "1,2,3,4");

    // The first team by itself is accepted unchanged, so the second one caused the refusals. Zeros
    // are empty places, allowed anywhere but in the leader's, the first.
    request.teams.pop_back();
    EXPECT_EQ(send(request), 0);
    EXPECT_THAT(account->getCurrentTeam()->unit_no, ElementsAre(3, 0, 1, 0));
    EXPECT_EQ(account->getCurrentTeam()->team_name, "Duo");
}

TEST_F(Account, RemembersTheFurthestTutorialStepThatEndedAndTheUploadedProgress)
{
    logIn("registered");
    // Type 2 reports a step as ended and type 1 as begun. Step 9 ends, the later end of 8 does not
    // lower the mark, and 10 has only begun, so 9 remains.
    for (const auto& [step, type] : {std::pair("9", "2"), {"8", "2"}, {"10", "1"}})
        ASSERT_EQ(ask("setTutorialStep", {{"tutorial_step", step}, {"type", type}}), DONE);
    EXPECT_EQ(held("tutorial_step"), 9);

    // Taken before sending, so the comparison below is with the exact text that the request
    // uploads.
    const std::string uploaded = PostDataKVS_setTutorialProgress::makeHash();
    PostDataKVS_setTutorialProgress().send(&call, nullptr);
    settle(call);
    ASSERT_EQ(ask("transferUserInfo"), DONE);
    EXPECT_EQ(answered<std::string>("tutorial_data"), uploaded);
}

TEST_F(Account, ATeamSavedDuringTheTeamLessonEndsItAndNoOtherStep)
{
    constexpr int32_t HOME_STEP = 15, TEAM_STEP = 16;
    logIn("registered");
    // A failed ASSERT leaves only this lambda, not the test around it.
    const auto begin = [&](int32_t step) {
        ASSERT_EQ(ask("setTutorialStep", {{"tutorial_step", std::to_string(step)}, {"type", "1"}}), DONE);
    };
    PostDataKVS_setTeam request;
    request.teams = {{1, "Team 1", {2, 1, 3, 4}}};

    // Saved at another step, or at the lesson without saying so, the team ends nothing.
    begin(HOME_STEP);
    // Two conditions are needed, and each is tried without the other: first the flag at step 15,
    // then step 16 without the flag.
    request.is_tutorial = true;
    ASSERT_EQ(send(request), 0);
    EXPECT_EQ(held("tutorial_step"), 0);
    begin(TEAM_STEP);
    request.is_tutorial = false;
    ASSERT_EQ(send(request), 0);
    EXPECT_EQ(held("tutorial_step"), 0);

    // Step 16 is still the one begun, so setting the flag is all that changes, and the same team
    // now ends the lesson.
    request.is_tutorial = true;
    ASSERT_EQ(send(request), 0);
    EXPECT_EQ(held("tutorial_step"), TEAM_STEP);
    EXPECT_EQ(serverValue("team:1"), "2,1,3,4");
}
TEST_F(Account, LosesNothingThatItHasNoRoomFor)
{
    logIn("beginner");
    // Each gift goes over a limit. Of 1,005 items 999 are kept and 6 go to the present box, of 101
    // accessories 100 are kept and 1 goes there, and a unit already owned turns into pieces.
    give({ServerObjectType_Item, 31, 1'005});
    give({ServerObjectType_Accessory, 1, 101});
    give({ServerObjectType_Unit, 1003, 1});
    EXPECT_EQ(held("item:31"), 999);
    EXPECT_EQ(held("accessories"), 100);
    EXPECT_EQ(held("units"), 4);
    EXPECT_EQ(held("pieces:3"), assets::PIECES_FOR_DUPLICATE);

    const std::vector<MailData> box = presents();
    // The first entry was there before the gifts. The duplicate unit adds none, because its pieces
    // are credited directly.
    ASSERT_EQ(box.size(), 3u);
    EXPECT_THAT(box[1].present, ElementsAre(FieldsAre(ServerObjectType_Item, 31, 6)));
    EXPECT_THAT(box[2].present, ElementsAre(FieldsAre(ServerObjectType_Accessory, 1, 1)));
}

TEST_F(Account, SpendsFreeDisksFirstAndNeverMoreThanItHas)
{
    logIn("veteran");
    const auto charge = [&](int32_t num) {
        onServer([&](Context& c) { assets::charge(c, {ServerObjectType_Disk, 0, num}); });
    };
    // The veteran has 5,000 disks, so this is one too many. A negative charge is refused as well,
    // since it would add disks.
    EXPECT_ANY_THROW(charge(5'001));
    EXPECT_ANY_THROW(charge(-1));
    charge(4'100);
    reload();
    // The 4,100 take all 4,000 free disks and then 100 of the 1,000 purchased ones, which leaves 0
    // and 900. It also shows that the two refused charges took nothing.
    EXPECT_EQ(std::pair(account->getUserData().disks_free, account->getUserData().disks_purchased), std::pair(0, 900));
}

TEST_F(Account, IsSetToHoldWhatATestGivesItAndNoMoreThanItCanHold)
{
    logIn("veteran");
    const std::string device = context->getUUID();
    const auto set = [&](const std::string& name, int32_t num) { server->setAccountValue(device, name, num); };
    set("item:41", 0);
    set("jewel:2", 7);
    set("chips", 123);
    // 5,000 disks of which 1,000 were bought: the free ones go first, so 600 left are all bought ones.
    set("disks", 600);
    EXPECT_EQ(held("item:41"), 0);
    EXPECT_EQ(held("jewel:2"), 7);
    EXPECT_EQ(held("chips"), 123);
    EXPECT_EQ(held("paid_disks"), 600);
    set("item:41", 3);
    EXPECT_EQ(held("item:41"), 3);

    // A materials stack holds 999; nothing is put aside in the present box for a test.
    EXPECT_THROW(set("item:31", 1'000), std::runtime_error);
    EXPECT_THROW(set("item:41", -1), std::runtime_error);
    // Units cannot be set this way, and neither can a name that the server does not know.
    EXPECT_THROW(set("unit:1", 0), std::runtime_error);
    EXPECT_THROW(set("peas", 1), std::runtime_error);
    // The veteran's gauge is full at 59; set lower, it stands there and recovers one point every three minutes.
    clock.advance(2min);
    set("stamina", 20);
    // Two minutes passed before the gauge was set, so recovery must count from the setting.
    // Counted from the login, the first point would come after one more minute and not after
    // three.
    EXPECT_EQ(held("stamina"), 20);
    clock.advance(179s);
    EXPECT_EQ(held("stamina"), 20);
    clock.advance(1s);
    EXPECT_EQ(held("stamina"), 21);
    // One above the full gauge of 59.
    EXPECT_THROW(set("stamina", 60), std::runtime_error);
    EXPECT_THROW(set("stamina", -1), std::runtime_error);
    // The settings that threw left the earlier amounts alone.
    EXPECT_EQ(held("item:31"), 50);
    EXPECT_EQ(held("item:41"), 3);
    reload();
    EXPECT_EQ(account->getItemHaveNum(41), 3);
}

TEST_F(Account, ReceivesAPresentOnceOnlyItsOwnAndOnlyInTime)
{
    // This present belongs to a second account on another device; the next login goes back to the
    // test's usual device, so the id is foreign there.
    logIn("beginner", "neighbour");
    const std::string foreign = presents().at(0).message_id;
    logIn("beginner");
    const std::string own = presents().at(0).message_id;
    const int32_t disks = held("disks");

    EXPECT_EQ(ask("receivePresent", {{"message_id", foreign}}), Code::NotOwned);
    // Deleting a present that has not been received yet has no effect, as the payment below shows.
    ask("deletePresent", {{"message_id", own}});
    // The same id twice in one request pays once: 100 disks, not 200.
    EXPECT_EQ(ask("receivePresent", {{"message_id", own + ',' + own}}), DONE);
    EXPECT_EQ(held("disks"), disks + 100);
    // Without ids this clears the presents that have been received, and here that empties the box.
    ask("deletePresent");
    EXPECT_THAT(presents(), IsEmpty());

    // Past its time even the rightful owner gets nothing, and the code is NotAvailable, where a
    // stranger got NotOwned.
    clock.advance(31 * 24h);
    logIn("beginner", "neighbour");
    EXPECT_EQ(ask("receivePresent", {{"message_id", foreign}}), Code::NotAvailable);
}

TEST_F(Account, ReceivingAllPassesOverAPresentThatExpiredSinceItWasListed)
{
    logIn("beginner");
    onServer([](Context& c) {
        // Sent as if it were one minute short of 30 days old, so it is still listed now and has
        // expired once the clock moves on by two minutes.
        server::presents::send(
            c, {.title = "Old", .message = "", .contents = {{ServerObjectType_Chip, 0, 5}}, .age = 30 * 86'400 - 60});
        server::presents::send(c, {.title = "New", .message = "", .contents = {{ServerObjectType_Disk, 0, 7}}});
    });
    std::string ids;
    // The account has presents of its own, so only these two are picked, by title, and their ids
    // joined with commas.
    for (const MailData& mail : presents()) {
        if (mail.title == "Old" || mail.title == "New")
            ids += (ids.empty() ? "" : ",") + mail.message_id;
    }
    const int32_t disks = held("disks");
    const int32_t chips = held("chips");

    clock.advance(2min);
    // The request as a whole succeeds although one of its ids has expired; that one is passed over
    // and the other is paid.
    EXPECT_EQ(ask("receivePresent", {{"message_id", ids}}), DONE);
    EXPECT_EQ(held("disks"), disks + 7);
    EXPECT_EQ(held("chips"), chips) << "nothing of the expired one";
    const std::vector<MailData> box = presents();
    const auto fresh = std::ranges::find(box, "New", &MailData::title);
    ASSERT_NE(fresh, box.end());
    EXPECT_TRUE(fresh->isRead);
    EXPECT_EQ(std::ranges::count(box, "Old", &MailData::title), 0);
}

TEST_F(Account, GetsOneLoginBonusForEachDayThatTurnsAtFive)
{
    logIn("beginner");
    // Moves the clock, asks once and answers the day of the bonus, or 0 for none. The previous
    // bonus is cleared first, since it would otherwise be taken for a new one.
    const auto dayAfter = [&](std::chrono::minutes time) {
        clock.advance(time);
        account->clearUpdateLoginData();
        EXPECT_EQ(ask("updateLoginInfo"), DONE);
        return account->getUpdateLogin().empty() ? 0 : account->getUpdateLogin().front().day;
    };
    EXPECT_EQ(dayAfter(0h), 1);
    // 16:59 hours after the first bonus it is still the same day, and one minute later the next
    // one begins. With a turn at five the clock therefore started at noon.
    EXPECT_EQ(dayAfter(16h + 59min), 0);
    EXPECT_EQ(dayAfter(1min), 2);
    // Each step skips a whole day, yet the count goes up by one. Missed days neither reset the
    // series nor are made up for.
    for (const int32_t day : {3, 4, 5, 6, 7, 8})
        EXPECT_EQ(dayAfter(48h), day);

    ASSERT_EQ(ask("getHomeInfo"), DONE);
    EXPECT_EQ(account->getUnreadMailCountForMenuWindowBadge(), 9) << "eight gifts and the welcome";
}

TEST_F(Account, ADailyMissionPaysOnceADay)
{
    logIn("beginner");
    const PostPairs first = {{"mission_series_id", "1"}, {"mission_id", "1"}};
    // Not cleared yet, so there is nothing to receive.
    EXPECT_EQ(ask("receiveDMReward", first), Code::NotAvailable);
    clear(101);
    // The same clear also counts towards mission 2, which now shows one part done.
    EXPECT_EQ(mission(eMissionKind::Daily, 2)->part, 1);

    // The amount is taken from the mission list, so the test holds for whatever reward the mission
    // has.
    const int32_t chips = held("chips"), reward = mission(eMissionKind::Daily, 1)->rewards.at(0).num;
    EXPECT_EQ(ask("receiveDMReward", first), DONE);
    EXPECT_EQ(ask("receiveDMReward", first), Code::NotAvailable);
    EXPECT_EQ(held("chips"), chips + reward);

    // A new day resets both marks, cleared and received; a second clear is needed before the same
    // mission pays again.
    clock.advance(24h);
    EXPECT_FALSE(mission(eMissionKind::Daily, 1)->isClear());
    clear(101);
    EXPECT_EQ(ask("receiveDMReward", first), DONE);
}

TEST_F(Account, ASeriesOfMissionsIsReceivedStepByStep)
{
    constexpr int32_t rank5 = 21, rank20 = 22;
    logIn("veteran");
    // The later step stays hidden until the one before it has been received, although the
    // veteran's level 30 satisfies both. Asking for it by id does not get round that.
    EXPECT_FALSE(mission(eMissionKind::Master, rank20));
    EXPECT_EQ(ask("receiveMasterMissionReward", {{"mission_id", std::to_string(rank20)}}), Code::NotAvailable);

    // Receiving all takes one step of the series. That uncovers the next, which is already cleared
    // but waits for a request of its own.
    EXPECT_EQ(ask("receiveAllMasterMissionReward"), DONE);
    EXPECT_TRUE(mission(eMissionKind::Master, rank5)->isRewardReceived());
    EXPECT_TRUE(mission(eMissionKind::Master, rank20)->isClear());
    EXPECT_FALSE(mission(eMissionKind::Master, rank20)->isRewardReceived());
}

TEST_F(Account, SeesNewsOnlyOnceItIsOut)
{
    logIn("beginner");
    ASSERT_EQ(ask("getNewsList"), DONE);
    const PostPairs newest = {{"info_id", std::to_string(account->getNewsLists().at(0).entry.at(0).infoId)}};
    EXPECT_EQ(ask("getNewsDetail", newest), DONE);
    EXPECT_THAT(json::Document(lastBody).root()["result"].get<std::string>("infoBody"), HasSubstr("<p>"));

    // One second before the item comes out. The client still has it in its list, so the server has
    // to check the time itself.
    clock.setDate(account->getNewsLists()[0].entry[0].startAt - 1);
    EXPECT_EQ(ask("getNewsDetail", newest), Code::NotAvailable);
}

TEST_F(Account, IsOfferedWhatOtherPlayersLendAndThenStandIns)
{
    logIn("veteran", "lender");
    ASSERT_EQ(ask("setRentalUnit", {{"m_unit_id", "23"}}), DONE);
    logIn("beginner");
    EXPECT_EQ(ask("setRentalUnit", {{"m_unit_id", "23"}}), Code::NotOwned);

    ASSERT_EQ(ask("getHelperList"), DONE);
    const std::vector<HelperUserData>& helpers = account->getHelpers();
    // One real lender followed by dummy units that fill the list up to six.
    ASSERT_EQ(helpers.size(), 6u);
    EXPECT_EQ(std::tuple(helpers[0].user_name, helpers[0].m_unit_id, helpers[0].unit_level),
              std::tuple("Mika", 23, 20));
    EXPECT_EQ(std::ranges::count_if(helpers, &HelperUserData::isDummyUnit), 5);
}

}  // namespace

namespace {

TEST_F(Account, AnEventMissionOfTheWeekPaysIntoThePresentBoxOnce)
{
    logIn("mailbox");
    // Returns a copy, so a result does not change when the list is asked for again; a default one
    // stands for a mission that is not listed.
    const auto comeToLanternWeek = [&]() -> MissionData {
        EXPECT_EQ(ask("listEventMasterMission"), DONE);
        const auto& missions = account->getMissionList(eMissionKind::EventMaster).missions;
        const auto found = std::ranges::find(missions, 911, &MissionData::mission_id);
        return found == missions.end() ? MissionData() : *found;
    };
    ASSERT_TRUE(comeToLanternWeek().isClear());
    // Counted before the reward is received, because the box already holds presents and only the
    // difference matters.
    const size_t waiting = presents().size();
    const int32_t disks = held("disks");

    const PostPairs named = {{"mission_series_id", "901"}, {"mission_id", "911"}};
    EXPECT_EQ(ask("receiveEventMasterMissionReward", named), DONE);
    EXPECT_EQ(ask("receiveEventMasterMissionReward", named), Code::NotAvailable);
    // Receiving all succeeds even when this mission has been paid already, and it must not pay it
    // again.
    EXPECT_EQ(ask("receiveAllEventMasterMissionReward"), DONE);
    EXPECT_TRUE(comeToLanternWeek().isRewardReceived());
    // The disks of the reward wait in the present box, so the balance does not move yet.
    EXPECT_EQ(held("disks"), disks);

    const std::vector<MailData> box = presents();
    ASSERT_EQ(box.size(), waiting + 1);
    // Found by its message, so the test does not depend on the order of the box. Both rewards come
    // in this one present.
    const auto paid = std::ranges::find(box, "Come to Lantern Week", &MailData::message);
    ASSERT_NE(paid, box.end());
    EXPECT_THAT(paid->present,
                ElementsAre(FieldsAre(ServerObjectType_Disk, 0, 10), FieldsAre(ServerObjectType_Item, 5, 1)));
}

}  // namespace
