/*
 * Checks how a stage is configured before and around play: the tuning tables read from JSON, what
 * a mode permits, which controller class plays it, and the tallies kept in its record. Tests that
 * need other tables write them through the rig first and create the controller afterwards, since
 * init is what reads them. Battles come from start, which picks the controller for the mode, or
 * from startBase, which uses the base class for any mode.
 */
#include "StageRig.h"

#include "battle/engine/chart/TurnDataManager.h"
#include "battle/engine/variants/StageControllerBattle.h"
#include "battle/engine/variants/StageControllerEvents.h"
#include "data/master/records/SkillRecords.h"
#include "data/master/records/StageRecords.h"

#include <gtest/gtest.h>

namespace {

class StageSettings : public testing::Test, public StageRig {};

TEST_F(StageSettings, TheSampleTuningIsPlayable)
{
    engine::Ref<StageController> stage = start();
    ASSERT_TRUE(stage);
    const IngameSetting& tuning = stage->getSetting();
    // These values come from the sample's table, not from the defaults: idiom_shake_range, for
    // one, is 24 here and 50 by default.
    EXPECT_DOUBLE_EQ(tuning.damage_coefficient_fever, 15.0);
    EXPECT_DOUBLE_EQ(tuning.fever_gauge_per_insp, 70.0);
    EXPECT_DOUBLE_EQ(tuning.idiom_shake_range, 24.0);
    EXPECT_DOUBLE_EQ(tuning.fever_combo_coefficient, 0.0);
    EXPECT_EQ(stage->getStageID(), STAGE);
    EXPECT_EQ(stage->getBeginNonce(), 77);
    EXPECT_GE(stage->getStagePartAll(), 2);
    EXPECT_EQ(stage->getStagePart(), 0);
    EXPECT_GT(stage->getFeverPointMax(), 0);
    // A turn is a whole number of four-bar groups.
    EXPECT_EQ(stage->getBarPerOneTurn() % 4, 0);
}

TEST_F(StageSettings, ARowWithoutAKeyGivesZeroAndAnUnreadableTableTheDefaults)
{
    // The row has just two keys. Once a row has been read, the fields it does not name become 0
    // and do not keep their defaults.
    write("dat/ingame_setting.json", R"([{"damage_coefficient": 12.5, "skill_pause_time": 2}])");
    StageController stage;
    stage.init();
    EXPECT_DOUBLE_EQ(stage.getSetting().damage_coefficient, 12.5);
    EXPECT_DOUBLE_EQ(stage.getSetting().skill_pause_time, 2);
    EXPECT_DOUBLE_EQ(stage.getSetting().idiom_shake_range, 0);  // not its default of 50
    EXPECT_DOUBLE_EQ(stage.getSetting().combo_bonus_limit, 0);

    // Broken JSON, so no row is read and the defaults stay. A second controller is used because
    // the first has already taken its values from the row above.
    write("dat/ingame_setting.json", "[{");
    StageController fallback;
    fallback.init();
    EXPECT_DOUBLE_EQ(fallback.getSetting().idiom_shake_range, 50.0);
    EXPECT_DOUBLE_EQ(fallback.getSetting().damage_coefficient, 10.0);
}

TEST_F(StageSettings, PraisesAreHeldByLevelAndAttributesByRow)
{
    // The rows stand in the wrong order on purpose: the list must come out sorted by lv, with an
    // empty path where the row gives none.
    write("dat/ingame_combo_praise.json", R"([{"lv": 2, "cnt": 50}, {"lv": 1, "cnt": 20, "path": "a.png"}])");
    // idx picks the row, and b, g, r and y fill columns 1 to 4, so (3, 2) is the g of row 3, 150.
    // Cells that no row sets stay at 100.
    write("dat/ingame_attribute_bonus.json", R"([{"idx": 5, "b": 1, "g": 1, "r": 1, "y": 1},
                                                 {"idx": 0, "b": 7, "g": 8, "r": 9, "y": 10},
                                                 {"idx": 3, "b": 75, "g": 150, "r": 100, "y": 90}])");
    write("dat/ingame_skill_wait.json", R"([{"effect_type": 10000}, {"effect_type": 10032}])");
    StageController stage;
    stage.init();
    const auto& praises = stage.getComboPraiseList();
    ASSERT_EQ(praises.size(), 2u);
    EXPECT_EQ(praises[0].lv, 1);
    EXPECT_EQ(praises[0].path, "a.png");
    EXPECT_EQ(praises[1].cnt, 50);
    EXPECT_EQ(praises[1].path, "");
    EXPECT_EQ(stage.getAttributeBonus(3, 2), 150);
    EXPECT_EQ(stage.getAttributeBonus(3, 4), 90);
    EXPECT_EQ(stage.getAttributeBonus(3, 0), 100);  // no row sets the column of no attribute
    EXPECT_EQ(stage.getAttributeBonus(0, 1), 7);    // row 0 is kept, though no attack has attribute 0
    EXPECT_EQ(stage.getAttributeBonus(1, 3), 100);  // idx 5 is out of the table
    // The wait list keeps the order of the file.
    EXPECT_EQ(stage.getSkillWaitList(), (std::vector{eSkillCategory::Bomb, eSkillCategory::NoiseToSoul}));

    // The same controller loads again, now from an empty file and two broken ones. Rows from the
    // first load must not survive, so the cell that held 7 is back at 100.
    write("dat/ingame_combo_praise.json", "");
    write("dat/ingame_skill_wait.json", "{");
    write("dat/ingame_attribute_bonus.json", "[1");
    stage.loadSettingJson();
    EXPECT_TRUE(stage.getComboPraiseList().empty());
    EXPECT_TRUE(stage.getSkillWaitList().empty());
    EXPECT_EQ(stage.getAttributeBonus(0, 1), 100);
}

TEST_F(StageSettings, EachModeAllowsItsOwnThings)
{
    struct Case {
        eGameMode mode;
        ModeParam allows;
    };
    // The flags are given by position in the order of ModeParam's fields, so a new or moved field
    // there shifts the meaning of these rows. The last row is a mode number without a case of its
    // own and expects the defaults of ModeParam.
    const Case cases[] = {
        {eGameMode::Normal, {true, true, false, false, false, true, true}},
        {eGameMode::HiRate, {true, true, false, false, false, true, true}},
        {eGameMode::Plain, {false, true, false, false, false, true, true}},
        {eGameMode::Advent, {true, true, false, false, false, true, true}},
        {eGameMode::Tower, {true, true, false, false, false, true, false}},
        {eGameMode::Live, {true, true, true, false, true, false, false}},
        {eGameMode::EndContents, {true, false, false, false, false, false, false}},
        {eGameMode::Tutorial, {false, false, false, false, false, false, false}},
        {static_cast<eGameMode>(8), {}},
    };
    for (const Case& c : cases) {
        // The base controller is used for every mode, so the answers come from the mode alone and
        // not from what a variant overrides.
        engine::Ref<StageController> stage = startBase(STAGE, c.mode);
        ASSERT_TRUE(stage);
        const ModeParam mode = stage->getModeParam();
        EXPECT_EQ(stage->checkPauseIsEnabledMode(), c.allows.pause) << static_cast<int>(c.mode);
        EXPECT_EQ(mode.canContinue, c.allows.canContinue) << static_cast<int>(c.mode);
        EXPECT_EQ(stage->checkScoreIsEnabledMode(), c.allows.score) << static_cast<int>(c.mode);
        EXPECT_EQ(stage->checkLimitTotalTurnIsEnabledMode(), c.allows.limitTotalTurn);
        EXPECT_EQ(stage->checkEncoreChallangeIsEnabledMode(), c.allows.encore) << static_cast<int>(c.mode);
        EXPECT_EQ(stage->checkDropTreasureIsEnabledMode(), c.allows.dropTreasure) << static_cast<int>(c.mode);
        // The sample's stage is won quickly in two turns, so speed clear follows the mode.
        EXPECT_EQ(stage->checkSpeedClearIsEnabledMode(), c.allows.speedClear) << static_cast<int>(c.mode);
    }
}

TEST_F(StageSettings, EachModeIsPlayedByItsOwnRules)
{
    const auto madeFor = [this](eGameMode mode) { return start(STAGE, mode); };
    EXPECT_TRUE(dynamic_cast<StageControllerAdvent*>(madeFor(eGameMode::Advent).get()));
    EXPECT_TRUE(dynamic_cast<StageControllerTower*>(madeFor(eGameMode::Tower).get()));
    EXPECT_TRUE(dynamic_cast<StageControllerLive*>(madeFor(eGameMode::Live).get()));
    EXPECT_TRUE(dynamic_cast<StageControllerBattle*>(madeFor(eGameMode::EndContents).get()));
    for (eGameMode plain : {eGameMode::Normal, eGameMode::HiRate, eGameMode::Plain}) {
        engine::Ref<StageController> stage = madeFor(plain);
        ASSERT_TRUE(stage);
        // typeid compares the exact class. A dynamic_cast would also accept a variant derived from
        // StageController and so prove nothing here.
        EXPECT_EQ(typeid(*stage), typeid(StageController)) << static_cast<int>(plain);
    }

    engine::Ref<StageSettingData> tutorial = StageSettingData::create();
    tutorial->mStageID = STAGE;
    tutorial->mGameMode = eGameMode::Tutorial;
    ASSERT_TRUE(tutorial->genStageController());
    // genStageController replaces the stage that was asked for: the tutorial has a stage of its
    // own, and both the setting and the controller must name it.
    EXPECT_EQ(tutorial->mStageID, StageSettingData::TUTORIAL_STAGE_ID);
    EXPECT_TRUE(tutorial->mController->isTutorialZero());
    EXPECT_EQ(tutorial->mController->getStageID(), StageSettingData::TUTORIAL_STAGE_ID);
}

TEST_F(StageSettings, ARankedBattleWithoutAnOpponentFightsAStranger)
{
    engine::Ref<StageController> ranked = start(STAGE, eGameMode::EndContents);
    ASSERT_TRUE(ranked);
    // A ranked battle has no parts from a chart, yet one enemy with full health must stand there.
    // With no parts to go on to, this battle is also the last.
    EXPECT_EQ(ranked->getStagePartAll(), 0);
    const StageTeamData* enemy = ranked->getEnemyTeam();
    ASSERT_NE(enemy, nullptr);
    ASSERT_EQ(enemy->units.size(), 1u);
    EXPECT_GT(enemy->maxHp, 0);
    EXPECT_EQ(enemy->hp, enemy->maxHp);
    EXPECT_TRUE(ranked->isLastBattle());
    EXPECT_FALSE(ranked->checkTransitionNextPart());
}

TEST_F(StageSettings, ContinuingNeedsTheModeAndThePrice)
{
    engine::Ref<StageController> ranked = start(STAGE, eGameMode::EndContents);
    ASSERT_TRUE(ranked);
    // The mode itself forbids continuing, so the price does not matter here.
    EXPECT_FALSE(ranked->canContinue());
    engine::Ref<StageController> stage = start();
    const StageContinueInfo* price = master->getContinueInfoFromStageID(STAGE);
    // Without a price row there is nothing to compare, and the pointer is read just below.
    if (!price)
        GTEST_SKIP() << "the sample stage has no continue price";
    // The expected answer is worked out from the account's own assets, so the test holds whether
    // or not the sample account can pay.
    EXPECT_EQ(stage->canContinue(), !account->checkAssetShortage(static_cast<eServerObjectType>(price->obj_type),
                                                                 price->param00, price->param01));
}

TEST_F(StageSettings, DirectionsMaySkipAloneAndTheChangeIsReported)
{
    engine::Ref<StageController> stage = start();
    // The result tells whether the mode changed, not whether it is on: the second call returns
    // false although skipping stays enabled.
    EXPECT_TRUE(stage->setDirectionSkipMode(true));
    EXPECT_FALSE(stage->setDirectionSkipMode(true));
    EXPECT_TRUE(stage->isDirectionSkipEnabled());
    // This controller reports a live connection. Skipping is refused then, so the call returns
    // false and the mode stays off.
    ConnectedController room;
    room.init();
    EXPECT_FALSE(room.setDirectionSkipMode(true));
    EXPECT_FALSE(room.isDirectionSkipEnabled());
}

TEST_F(StageSettings, TalliesKeepTotalsAndBests)
{
    engine::Ref<StageController> stage = start();
    ActionQueueData chain;
    // The first chain has 1 + 4 + 2 = 7 inspiration bursts and, on the next line, 3 noise bursts:
    // 10 together.
    chain.inspirationBursts = {1, 4, 0, 0, 0, 2, 0};
    chain.noiseBursts = {3, 0};
    stage->addRecord_Burst(&chain);
    // The same object is used again for a chain of 2 bursts in fever, so both lists have to be set
    // anew.
    chain.inFever = true;
    chain.inspirationBursts = {0, 0, 2, 0, 0, 0, 0};
    chain.noiseBursts = {0, 0};
    stage->addRecord_Burst(&chain);
    stage->addRecord_Score(120, false);
    stage->addRecord_Score(500, true);
    stage->addRecord_NoiseTouch(2, 30);
    stage->addRecord_HarmDamage(5);
    stage->addRecord_AttackDamage(400);
    stage->addRecord_TreasureDrop(true, false, 1);
    stage->addRecord_TreasureDrop(false, true, 2);
    stage->addRecord_Continue(1);
    stage->addRecord_Fever(1);
    // A null skill is accepted; the two calls with a real one must still count as exactly 2.
    stage->addRecord_Skill(nullptr);
    const SkillDataBase* skill = master->getSkillBase(1);
    stage->addRecord_Skill(skill);
    stage->addRecord_Skill(skill);

    const StageRecordData& record = stage->getRecord();
    // Totals add up both chains, 10 + 2, while maxBurst is the larger chain with its noise, 10,
    // and maxChain the larger without it, 7.
    EXPECT_EQ(record.totalBursts, 12);
    EXPECT_EQ(record.maxBurst, 10);
    EXPECT_EQ(record.maxChain, 7);
    EXPECT_EQ(record.inspirationBursts, 9);
    EXPECT_EQ(record.noiseBursts, 3);
    EXPECT_EQ(record.turn.inspirationBurstsNormal, 7);
    EXPECT_EQ(record.turn.inspirationBurstsFever, 2);
    EXPECT_EQ(record.turn.hearts, 2);
    // Both scores enter the turn's tally, 120 + 500, but the stage's own score takes just the one
    // passed with false.
    EXPECT_EQ(record.turn.score, 620);
    EXPECT_EQ(stage->getScore(), 120);
    EXPECT_EQ(record.noiseTouches, 2);
    EXPECT_EQ(record.turn.noiseDamage, 30);
    // Damage from noise touches counts as harm as well: 30 + 5.
    EXPECT_EQ(record.turn.harmDamage, 35);
    EXPECT_EQ(record.turn.attackDamage, 400);
    EXPECT_EQ(record.treasureDrops, (std::array<int32_t, 2>{1, 2}));
    EXPECT_EQ(record.turn.treasureDrops, 1);
    // The continue is counted once for the stage and once for the turn; with the one fever that
    // makes 3.
    EXPECT_EQ(record.continues + record.turn.continues + record.fevers, 3);
    EXPECT_EQ(record.skillUses.at(1), 2);
    EXPECT_EQ(record.turn.skillUses.at(1), 2);
}

TEST_F(StageSettings, CombosStopAt999AndTheBestIsKept)
{
    engine::Ref<StageController> stage = start();
    stage->addComboCount(12, false);
    stage->addComboCount(5, true);
    // With false the count leaves out combos made in fever; with true it adds them, 12 + 5.
    EXPECT_EQ(stage->getComboCount(false), 12);
    EXPECT_EQ(stage->getComboCount(true), 17);
    EXPECT_EQ(stage->getComboCountInFever(), 5);
    stage->resetComboCount();
    // The new run reaches just 3, so the best must still be the 17 from before the reset.
    stage->addComboCount(3, false);
    EXPECT_EQ(stage->getRecord().maxCombo, 17);
    // 3 + 1500 stops at 999, and the fever count has the same limit of its own.
    stage->addComboCount(1500, true);
    EXPECT_EQ(stage->getComboCount(true), 999);
    EXPECT_EQ(stage->getComboCountInFever(), 999);
}

TEST_F(StageSettings, AnEffectPlaysOnceUntilTheListIsCleared)
{
    // The controller needs no init for this: the list of names is all that is looked at.
    StageController stage;
    stage.playSeInGame("SE_GAME_TOUCH");
    stage.playSeInGame("SE_GAME_TOUCH");
    EXPECT_TRUE(stage.isPlayedSe("SE_GAME_TOUCH"));
    EXPECT_FALSE(stage.isPlayedSe("SE_GAME_LINE"));
    // Until this call a name stays in the list, and a second request for it finds it there.
    stage.clearSeList();
    EXPECT_FALSE(stage.isPlayedSe("SE_GAME_TOUCH"));
}

TEST_F(StageSettings, AChartWithoutPartsCannotBePlayed)
{
    // Both the stage's own chart and the default one are replaced, so neither can supply a part;
    // start must then give null.
    write("stage/inspiration/stage12.xml", "<root_data data_version='1000'><play_section/></root_data>");
    write("stage/inspiration/default.xml", "<root_data data_version='1000'><play_section/></root_data>");
    EXPECT_FALSE(start());
}

TEST_F(StageSettings, TheSettingRecordMakesTheControllerOfItsMode)
{
    engine::Ref<StageSettingData> tutorial = StageSettingData::create();
    // No stage is set here, and the tutorial's id must be filled in all the same.
    tutorial->mGameMode = eGameMode::Tutorial;
    tutorial->genStageController();
    EXPECT_EQ(tutorial->mStageID, StageSettingData::TUTORIAL_STAGE_ID);

    engine::Ref<StageSettingData> plain = StageSettingData::create();
    plain->mStageID = STAGE;
    plain->mGameMode = eGameMode::Plain;
    ASSERT_TRUE(plain->genStageController());
    EXPECT_EQ(plain->mController->getGameMode(), eGameMode::Plain);
    EXPECT_FALSE(plain->mController->isTutorialZero());

    engine::Ref<StageSettingData> tower = StageSettingData::create();
    tower->mStageID = STAGE;
    tower->mGameMode = eGameMode::Tower;
    ASSERT_TRUE(tower->genStageController());
    EXPECT_NE(dynamic_cast<StageControllerTower*>(tower->mController.get()), nullptr);
}

}  // namespace
