/*
 * Fills an account with records or with the JSON of a server's answers and checks what its getters
 * then say. The fixture brings the account, its options and the master tables; patch and load
 * change the tables under it, and restart lets a test see what was saved. Recovery and read times
 * are measured against the fixture's now. The two tests at the end need no account and work on
 * their records alone.
 */
#include "base/logic/GameLogic.h"
#include "data/account/AccountReaders.h"
#include "data/account/MailDataManager.h"
#include "data/account/records/GachaData.h"
#include "data/account/records/MissionData.h"
#include "data/account/records/ValueRanges.h"
#include "data/master/records/UnitRecords.h"
#include "support/LoadedAccount.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

class AccountDataTest : public testing::Test, public support::LoadedAccount {
protected:
    static UserPreferences& preferences() { return *UserPreferences::getInstance(); }

    std::vector<std::string> mailIds()
    {
        std::vector<std::string> ids;
        for (const MailData& mail : account->getMailDataManager()->getMails())
            ids.push_back(mail.message_id);
        return ids;
    }
};

// The day has to be one digit, as a 0 is already written before it. The arguments to format follow
// the order of the JSON, not that of the parameters.
std::string mail(const char* id, int day, int important, int read)
{
    return fmt::format(R"({{"message_id":"{}","title":"","message":"","important_flg":{},"receive_limit":"",)"
                       R"("created":"2026-01-0{} 00:00:00","is_read":{},"present":[]}})",
                       id, important, day, read);
}

TEST_F(AccountDataTest, StaminaRecoversByTheServersClockUpToItsCap)
{
    // At 5 minutes a point, 3 hours give 36 points: 10 becomes 46, and the 4 still missing take
    // 1200 seconds. 299 seconds are one short of a point, so 40 points less 299 seconds remain,
    // 11701. Four hours would give 48 points, but the cap of 50 holds.
    const struct {
        // What is held above the cap is not cut: 60 stays 60, and an overflow of 5 is added to the
        // full 50. A negative elapsed puts the recover time in the future, which takes no stamina
        // away but lengthens the wait to 300 + 600 seconds. With 0 minutes per point nothing
        // recovers and the wait is 0.
        int32_t minutesPerPoint, stamina, overflow, elapsed, expected;
        int64_t millisecondsToFull;
    } cases[] = {
        {5, 10, 0, 3 * 3600, 46, 1'200'000},
        {5, 10, 0, 299, 10, 11'701'000},
        {5, 10, 0, 4 * 3600, 50, 0},
        {5, 60, 0, 3600, 60, 0},
        {5, 10, 5, 4 * 3600, 55, 0},
        {5, 49, 0, -600, 49, 900'000},
        {0, 10, 0, 3600, 10, 0},
    };
    for (const auto& c : cases) {
        master.patch("m_game_basic_info", {fmt::format(R"("stamina_recover_minutes": {})", c.minutesPerPoint)}).load();
        account->setUserData({.stamina = c.stamina,
                              .stamina_max = 50,
                              .stamina_over_flow = c.overflow,
                              .recoverUnixTime = static_cast<int32_t>(now - c.elapsed)},
                             false);
        EXPECT_EQ(account->getStamina(), c.expected) << c.elapsed;
        EXPECT_EQ(account->getStaminaMaxTime(), c.millisecondsToFull) << c.elapsed;
    }
}

TEST_F(AccountDataTest, LocalAdjustmentsFollowTheKindOfObject)
{
    account->setUnitData({{.m_unit_id = 1, .piece_num = 4}});
    // The steps run in order on one account, so a row can build on those before it. A negative
    // amount adds. For item 7, taking 3 of none is refused, then 3 are added, and taking 5 of them
    // succeeds and stops at 0.
    const struct {
        eServerObjectType type;
        int32_t id, amount;
        // False does not mean that the count stayed: the second title row goes from 1 to 0 and
        // still expects it. Pieces of unit 2, which the account does not have, cannot be taken.
        bool result;
        int32_t after;
    } steps[] = {
        {ServerObjectType_Item, 7, 3, false, 0},   {ServerObjectType_Item, 7, -3, true, 3},
        {ServerObjectType_Item, 7, 5, true, 0},    {ServerObjectType_Title, 2, -1, true, 1},
        {ServerObjectType_Title, 2, 1, false, 0},  {ServerObjectType_Medal, 3, -2, true, 2},
        {ServerObjectType_Medal, 4, -2, false, 0}, {ServerObjectType_Piece, 1, 1, true, 3},
        {ServerObjectType_Piece, 2, 1, false, 0},  {ServerObjectType_Jewel, 2, 6, true, 0},
        {ServerObjectType_Unit, 1, 1, false, 1},   {ServerObjectType_Disk, 0, -9, true, 9},
    };
    for (const auto& step : steps) {
        EXPECT_EQ(account->decrementAsset(step.type, step.id, step.amount), step.result) << step.type;
        EXPECT_EQ(account->getAssetHaveNum(step.type, step.id), step.after) << step.type;
    }
}

TEST_F(AccountDataTest, NumbersFromAnAnswerAreReadIntoTheirRanges)
{
    UserData user;
    ASSERT_TRUE(json::read(R"({"id":1,"name":"","dob":"","uuid":"","auid":1,"grant_lv":1,"spend_per_month":-4,
        "level":4294967295,"total_exp":2147483648,"comment":"","stamina":2147483647,"stamina_max":2147483647,
        "stamina_over_flow":2147483647,"disks":-1,"disks_free":0,"disks_purchased":0,"chips":2147483647,
        "currency_bronze":-2147483648,"currency_silver":0,"currency_gold":0,"cost_max":0,"friend_max":0,"degree":1,
        "leader":1,"recover_time":"2099-12-31 00:00:00","rental_bonus_time":"","registration_date":"",
        "last_access_date":""})",
                           user));
    account->setUserData(user, true);
    EXPECT_EQ(account->getExp(), bounds::COUNT_MAX);
    EXPECT_EQ(account->getLevel(), bounds::LEVEL_MAX);
    EXPECT_EQ(account->getStamina(), 2 * bounds::COUNT_MAX) << "the stamina and what is held above the cap";
    EXPECT_EQ(account->getUserData().recoverUnixTime, INT32_MAX) << "a date past 2038 stays in the future";
    EXPECT_EQ(account->getAssetHaveNum(ServerObjectType_Disk, 0), 0);
    EXPECT_EQ(account->getAssetHaveNum(ServerObjectType_Medal, 1), 0);
    // INT32_MIN has no positive counterpart in 32 bits, so a plain negation of the amount would
    // overflow. The chips, already at their limit, have to stay there.
    EXPECT_TRUE(account->decrementAsset(ServerObjectType_Chip, 0, INT32_MIN));
    EXPECT_EQ(account->getAssetHaveNum(ServerObjectType_Chip, 0), bounds::COUNT_MAX);

    std::vector<ItemData> items;
    // Entries with the same id are added up, and the sum has to be limited too. The 1,200,000,000
    // of item 9 would still fit an int32_t, so it is the bound and not the type that must stop it.
    // The negative count of 8 becomes 0.
    ASSERT_TRUE(json::read(R"([{"m_item_id":7,"num":2147483647},{"m_item_id":7,"num":2147483647},
                               {"m_item_id":8,"num":-5},{"m_item_id":9,"num":600000000},{"m_item_id":9,"num":600000000}])",
                           items));
    account->setItemData(items);
    account->setUserExpData(items);
    for (const auto& [id, expected] : {std::pair(7, bounds::COUNT_MAX), {8, 0}, {9, bounds::COUNT_MAX}}) {
        EXPECT_EQ(account->getItemHaveNum(id), expected) << id;
        EXPECT_EQ(account->getJewel(static_cast<eColorIndex>(id)), expected) << id;
    }
}

TEST_F(AccountDataTest, AListWithAFaultyEntryLeavesTheOldOne)
{
    const json::Document answer(
        R"({"good": [{"team_no":2,"team_name":"B","unit1_no":3,"unit2_no":null,"unit3_no":0,"unit4_no":9}],
                                    "bad": [{"team_no":1}]})");
    _responseToTeamData(answer.root(), "good");
    // The faulty list must throw before the old teams are replaced, or the account would lose the
    // team it had.
    EXPECT_THROW(_responseToTeamData(answer.root(), "bad"), json::Error);
    EXPECT_THAT(account->getCurrentTeam()->unit_no, ElementsAre(3, 0, 0, 9));
    EXPECT_EQ(account->getTeams().size(), 1u);
}

TEST_F(AccountDataTest, RecordsPointAtTheNewTablesAfterAReset)
{
    GameLogic::addNewUnit(1);
    GameLogic::addNewUnit(2);
    HelperUserData helper{.auid = 5, .m_unit_id = 1, .unit_level = 1, .m_accessory_id = {1}};
    GameLogic::calcHelperUnitData(&helper, 1);
    account->setSelectHelperUser(0, &helper, 3);

    // After this load the records still point into the old tables until loadData looks their
    // entries up again. That has to reach the chosen helper and its accessory as well as the
    // account's own units.
    master.patch("unit", {R"("unit_id": 1, "name": "Reloaded")"}).load();
    account->loadData(*master);

    EXPECT_EQ(account->getUnitDataFromUBID(1)->unitBase->name, "Reloaded");
    EXPECT_EQ(account->getSelectHelperUserDataPtr()->unit.unitBase->name, "Reloaded");
    EXPECT_EQ(account->getSelectHelperUserDataPtr()->accessories[0].accessoryBase, master->getAccessoryBase(1));
    EXPECT_EQ(account->getUnitDataFromUBID(2)->getMaxSkillLv(), 0);
}

TEST_F(AccountDataTest, ClearingAStageShowsTheNextAndSavedFlagsSurviveARestart)
{
    // Stage 110 is cleared, which opens 201; 101 has been played but not cleared, so 102 gets no
    // entry.
    account->setResponseStageInfo({{.m_stage_id = 110, .clear_count = 1}, {.m_stage_id = 101, .play_count = 3}});
    account->updateMapSaveDataFromResponse();
    EXPECT_EQ(account->getStageSaveParamFromStageID(102), nullptr);
    account->getStageSaveParamFromStageID(201)->setMissionStarPlayedCount(2);
    account->saveMapSaveData();
    account->setNewFlagFromEventID(7, false, true);
    account->setItemData({{5, 1}});
    account->saveHistory(false, true, false);

    restart();

    EXPECT_EQ(account->getStageSaveParamFromStageID(201)->lockFlag, 0x181);
    EXPECT_EQ(account->getUnlockedMaxAreaID(1), 2);
    EXPECT_FALSE(account->getNewFlagFromEventID(7));
    // Same number, other list: switching off the flag of event 7 must not reach this one.
    EXPECT_TRUE(account->getNewFlagFromHirateID(7));
    EXPECT_EQ(json::Document(preferences().getStringForKey("history_item")).root().text(),
              R"({"value0":[{"key":5,"value":{"h":1,"c":0}}]})");
    EXPECT_EQ(account->getItemHistoryFromID(5)->h, 1);
}

TEST_F(AccountDataTest, LoginBonusesAreKeptWithoutTheTagNameWhereverItStands)
{
    account->setUpdateLoginDataList(R"({"login_bonus_data":[{"m_login_bonus_id":1,"day":2}],"tag_name":"x",)"
                                    R"("sp_login_bonus_data":[{"m_sp_login_bonus_id":9,"day":3}]})");
    // The second answer has no bonuses, and those of the first must outlast it. The tag stood in
    // the middle before and stands at the end now.
    account->setUpdateLoginDataList(R"({"login_bonus_data":[],"tag_name":"x"})");
    restart();

    EXPECT_THAT(preferences().getStringForKey("loginBonusData"), testing::Not(testing::HasSubstr("tag_name")));
    EXPECT_THAT(account->getUpdateLogin(), ElementsAre(testing::FieldsAre(1, 2), testing::FieldsAre(9, 3)));
    account->clearUpdateLoginData();
    EXPECT_TRUE(account->getUpdateLogin().empty());
}

TEST_F(AccountDataTest, AFriendIsNewUntilTheScreenHasListedThem)
{
    account->setFriendData({{.auid = 12}, {.auid = 34}});
    // An entry that is no number must not disturb the list. Friend 34 is missing from it and so
    // counts as new.
    preferences().setStringForKey("friendListNewDrawnId", "12,x");
    EXPECT_TRUE(account->isFriendNewArrivalInfo());
    preferences().setStringForKey("friendListNewDrawnId", "12,x,34");
    EXPECT_FALSE(account->isFriendNewArrivalInfo());
}

TEST_F(AccountDataTest, PresentsAreOrderedAndStayNewUntilRead)
{
    const std::string answer = fmt::format(R"({{"u_present":[{},{},{},{}]}})", mail("a", 1, 1, 1), mail("b", 2, 0, 1),
                                           mail("c", 3, 0, 0), mail("d", 1, 1, 0));
    MailDataManager& box = *account->getMailDataManager();
    ASSERT_TRUE(box.storeMailList(answer));
    // The unread d and c come before the read b and a. Among the unread, the important d is ahead
    // of the newer c; among the read, importance no longer counts and the newer b leads.
    EXPECT_THAT(mailIds(), ElementsAre("d", "c", "b", "a"));

    box.updateMailList();
    box.setRead("c");
    // The answer still calls c unread, but the reading noted here wins, so only d is new.
    box.storeMailList(answer);
    EXPECT_EQ(box.getNewMailNum(), 1);
    EXPECT_EQ(box.getReadTime("c"), now);

    EXPECT_FALSE(box.storeMailList("{}"));
    EXPECT_EQ(mailIds().size(), 4u);
    // Unlike the text without a list, which was refused and changed nothing, an empty list is a
    // real answer: c is no longer in it, and its read time is dropped.
    box.storeMailList(R"({"u_present":[]})");
    EXPECT_EQ(box.getReadTime("c"), 0);
}

TEST_F(AccountDataTest, OptionsTurnedAllTheWayDownAreSavedAndDamagedOnesFallBack)
{
    options->setParam({0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_TRUE(options->save(false));
    EXPECT_TRUE(options.emplace().load());
    EXPECT_EQ(options->getParam().mBgmVolume, 0);
    // Nothing has changed since the load, so there is nothing to save.
    EXPECT_FALSE(options->save(false));

    preferences().setStringForKey("OPT_KEY_DATA", R"({"OPTION":{"mBgmVolume":5}})");
    EXPECT_FALSE(options->load());
    // The volume of 5 is not kept: a damaged text gives all defaults, not a mix.
    EXPECT_EQ(options->getParam(), OptionParam());
}

TEST(AccountRecords, AFaultyMissionDoesNotFailItsList)
{
    std::string rewards;
    // Reward 2 has an amount of 0 and is left out, so the list closes up to the rewards of 5 and
    // 7.
    for (const auto& [digit, num] : {std::pair(1, 5), {2, 0}, {3, 7}}) {
        rewards += fmt::format(R"(,"mission_reward_name_{0}":"","mission_reward_obj_type_{0}":4,)"
                               R"("mission_reward_obj_id_{0}":0,"mission_reward_obj_num_{0}":{1})",
                               digit, num);
    }
    std::vector<MissionData> missions;
    ASSERT_TRUE(json::read(R"([{"mission_id":1}, {"mission_id":2,"display_order":1,"is_cleared":1,"is_received":0,)"
                           R"("challenge_dest_id":0)" +
                               rewards + "}]",
                           missions));
    EXPECT_EQ(missions[0].whole, 0);
    EXPECT_EQ(std::pair(missions[1].part, missions[1].whole), std::pair(1, 1));
    EXPECT_THAT(missions[1].rewards, ElementsAre(testing::FieldsAre("", 4, 0, 5), testing::FieldsAre("", 4, 0, 7)));
}

TEST(AccountRecords, ButtonsThatShareADrawTableShareARatePage)
{
    GachaDetailInfoData gacha;
    gacha.buttons.resize(2);
    gacha.buttons[0].prob_data = {{8, "first"}};
    gacha.buttons[1].gacha_button_id = 2;
    gacha.buttons[1].gacha_button_special_flag = 1;
    // Table 8 already has its page from the first button, so its second name is ignored and this
    // button adds a page for table 9 alone.
    gacha.buttons[1].prob_data = {{8, "again"}, {9, "second"}};
    EXPECT_THAT(gacha.getGachaProbabilityButtonInfoList(),
                ElementsAre(testing::FieldsAre("first", 1, 1, 1), testing::FieldsAre("second", 1, 2, 2)));
}

}  // namespace
