#include "StartedBattle.h"

#include "battle/engine/variants/StageControllerBattle.h"
#include "battle/engine/variants/StageControllerEvents.h"
#include "data/master/records/UnitRecords.h"

#include <gtest/gtest.h>

namespace {

ResponseEndContentsUnitData opponentUnit(int32_t unitId, int32_t hp, int32_t luck, int32_t heal)
{
    ResponseEndContentsUnitData unit;
    unit.unitId = unitId;
    unit.level = 20;
    unit.atk = 500;
    unit.hp = hp;
    unit.heal = heal;
    unit.luck = luck;
    return unit;
}

TEST(BattleVariants, ARankedBattleFightsTheOpponentsFollowersFirstAndTheLeaderLast)
{
    StartedBattle battle;
    ResponseEndContentsUserData rival;
    rival.user_name = "Rival";
    rival.unit_data = {opponentUnit(101, 9000, 10, 10), opponentUnit(102, 7777, 250, 1234),
                       opponentUnit(103, 8000, 10, 10)};
    battle.ranked.getEnemyUserDataList() = {rival};

    engine::Ref<StageControllerBattle> ranked = battle.start<StageControllerBattle>(eGameMode::EndContents, false, 0);
    ASSERT_NE(ranked, nullptr);
    EXPECT_EQ(ranked->getStagePartAll(), 3);
    EXPECT_FALSE(ranked->isDirectionBossStart(0));
    EXPECT_FALSE(ranked->isDirectionBossLight(1));
    EXPECT_TRUE(ranked->isDirectionBossFinish(2));

    const StageUnitData* enemy = ranked->getEnemyUnit();
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->getUBID(), 102);            // part 0 is fought against the first follower
    EXPECT_DOUBLE_EQ(enemy->getDefence(), 308);  // 250 x 1234 / 1000, truncated
    EXPECT_DOUBLE_EQ(enemy->getAttack(), 500);
    EXPECT_EQ(ranked->getEnemyTeam()->hp, 7777);
    EXPECT_EQ(ranked->getEnemyTeam()->maxHp, 7777);
    EXPECT_EQ(ranked->getEnemyTeam()->getUserName(), "Rival");
    EXPECT_EQ(enemy->getAttribute(), battle.master->getUnitBase(102)->attribute);

    rival.unit_data.resize(1);
    battle.ranked.getEnemyUserDataList() = {rival};
    engine::Ref<StageControllerBattle> single = battle.start<StageControllerBattle>(eGameMode::EndContents, false, 0);
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->getStagePartAll(), 1);
    EXPECT_TRUE(single->isDirectionBossStart(0));
    EXPECT_EQ(single->getEnemyUnit()->getUBID(), 101);
}

TEST(BattleVariants, ALiveStageIsWonOnceItsSecondPartIsReached)
{
    StartedBattle battle;
    engine::Ref<StageControllerLive> live = battle.start<StageControllerLive>(eGameMode::Live);
    ASSERT_NE(live, nullptr);
    EXPECT_FLOAT_EQ(live->calcScoreBonusRate(), 1);  // the sample has no live event with bonus characters
    EXPECT_FALSE(live->isResultClear());
    live->stepStagePart();
    EXPECT_EQ(live->getStagePart(), 1);
    EXPECT_TRUE(live->isResultClear());
}

TEST(BattleVariants, AResumedRankedBattleFindsItsOpponentInTheSnapshot)
{
    StartedBattle battle;
    ResponseEndContentsUserData rival;
    rival.user_name = "Rival";
    rival.unit_data = {opponentUnit(101, 9000, 10, 10), opponentUnit(102, 7777, 250, 1234)};
    battle.ranked.getEnemyUserDataList() = {rival};
    engine::Ref<StageControllerBattle> first = battle.start<StageControllerBattle>(eGameMode::EndContents, false, 0);
    ASSERT_NE(first, nullptr);
    first->getEnemyTeam()->hp = 5000;
    first->setNextTurn(eStageTurn::Player);
    first->_changeTurn();

    battle.ranked.getEnemyUserDataList().clear();  // the offer has changed since
    engine::Ref<StageControllerBattle> resumed = battle.start<StageControllerBattle>(eGameMode::EndContents, true, 0);
    ASSERT_NE(resumed, nullptr);
    EXPECT_EQ(resumed->getOpponent().user_name, "Rival");
    EXPECT_EQ(resumed->getStagePartAll(), 2);
    EXPECT_EQ(resumed->getEnemyUnit()->getUBID(), 102);
    EXPECT_EQ(resumed->getEnemyTeam()->hp, 5000);
}

}  // namespace
