#include "RulesTest.h"
#include "net/requests/EventRequests.h"

namespace {

using testing::Each;
using testing::ElementsAre;
using testing::Field;
using testing::Gt;
using testing::SizeIs;

constexpr int32_t BRONZE_STAGE = 9401;
constexpr int32_t LANTERN_SEASON = 2, FIREWORK_SEASON = 3;
constexpr int32_t BATTLE_POINTS = 5, RECOVERY_DISKS = 10;

struct FanBonus {
    int32_t m_battle_fan_achieve_id = 0, type = 0, id = 0, num = 0;

    void serialize(json::Archive& ar) { JSON_FIELDS(ar, m_battle_fan_achieve_id, type, id, num); }
};

struct RankingEntry {
    std::string shard_id, user_name;
    int32_t rank = 0, classId = 0, fan = 0;

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, shard_id, user_name, rank, fan);
        ar("class", classId);
    }
};

/// The sample's ranked battle, on the journeys' Saturday in the Lantern Season, with the game's own records and
/// handlers reading the answers into the ranked battle's data.
class Ranked : public RulesTest {
protected:
    Ranked() { ranked.loadData(master.folder()); }

    void onDate(int month, int day)
    {
        clock.setDate(engine::Clock::fromLocal({.tm_hour = 12, .tm_mday = day, .tm_mon = month - 1, .tm_year = 126}));
    }

    Code offer()
    {
        PostDataKVS_battleGetOpponent record;
        record.m_stage_id = BRONZE_STAGE;
        return Code{send(record)};
    }

    Code begin(int32_t opponentNo, int32_t stageId = BRONZE_STAGE)
    {
        return ask("battleBeginStage", {{"m_stage_id", std::to_string(stageId)},
                                        {"team_no", "1"},
                                        {"help_pos", "0"},
                                        {"opponent_no", std::to_string(opponentNo)}});
    }

    Code endWith(int32_t wonParts)
    {
        return ask("battleEndStage", {{"m_stage_id", std::to_string(BRONZE_STAGE)},
                                      {"result", std::to_string(wonParts)},
                                      {"team_no", "1"},
                                      {"fever_num", "0"},
                                      {"heart_inspiretion_num", "0"},
                                      {"turn", "3"}});
    }

    /// Against an opponent of a class no higher than the player's, which brings no bonus.
    void play(int32_t wonParts)
    {
        ASSERT_EQ(begin(offered([&](int32_t classId) { return classId >= playerClass(); })), DONE);
        ASSERT_EQ(endWith(wonParts), DONE);
    }

    int32_t playerClass()
    {
        EXPECT_EQ(send(PostDataKVS_battleGetUserData{}), 0);
        const EndContentsPlayerData& player = ranked.getPlayerUserData();
        return ranked.getClassFromFunAndRank(player.fan, player.ranking)->class_id;
    }

    /// Asks for new opponents until one of a fitting class is on offer, and answers its number.
    int32_t offered(const std::function<bool(int32_t)>& fits)
    {
        for (int attempt = 0; attempt < 20; ++attempt) {
            EXPECT_EQ(offer(), DONE);
            for (const ResponseEndContentsUserData& opponent : ranked.getEnemyUserDataList())
                if (fits(opponent.classId))
                    return opponent.no;
        }
        ADD_FAILURE() << "no such opponent on offer";
        return 0;
    }

    int32_t points()
    {
        EXPECT_EQ(send(PostDataKVS_battleGetPoint{}), 0);
        return ranked.CalculateCurrentBattlePoint();
    }

    int32_t season(const std::string& name, int32_t seasonId) { return held(name + ":" + std::to_string(seasonId)); }
};

TEST_F(Ranked, ALoneAccountIsOfferedThreeRivalsWithWholeTeams)
{
    logIn("veteran");
    ASSERT_EQ(offer(), DONE);
    const auto& opponents = ranked.getEnemyUserDataList();
    ASSERT_THAT(opponents, SizeIs(3));
    EXPECT_THAT(opponents,
                ElementsAre(Field(&ResponseEndContentsUserData::no, 1), Field(&ResponseEndContentsUserData::no, 2),
                            Field(&ResponseEndContentsUserData::no, 3)));
    for (const ResponseEndContentsUserData& opponent : opponents) {
        EXPECT_FALSE(opponent.user_name.empty());
        EXPECT_GT(opponent.classId, 0);
        ASSERT_THAT(opponent.unit_data, SizeIs(4));
        EXPECT_THAT(opponent.unit_data, Each(Field(&ResponseEndContentsUnitData::hp, Gt(0))));
        // Nearest in fans to a player who has none: the three weakest rivals' teams and more.
        EXPECT_LE(opponent.fan, 450);
    }

    ASSERT_EQ(send(PostDataKVS_battleGetUserData{}), 0);
    EXPECT_EQ(ranked.getPlayerUserData().fan, 0);
    EXPECT_EQ(ranked.getPlayerUserData().ranking, 13);  // behind all twelve rivals
}

TEST_F(Ranked, AnotherPlayerIsOfferedWithTheFirstTeam)
{
    logIn("veteran", "other-device");  // Mika, whose first team is at level 20
    logIn("beginner");
    bool isOffered = false;
    for (int attempt = 0; attempt < 20 && !isOffered; ++attempt) {
        ASSERT_EQ(offer(), DONE);
        for (const ResponseEndContentsUserData& opponent : ranked.getEnemyUserDataList())
            if (opponent.user_name == "Mika") {
                isOffered = true;
                ASSERT_THAT(opponent.unit_data, SizeIs(4));
                EXPECT_EQ(opponent.unit_data.front().level, 20);
                EXPECT_EQ(opponent.classId, 7);
            }
    }
    EXPECT_TRUE(isOffered);
}

TEST_F(Ranked, APlayCostsAPointAndWinsFansStreaksAndFanRewardsOnce)
{
    logIn("veteran");
    const int32_t presents = held("presents");
    ASSERT_EQ(begin(offered([](int32_t classId) { return classId == 7; })), DONE);
    EXPECT_EQ(endWith(99), Code::BadArgument);  // more parts than the stage has
    ASSERT_EQ(endWith(3), DONE);
    EXPECT_EQ(answered<int32_t>("won_parts"), 3);
    // 40 for three parts, and 10 for Mina, the season's bonus dancer, who leads the first team.
    EXPECT_EQ(answered<int32_t>("fan"), 50);
    EXPECT_EQ(answered<int32_t>("ranking"), 12);
    const auto bonus = answered<std::vector<FanBonus>>("fan_bonus");
    ASSERT_THAT(bonus, SizeIs(1));  // a thousand chips for 50 fans
    EXPECT_EQ(bonus[0].m_battle_fan_achieve_id, 1);
    EXPECT_EQ(bonus[0].num, 1000);
    EXPECT_EQ(held("presents"), presents + 1);
    EXPECT_EQ(season("ranked_streak", LANTERN_SEASON), 1);
    EXPECT_EQ(points(), BATTLE_POINTS - 1);

    play(3);
    EXPECT_EQ(season("ranked_fans", LANTERN_SEASON), 100);
    EXPECT_EQ(season("ranked_streak", LANTERN_SEASON), 2);
    EXPECT_EQ(season("ranked_fan_rewards", LANTERN_SEASON), 2);  // 50 and 100 fans, each once
    EXPECT_EQ(held("presents"), presents + 2);

    play(1);  // one part is a loss: a few fans, and the streak is broken
    EXPECT_EQ(season("ranked_fans", LANTERN_SEASON), 110);
    EXPECT_EQ(season("ranked_streak", LANTERN_SEASON), 0);
    EXPECT_EQ(season("ranked_plays", LANTERN_SEASON), 3);
    EXPECT_EQ(season("ranked_wins", LANTERN_SEASON), 2);
    EXPECT_EQ(deedsDone(server::Deed::PlayRankedBattle), 3);  // won or lost, for the missions and the bingo

    // An opponent of a higher class brings half as many fans again.
    ASSERT_EQ(begin(offered([](int32_t classId) { return classId < 6; })), DONE);
    ASSERT_EQ(endWith(2), DONE);
    EXPECT_EQ(answered<int32_t>("fan"), 110 + (25 + 10) * 3 / 2);

    ASSERT_EQ(send(PostDataKVS_battleGetRecord{}), 0);
    const ResponseEndContentsRecord& current = ranked.getCurrentRecord();
    EXPECT_EQ(current.fan, 162);
    EXPECT_EQ(current.play_count, 4);
    EXPECT_EQ(current.win_rete, 75);
    EXPECT_EQ(current.win_streak, 2);  // the season's longest
    EXPECT_EQ(current.rank, 6);        // Bronze Drum from 100 fans
    ASSERT_EQ(send(PostDataKVS_battleGetFunBonusLog{}), 0);
    EXPECT_THAT(ranked.getFanAchieveReceivedID(), ElementsAre(1, 2));
}

TEST_F(Ranked, RefusalsChargeNothing)
{
    logIn("veteran");
    EXPECT_EQ(begin(1), Code::BadArgument);  // nothing offered yet
    ASSERT_EQ(offer(), DONE);
    EXPECT_EQ(begin(9), Code::BadArgument);
    EXPECT_EQ(begin(1, 101), Code::BadArgument);  // a map stage
    EXPECT_EQ(points(), BATTLE_POINTS);

    logIn("spent", "spent-device");
    ASSERT_EQ(offer(), DONE);
    EXPECT_EQ(begin(1), Code::CannotAfford);
    EXPECT_EQ(held("battle"), 0);

    onDate(1, 20);  // between the seasons
    EXPECT_EQ(offer(), Code::NotAvailable);
    EXPECT_EQ(begin(1), Code::NotAvailable);
}

TEST_F(Ranked, PointsComeBackWithTimeOrAllAtOnceForDisks)
{
    logIn("spent");
    EXPECT_EQ(points(), 0);
    clock.advance(std::chrono::minutes(31));
    EXPECT_EQ(points(), 1);
    const int32_t disks = held("disks");
    ASSERT_EQ(ask("recoverBattlePoint"), DONE);
    EXPECT_EQ(answered<int32_t>("battle_point"), BATTLE_POINTS);
    EXPECT_EQ(held("disks"), disks - RECOVERY_DISKS);
    EXPECT_EQ(points(), BATTLE_POINTS);
    EXPECT_EQ(ranked.CalculateCurrentBattlePointRecoverTime(), 0);
    EXPECT_EQ(ask("recoverBattlePoint"), Code::NotAvailable);  // full already
    EXPECT_EQ(held("disks"), disks - RECOVERY_DISKS);

    logIn("penniless", "penniless-device");
    EXPECT_EQ(ask("recoverBattlePoint"), Code::CannotAfford);
    EXPECT_EQ(points(), 0);
}

TEST_F(Ranked, AnEndedSeasonSettlesItsClassAndRankRewardsOnce)
{
    logIn("veteran");
    play(3);
    const auto join = [&](int32_t seasonId) {
        PostDataKVS_battleJoinBattle record;
        record.battle_id = seasonId;
        return Code{send(record)};
    };
    EXPECT_EQ(join(FIREWORK_SEASON), Code::NotAvailable);  // not yet begun
    EXPECT_EQ(join(99), Code::BadArgument);
    const int32_t presents = held("presents");
    ASSERT_EQ(join(LANTERN_SEASON), DONE);  // still running: nothing to settle
    EXPECT_EQ(held("presents"), presents);

    onDate(1, 23);
    ASSERT_EQ(join(LANTERN_SEASON), DONE);
    EXPECT_EQ(ranked.getLastSeasonData().rank, 7);
    EXPECT_EQ(ranked.getLastSeasonData().ranking, 12);
    EXPECT_EQ(ranked.getCurrentRecord().fan, 50);
    EXPECT_EQ(held("presents"), presents + 2);  // its class's and its band's
    ASSERT_EQ(join(LANTERN_SEASON), DONE);
    EXPECT_EQ(held("presents"), presents + 2);
    EXPECT_EQ(season("ranked_season_rewards", LANTERN_SEASON), 1);

    // The new season starts from nothing; the best record is the old one.
    ASSERT_EQ(send(PostDataKVS_battleGetRecord{}), 0);
    EXPECT_EQ(ranked.getCurrentRecord().play_count, 0);
    EXPECT_EQ(ranked.getBestRecord().fan, 50);
}

TEST_F(Ranked, RankingsListTheTopAndThePlayersAround)
{
    logIn("veteran");
    play(3);
    const auto ranking = [&](bool isTop) {
        PostDataKVS_battleGetRanking record;
        record.is_top = isTop;
        record.battle_id = LANTERN_SEASON;
        EXPECT_EQ(send(record), 0);
        return answered<std::vector<RankingEntry>>("response");
    };
    const auto top = ranking(true);
    ASSERT_THAT(top, SizeIs(13));
    EXPECT_EQ(top[0].rank, 1);
    EXPECT_EQ(top[0].classId, 1);
    EXPECT_EQ(top[0].shard_id, "rival");
    EXPECT_EQ(top[11].shard_id, "s1");
    EXPECT_EQ(top[11].rank, 12);
    EXPECT_EQ(top[11].fan, 50);

    const auto around = ranking(false);
    ASSERT_THAT(around, SizeIs(12));  // ten above, the player, and one below
    EXPECT_EQ(around[10].user_name, "Mika");
}

}  // namespace
