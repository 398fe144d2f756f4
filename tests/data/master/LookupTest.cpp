/*
 * Checks how the loaded master tables answer queries, above all at the edges: between two keys,
 * below the first, beyond the last, and for ids that do not exist. The fixture replaces a table
 * with a few rows, reloads everything, and the test then asks `ConstData` through `master`. Rows
 * are often given out of order to show that the answer does not depend on the file. Many tests run
 * through triples of input and expected values, where -1 means that no record was found, as
 * `valueOf` returns it. The date tests at the top need no tables.
 */
#include "Column.h"
#include "base/app/SingletonSlot.h"
#include "data/master/MasterDates.h"
#include "data/master/MasterTables.h"
#include "engine/services/Clock.h"
#include "net/connection/HttpContext.h"
#include "support/MasterData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

TEST(MasterDates, ReadPast2038AsTheFutureInStandardTime)
{
    // The zone is set here so that the results do not depend on the machine. In this notation the
    // sign is reversed: `JST-9` is nine hours ahead of UTC, hence the 9 * 3600 taken off.
    engine::Clock::setTimeZone("JST-9");
    EXPECT_EQ(serverDateTimeToUnixTime("2099-12-31 23:59:59"), 4'102'444'799 - 9 * 3600);
    EXPECT_EQ(masterDateTimeToUnixTime("2099/12/31 23:59:59"), INT32_MAX) << "stays in the future, in 32 bits";
    // 32-bit time ends on 2038-01-19 at 03:14:07 UTC. Midnight of the 19th still fits, as the next
    // line shows, while the 20th is held at the largest value.
    EXPECT_EQ(masterDateToUnixTime("2038/01/20"), INT32_MAX);
    EXPECT_EQ(masterDateToUnixTime("2038/01/19"), 2'147'472'000 - 9 * 3600);
    EXPECT_EQ(masterDateToUnixTime("2038-01-19"), 0) << "another form";
    engine::Clock::setTimeZone("CET-1CEST,M3.5.0,M10.5.0/3");
    // Standard time is one hour ahead of UTC, so 13:00 is 12:00 UTC. Read as summer time it would
    // come out 3600 seconds earlier.
    EXPECT_EQ(masterDateTimeToUnixTime("2026/07/01 13:00:00"), 1'782'907'200) << "summer, read in standard time";
    engine::Clock::setTimeZone("");
}

using testing::ElementsAre;
using testing::IsEmpty;

class MasterLookup : public testing::Test {
protected:
    /// Replaces a table by rows of values for the named members, and loads.
    void given(const std::string& table, const std::vector<std::string>& members,
               const std::vector<std::vector<int32_t>>& rows)
    {
        // Values are matched to `members` by position, so a row must not be longer than that list.
        // Values are whole numbers; tables that need texts are patched directly. Each call loads
        // everything again, so fetch records after the last call. A failed check here ends this
        // method but not the test that called it.
        std::vector<std::string> texts;
        for (const auto& row : rows) {
            std::vector<std::string> pairs;
            for (size_t index = 0; index < row.size(); ++index)
                pairs.push_back(fmt::format(R"("{}": {})", members[index], row[index]));
            texts.push_back(fmt::format("{}", fmt::join(pairs, ",")));
        }
        ASSERT_TRUE(master.patch(table, texts).load());
    }

    support::MasterData master;
};

TEST_F(MasterLookup, LevelCurvesGiveTheKeysAroundALevel)
{
    given("unit_level", {"unit_lv_id", "lv"}, {{1, 99}, {1, 10}, {1, 50}});
    // Level 5 lies below the first key and still gets 10 and 50. Level 50 meets a key exactly and
    // has no next one, although 99 exists; 51 lies between 50 and 99. Past the end, 120 keeps 99
    // alone.
    for (const auto [level, lower, upper] :
         {std::array{5, 10, 50}, {20, 10, 50}, {50, 50, -1}, {51, 50, 99}, {120, 99, -1}}) {
        const UnitLevelInfo *current = nullptr, *next = nullptr;
        ASSERT_TRUE(master->getUnitLevelInfoPtrFromLevel(1, level, &current, &next));
        EXPECT_EQ(std::pair(current->lv, valueOf(next, &UnitLevelInfo::lv)), std::pair(lower, upper)) << level;
    }
    // Curve 2 has no rows, so the answer is false.
    EXPECT_FALSE(master->getUnitLevelInfoPtrFromLevel(2, 1, nullptr, nullptr));
}

TEST_F(MasterLookup, OnlyAPlayersLastLevelIsOpenUpwards)
{
    given("m_unit_exp", {"lv", "total_exp", "next_exp"}, {{1, 0, 100}, {2, 100, 0}});
    given("m_player_exp", {"lv", "total_exp", "next_exp"}, {{2, 100, 0}, {1, 0, 100}});
    // For units both ends of a level are shut out: 0 and 100 find nothing, 99 finds level 1. For
    // players the start belongs to the level, so 0 gives level 1 and 100 gives level 2. The last
    // row has `next_exp` 0; for a player it covers everything above, for a unit nothing.
    for (const auto [exp, unit, player] :
         {std::array{-1, -1, -1}, {0, -1, 1}, {99, 1, 1}, {100, -1, 2}, {999999, -1, 2}}) {
        EXPECT_EQ(valueOf(master->getUnitExperienceInfoFromExp(1, exp), &UnitExperienceInfo::lv), unit) << exp;
        EXPECT_EQ(valueOf(master->getPlayerExperienceInfoFromExp(exp), &PlayerExperienceInfo::lv), player) << exp;
    }
}

TEST_F(MasterLookup, RaritiesAndAwakenings)
{
    given("unit_rarity", {"rarity", "max_lv"}, {{50, 70}, {10, 30}, {30, 50}});
    // Rarity 40 has no row. The first call falls back to the nearest one below, 30 with a limit of
    // 50; the second asks for an exact match and gets null.
    EXPECT_EQ(master->getUnitRarityFromRarity(40, false)->max_lv, 50);
    EXPECT_EQ(master->getUnitRarityFromRarity(40, true), nullptr);
    // A unit that was not loaded from the tables has no rarity row to ask, and answers 1.
    EXPECT_EQ(UnitDataBase().getMaxLv(), 1);

    given("m_awaken", {"rarity", "phase", "cost"}, {{3, 3, 30}, {3, 1, 10}, {3, 2, 20}});
    EXPECT_EQ(valueOf(master->getUnitAwakenInfo(1, 3, 2), &UnitAwakenInfo::cost), 20);
    EXPECT_EQ(master->getUnitAwakenInfo(1, 4, 1), nullptr);
}

TEST_F(MasterLookup, SpeechesFallBackFromStageToCharacterToEverybody)
{
    given("rensen_speech", {"ubid", "stage_id"}, {{0, 9}, {1, 3}, {2, 0}, {2, 3}, {-1, 0}});
    const auto stages = [&](int32_t unit, int32_t stage, bool useDefault) {
        return column(master->getRensenSpeech(unit, stage, useDefault), &UnitRensenSpeechInfo::stage_id);
    };
    // Unit 2 has a row for stage 3 and a general one with stage 0, which serves stage 7. Unit 1
    // has no general row, so stage 7 falls through to the row of unit 0, recognised by its stage
    // 9, and to nothing when defaults are off. Unit -1 finds nothing, although a row carries that
    // number.
    EXPECT_THAT(stages(2, 3, true), ElementsAre(3));
    EXPECT_THAT(stages(2, 7, true), ElementsAre(0));
    EXPECT_THAT(stages(1, 7, true), ElementsAre(9));
    EXPECT_THAT(stages(1, 7, false), IsEmpty());
    EXPECT_THAT(stages(-1, 0, false), IsEmpty());
}

TEST_F(MasterLookup, SkillsTakeTheNearestLevelBelowAndClampTheirCharge)
{
    given("skill", {"skill_id", "ex_skill_id", "charge_lv_id"}, {{2, 77, 0}, {1, 2, 4}});
    given("skill_level", {"skill_lv_id", "skill_lv", "ef_value", "ef_value_multi"}, {{1, 5, 50, 25}, {1, 1, 10, 5}});
    // Written whole instead of patched, so the rows hold exactly these members. `ef_value_multi`
    // is missing and takes `ef_value`, which is why the loop below expects 9 and 3.
    ASSERT_TRUE(master
                    .write("skill_charge_lv",
                           R"([{"charge_lv_id":4,"lv":5,"ef_value":9},{"charge_lv_id":4,"lv":1,"ef_value":3}])")
                    .load());
    const SkillDataBase* skill = master->getSkillBase(1);
    // Level 7 uses the row of level 5 and level 4 the row of level 1, where `true` picks the multi
    // value. Level 0 lies below both rows and gives 0.
    EXPECT_EQ(skill->getValue(7, false), 50);
    EXPECT_EQ(skill->getValue(4, true), 5);
    EXPECT_EQ(skill->getValue(0, false), 0);
    EXPECT_EQ(skill->getStringForStamp(3), skill->omit_name + "\nLv.3");
    EXPECT_EQ(skill->exSkillBase, master->getSkillBase(2));
    // Skill 2 names skill 77, which does not exist, so the link stays null.
    EXPECT_EQ(skill->exSkillBase->exSkillBase, nullptr);
    EXPECT_EQ(skill->exSkillBase->getCoolTime(1), 5);

    // Charges run from 1 to 5: 9 is lowered to 5 and -2 raised to 1. Charge 0 is left as it is and
    // has no record; 3 is within range but has no row, so the call succeeds with a null record.
    for (const auto [asked, clamped, value] : {std::array{9, 5, 9}, {-2, 1, 3}, {0, 0, -1}, {3, 3, -1}}) {
        const SkillChargeLevelInfo* record = nullptr;
        // Starts at a value that no case expects, so a level that was never written would show.
        int32_t level = 99;
        ASSERT_TRUE(master->getSkillChargeLevelInfoFromPtr(skill, asked, &record, &level));
        EXPECT_EQ(std::pair(level, valueOf(record, &SkillChargeLevelInfo::ef_value_multi)), std::pair(clamped, value));
    }
}

TEST_F(MasterLookup, AnAccessoryCostsWhatTheNextRowAboveItsLevelSays)
{
    given("m_accessory_cost_group", {"cost_group", "lv"}, {{1, 10}, {1, 1}, {1, 5}});
    // The row must lie strictly above the level: level 1 takes row 5, not row 1. Nothing lies
    // above 10, so there is no further cost.
    for (const auto [level, row] : {std::array{0, 1}, {1, 5}, {9, 10}, {10, -1}})
        EXPECT_EQ(valueOf(master->getAccessoryCostGroup(1, level), &AccessoryCostGroup::lv), row);
}

TEST_F(MasterLookup, AreasListTheirStagesBySlotAndDifficulty)
{
    given("stage", {"stage_id", "area_id", "area_index", "difficult", "unlock_stage_id"},
          {{1, 1, 30, 1, 99}, {2, 1, 20, 2, 1}, {3, 1, 20, 1, 0}, {4, 1, 10, 1, 0}, {5, 3, 1, 1, 1}, {6, 1, 40, 1, 1}});
    const AreaInfo* area = master->getAreaInfoFromAreaID(1);
    // The `area_index` values 10, 20, 30 and 40 become slots 0 to 3. Slot 1 holds both stages with
    // index 20, the lower difficulty first. Slot 4 is past the end and gives null.
    EXPECT_THAT(column(area->stageLists[1], &StageInfo::stage_id), ElementsAre(3, 2));
    EXPECT_EQ(area->getStageInfo(1, 2)->stage_id, 2);
    EXPECT_EQ(area->getStageInfo(4, 1), nullptr);
    // Clearing stage 1 opens stages 2 and 6 in area 1 and stage 5 in area 3, yet area 1 is listed
    // once.
    EXPECT_THAT(column(master->getOpenAreaInfoListFromClearStageID(1), &AreaInfo::area_id), ElementsAre(1, 3));
    // Stage 1 waits for stage 99, but no such stage exists, so nothing opens.
    EXPECT_THAT(master->getOpenStageInfoListFromClearStageID(99), IsEmpty());
}

TEST_F(MasterLookup, FindsEveryStageThatDropsAnItemOnce)
{
    given("m_stage_drop", {"drop_group", "drop_type", "param00"}, {{0, 5, 7}, {1, 5, 7}, {2, 5, 7}, {3, 2, 7}});
    given("m_stage_drop_group", {"stage_id", "clear_drop", "noise_drop", "speed_drop"}, {{9, 1, 0, 2}, {8, 3, 0, 0}});
    given("stage", {"stage_id", "luck_drop"}, {{4, 2}, {5, 0}});
    // Stage 9 drops item 7 through groups 1 and 2 but appears once; stage 4 has it as a luck drop.
    // Stage 5 stays out because group 0 means no drop, even though a row has that number. Stage 8
    // leads to the same number under drop type 2, which is another kind of thing.
    EXPECT_THAT(master->getStageListFromDropItemID(7), ElementsAre(4, 9));
    EXPECT_THAT(master->getStageListFromDropItemID(8), IsEmpty());
}

TEST_F(MasterLookup, AnEventRunsFromItsStartUntilJustBeforeItsEnd)
{
    const engine::ManualClock clock(0);
    SingletonSlot<HttpContext> connection;
    connection.emplace();
    // Takes hours of one day. They are not padded, so use two digits to keep the date readable.
    const auto event = [](int32_t id, int32_t from, int32_t to) {
        return fmt::format(
            R"("event_id": {}, "event_start_datetime": "2026/01/10 {}:00:00", "event_end_datetime": "2026/01/10 {}:00:00")",
            id, from, to);
    };
    ASSERT_TRUE(master.patch("m_event", {event(1, 10, 14), event(2, 12, 15)}).load());
    const int64_t ten = ConstData::serverTimeToUnixTime("2026-01-10 10:00:00");
    const auto running = [&](int64_t seconds) {
        connection->setServerTime(ten + seconds);
        return column(master->getEventSchedulesCurrentlyHolding(), &EventDetailInfo::event_id);
    };
    EXPECT_THAT(running(-1), IsEmpty());
    EXPECT_THAT(running(0), ElementsAre(1));
    // At 13:59:59 both events run, and the one that started later comes first. One second later
    // event 1 is over, since its end time no longer belongs to it.
    EXPECT_THAT(running(4 * 3600 - 1), ElementsAre(2, 1));
    EXPECT_THAT(running(4 * 3600), ElementsAre(2));
}

TEST_F(MasterLookup, AssetsTipsAndDayTextsHaveFallbacks)
{
    given("miscellaneous_asset", {"id", "obj_type", "type_id"}, {{1, 5, 0}, {2, 5, 7}, {3, 5, 0}});
    // Id 7 has a row of its own. Id 9 has none and takes the last row with `type_id` 0, while
    // asking for 0 itself gives the first. Type 6 has no rows to fall back on.
    for (const auto [type, id, found] : {std::array{5, 7, 2}, {5, 9, 3}, {5, 0, 1}, {6, 0, -1}})
        EXPECT_EQ(valueOf(master->getMiscellaneousAssetFromServerType(type, id), &MiscellaneousAssetInfo::id), found);

    given("tips_gameover", {"stage_id"}, {{0}, {7}});
    EXPECT_EQ(master->getGameoverTipsFromStageID(7)->stage_id, 7);
    EXPECT_EQ(master->getGameoverTipsFromStageID(8)->stage_id, 0);
    // A `ConstData` without loaded tables must give null instead of reading from an empty list.
    EXPECT_EQ(ConstData().getLoadingSkillTipsFromID(0), nullptr);

    given("m_login_bonus_detail", {"day"}, {{1}, {7}, {4}});
    // Day 5 uses the nearest earlier row, 4. Day 0 comes before them all and gets the first, 1.
    for (const auto [day, found] : {std::array{0, 1}, {5, 4}, {7, 7}})
        EXPECT_EQ(master->getLoginBonusDetailFromGroupIdAndDay(1, day)->day, found);
}

TEST_F(MasterLookup, LongerTextsGetSmallerFonts)
{
    given("m_text_size_screen_info", {"screen_id", "textsize_id"}, {{1, 4}});
    given("m_text_size_param", {"textsize_id", "word_count", "textsize"}, {{4, 4, 24}, {4, 8, 20}, {4, 6, 10}});
    // Three Japanese letters no longer get the size for up to 4, so letters are not simply counted
    // one by one. A text beyond the largest count, 8, keeps the size of that row. A text that is
    // not valid UTF-8 is sized like an empty one.
    const std::pair<std::string, int32_t> cases[] = {
        {"", 24}, {"abcd", 24}, {"あいう", 20}, {"far too long", 20}, {"broken \xff text", 24}};
    for (const auto& [text, size] : cases)
        EXPECT_EQ(master->getTextSizeFromString(eTextSizeVariableScreenId::GachaCutscene, text), size) << text;
    // This screen has no row, so the size is 0.
    EXPECT_EQ(master->getTextSizeFromString(eTextSizeVariableScreenId::DramaTalker, "a"), 0);
}

TEST_F(MasterLookup, ResultCodesLeadToTheirHandling)
{
    given("errorcode", {"id", "m_errorcode_id"}, {{0, 12}, {5, 12}, {5, 1}, {6, 777}});
    // Code 0 finds nothing although a row exists for it. Code 5 has two rows and uses the first.
    // Code 6 leads to handling 777, which does not exist, and code 7 has no row.
    for (const auto [code, handling] : {std::array{0, -1}, {5, 12}, {6, -1}, {7, -1}})
        EXPECT_EQ(valueOf(master->getErrorHandlingInfoFromErrorCode(code), &ErrorHandlingInfo::m_errorcode_id),
                  handling);
}

}  // namespace
