/*
 * Loads the master tables from whole, damaged, incomplete and altered files, and checks both the
 * result of the load and what is left in memory. The damage test learns the table names from a
 * hook on file reads, so it follows what the loader really opens. It then breaks one table at a
 * time and compares the result with the two sets of names below. The remaining tests look at
 * reloading, the accepted file layouts, default values, login bonus conversion and dates.
 */
#include "Column.h"
#include "data/master/JsonSerializeRoot.h"
#include "data/master/MasterTables.h"
#include "engine/services/Files.h"
#include "engine/services/Misses.h"
#include "support/MasterData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// The tables that the load goes on without.
const std::set<std::string> optionalTables = {"skill_level",
                                              "skill_charge_lv",
                                              "skill_contribution",
                                              "ability_level",
                                              "stage_continue",
                                              "m_awaken",
                                              "m_hi_rate_stage_info",
                                              "m_hi_rate_multi_stage_info",
                                              "tips_skill",
                                              "tips_skill_unitgroup",
                                              "m_event_daily_mission_detail",
                                              "news_scenario",
                                              "stage_heart",
                                              "stage_clear_reward",
                                              "item_unit_exp",
                                              "item_unit_ticket",
                                              "input_charcode",
                                              "icon_mini_from_objtype",
                                              "m_bingo_sheet",
                                              "m_bingo_pattern",
                                              "m_bingo_cell",
                                              "m_bingo_pattern_reward",
                                              "m_bingo_fullhouse_reward",
                                              "miscellaneous_asset",
                                              "stamp_default"};

/// The tables that need a readable file, but no records.
const std::set<std::string> mayBeEmpty = {"m_player_exp", "m_title",       "unit",      "unit_level",
                                          "unit_text",    "unit_rarity",   "skill",     "ability",
                                          "m_stage_drop", "rensen_speech", "m_unit_exp"};

/// Notes which tables are read.
struct ReadLog : engine::ReadHook {
    // File names without folder and extension, in the order of reading, so they can be passed
    // straight to `sampleText` and `MasterData::write`.
    std::vector<std::string> tables;

    std::optional<std::string> read(const std::string& name) override
    {
        tables.push_back(std::filesystem::path(name).stem().string());
        // Reads past the hook; going through the hooked read would lead back to this method.
        return engine::Files::readUnhooked(name);
    }
    // Says yes to every name, so a table whose presence is asked about first is still read and
    // noted.
    bool exists(const std::string&) override { return true; }
};

// The hook is shared by the whole process, so it is in place just for this one load. The local
// pointer keeps the log alive after the hook is taken out.
std::vector<std::string> tablesRead(support::MasterData& master)
{
    const auto log = std::make_shared<ReadLog>();
    engine::Files::setReadHook(log);
    master.load();
    engine::Files::setReadHook(nullptr);
    return log->tables;
}

// Reads from the sample folder, not from the folder of a `MasterData`, so the text stays intact
// whatever a test has written.
std::string sampleText(const std::string& table)
{
    return engine::Files::readText((support::sampleTableFolder() / (table + ".json")).string());
}

/// The first row, with every number turned into a text and every text into a number.
std::string withWrongTypes(const std::string& table)
{
    const json::Document sample(sampleText(table));
    const auto rows = sample.root()[table]["entry"].elements();
    // Without a row there are no members to change, so a bare number stands where a record
    // belongs.
    if (rows.empty())
        return "[7]";
    std::vector<std::string> members;
    // For example, `{"id": 3, "name": "a"}` becomes `[{"id": "seven", "name": 7}]`. Names are
    // kept, so a refusal comes from the types and not from a missing member. A value that is
    // neither number nor text also becomes "seven".
    for (const auto& [name, value] : rows.front().members())
        members.push_back(fmt::format(R"("{}": {})", name, value.isString() ? "7" : R"("seven")"));
    return fmt::format("[{{{}}}]", fmt::join(members, ","));
}

TEST(MasterLoading, TheSampleGameLoadsWithoutAMiss)
{
    // Drops the misses noted by earlier tests in the same process, which would otherwise be
    // counted against this load.
    engine::Misses::take();
    ConstData data;
    EXPECT_TRUE(data.loadData(support::sampleTableFolder().string()));
    // Compares names instead of a count, so a failure prints which ones were missed.
    EXPECT_THAT(column(engine::Misses::take(), &engine::Miss::name), IsEmpty());
}

TEST(MasterLoading, FirstDataHoldsOnlyTheErrorTables)
{
    ConstData data;
    ASSERT_TRUE(data.loadFirstData(support::sampleTableFolder().string()));
    // Error code 12 is found, while unit 1 is not, since the first data leaves the unit table out.
    EXPECT_NE(data.getErrorHandlingInfoFromErrorCode(12), nullptr);
    EXPECT_EQ(data.getUnitBase(1), nullptr);
    EXPECT_FALSE(data.loadFirstData("/nowhere"));
}

TEST(MasterLoading, ADamagedTableStopsTheLoadOnlyWhenItIsRequired)
{
    support::MasterData master;
    const auto tables = tablesRead(master);
    // Guards the loop below: if the hook noted fewer names, fewer tables would be tested without
    // any sign of it. Change the number when the loader gains or loses a table.
    ASSERT_EQ(tables.size(), 91U);
    for (const std::string& table : tables) {
        SCOPED_TRACE(table);
        const bool isOptional = optionalTables.contains(table);
        const std::string text = sampleText(table);
        // Half of the text leaves its brackets open, so it is no longer valid JSON.
        EXPECT_EQ(master.write(table, text.substr(0, text.size() / 2)).load(), isOptional);
        EXPECT_EQ(master.write(table, withWrongTypes(table)).load(), isOptional);
        // An empty array is readable, so the tables in `mayBeEmpty` pass here although they fail
        // the two checks above.
        EXPECT_EQ(master.write(table, "[]").load(), isOptional || mayBeEmpty.contains(table));
        // Puts the sample back, so the next round has one damaged table and not two.
        master.restore(table);
    }
}

TEST(MasterLoading, AReloadThatStopsEarlyLeavesNoDanglingLinks)
{
    support::MasterData master;
    const auto isLinked = [](const AccessoryDataBase& accessory) { return accessory.abilityBase != nullptr; };
    // Makes sure that there are links at the start; without any, the `none_of` check below would
    // hold for no reason.
    ASSERT_TRUE(std::ranges::any_of(master->tables().accessories, isLinked));
    ASSERT_NE(master->getAreaInfoFromAreaID(1)->getStageInfo(0, 1), nullptr);

    // Accessories point to abilities and areas to stages. When the load stops at the missing file,
    // the old targets are gone, so these pointers must be null. Area 1 itself is still found, with
    // its slot empty.
    EXPECT_FALSE(master.remove("stage").load());
    EXPECT_EQ(master->getStageInfoFromStageID(101), nullptr);
    EXPECT_EQ(master->getAreaInfoFromAreaID(1)->getStageInfo(0, 1), nullptr);
    EXPECT_TRUE(std::ranges::none_of(master->tables().accessories, isLinked));

    // Counted before the good load, to show that loading again does not add the login days a
    // second time.
    const size_t days = master->tables().loginBonusDays.size();
    EXPECT_TRUE(master.restore("stage").load());
    // Compares addresses: the area must point to the newly loaded record, not to an equal copy or
    // an old one.
    EXPECT_EQ(master->getAreaInfoFromAreaID(1)->getStageInfo(0, 1), master->getStageInfoFromStageID(101));
    EXPECT_EQ(master->tables().loginBonusDays.size(), days);
}

TEST(MasterLoading, AFileIsAnArrayOrAnObjectAndIsReadWholeOrNotAtAll)
{
    // The second record has its members in another order and a null name. Both are accepted,
    // whereas leaving `name` out, as one case does, refuses the whole file.
    const std::string rows = R"([{"id": 1, "name": "a"}, {"name": null, "id": 2}])";
    // A number is the expected count of records; no number means that the load must fail.
    // `num_results` has to be present and be a number, but its value is not used: 9 still gives
    // the 2 records of `entry`. When a key comes twice, the first one counts. An `entry` nested
    // deeper or under another name is passed over, and anything after the closing brace spoils the
    // file.
    const std::pair<std::string, std::optional<size_t>> cases[] = {
        {rows, 2},
        {R"({"names": {"num_results": 9, "entry": )" + rows + "}}", 2},
        {"[]", 0},
        {"", {}},
        {R"( {"names": {"num_results": 2, "entry": )" + rows + "}}", {}},
        {R"({"names": {"entry": )" + rows + "}}", {}},
        {R"({"other": {"num_results": 2, "entry": )" + rows + "}}", {}},
        {R"([{"id": 1, "name": "a"}, {"id": 2}])", {}},
        {"null", 0},
        {R"({"names": {"num_results": 0, "entry": null}})", 0},
        {R"({"names": null})", {}},
        {R"({"names": {"num_results": 0, "entry": {}}})", {}},
        {R"({"names": {"num_results": "2", "entry": )" + rows + "}}", {}},
        {R"({"names": {"num_results": 2, "entry": )" + rows + R"(, "entry": []}, "names": 1})", 2},
        {R"({"skip": [[{"id": 9}]], "names": {"other": {"entry": [{"id": 9}]}, "num_results": 2, "entry": )" + rows +
             "}}",
         2},
        {R"({"names": {"num_results": 2, "entry": )" + rows + "}} [", {}},
    };
    const support::TemporaryFolder folder;
    for (const auto& [text, count] : cases) {
        engine::Files::write(folder.path() / "names.json", text);
        // Starts with five records, so a size of 0 shows that old content is removed, after a
        // failed load too.
        std::vector<LineageInfo> table(5);
        EXPECT_EQ(LoadJsonToVector("names", folder.path().string(), table), count.has_value()) << text;
        EXPECT_EQ(table.size(), count.value_or(0)) << text;
    }
}

TEST(MasterLoading, AbsentMembersTakeTheirDefaults)
{
    SkillLevelInfo level;
    ASSERT_TRUE(json::read(
        R"({"skill_lv_id":1,"skill_lv":1,"power_cost":2,"ef_value":30,"ef_time":4,"need_ticket_num":0})", level));
    // `cool_time` is missing and takes `ef_time`, 4; `ef_value_multi` takes `ef_value`, 30.
    EXPECT_EQ(level.cool_time, 4);
    EXPECT_EQ(level.ef_value_multi, 30);

    // The sample bosses have no unit_type, so their rows show the older way of giving roles.
    support::MasterData master;
    // Unit 1 has no `unit_type`, so its role comes from the flags. Unit 2 has both, and
    // `unit_type` wins: its leader flag adds nothing.
    master.patch("unit", {R"("unit_id": 1, "is_roll_type_leader": 1, "is_roll_type_ace": 0)",
                          R"("unit_id": 2, "is_roll_type_leader": 1, "unit_type": 6)"});
    master.patch("m_event", {R"("event_id": 1, "decorate_start_datetime": "x")"});
    ASSERT_TRUE(master.load());
    EXPECT_EQ(master->getUnitBase(1)->unit_type, UnitDataBase::Leader);
    EXPECT_EQ(master->getUnitBase(2)->unit_type, UnitDataBase::Ace | UnitDataBase::Support);
    EXPECT_EQ(master->getEventDetailFromEventID(1)->decorate_start_datetime, "");
}

TEST(MasterLoading, BoughtLoginBonusesBecomeDaysAndRewards)
{
    ConstData data;
    // Neighbouring rows with the same second and third value become one day, so rows 1 and 2 share
    // a day with two rewards. Row 5 repeats the values of row 1 but does not follow it directly,
    // so it opens a day of its own: 1, 2, 1 for group 5.
    data.convertSpecialLoginBonus({{1, 5, 1}, {2, 5, 1}, {3, 5, 2}, {4, 6, 1}, {5, 5, 1}});
    EXPECT_THAT(column(data.getLoginBonusGroupListFromGroupId(5), &LoginBonusGroup::day), ElementsAre(1, 2, 1));
    // Days and rewards are numbered separately, both from 7654321. Five rows give five rewards but
    // four groups, and the first group holds rewards 7654321 and 7654322.
    EXPECT_THAT(column(data.tables().loginBonusRewards, &LoginBonusReward::reward_group),
                ElementsAre(7654321, 7654321, 7654322, 7654323, 7654324));
    EXPECT_THAT(column(data.getLoginBonusRewardListFromRewardId(7654321), &LoginBonusReward::id),
                ElementsAre(7654321, 7654322));
}

TEST(MasterLoading, DatesAreLocalStandardTimeAndZeroWhenUnreadable)
{
    const int32_t midnight = LoginBonus::toUnitTime("2018/04/01");
    EXPECT_EQ(HomeNavigateInfo::toUnitTime("2018/04/01 15:00:01"), midnight + 15 * 3600 + 1);
    EXPECT_EQ(ConstData::serverTimeToUnixTime("2018-04-01 00:00:00"), midnight);
    // Server times are written with dashes; the slashes of the master tables make the text
    // unreadable here, which gives 0.
    EXPECT_EQ(ConstData::serverTimeToUnixTime("2018/04/01 00:00:00"), 0);
    EXPECT_EQ(HomeNavigateInfo::toUnitTime("soon"), 0);
    // Too late for 32 bits, so the largest value is given instead of one that wraps round into the
    // past.
    EXPECT_EQ(HomeNavigateInfo::toUnitTime("2099/01/01 00:00:00"), INT32_MAX);
}

}  // namespace
