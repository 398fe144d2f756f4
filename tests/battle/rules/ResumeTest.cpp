/*
 * Checks that a battle cut off in the middle continues from its snapshot. Entering a turn takes
 * the snapshot, unloadData drops the copy in memory to stand for a killed game, loadStorageData
 * reads the stored one back, and a start with the resume flag builds a second controller from it.
 * That controller is compared with what the first one held as the turn began, so whatever a
 * snapshot should contain has to be set before the turn changes.
 */
#include "RulesRig.h"
#include "StartedBattle.h"

#include "battle/engine/controller/StageEvent.h"
#include "battle/engine/records/DropListManager.h"
#include "battle/engine/suspend/StageSaveData.h"
#include "data/master/records/SkillRecords.h"
#include "engine/events/EventDispatcher.h"
#include "engine/services/Clock.h"
#include "session/MultiDataManager.h"
#include "support/BattleDriver.h"

#include <gtest/gtest.h>

namespace {

/// The first of the sample's skills that leaves a buff for seconds.
const SkillDataBase* someBuffSkill(const ConstData& master)
{
    // Returns the lowest matching id, or null when there is none below 2000, which the callers
    // assert on. Skills with a charge_id are passed over.
    for (int32_t id = 1; id < 2000; ++id) {
        const SkillDataBase* skill = master.getSkillBase(id);
        if (skill && skill->ef_durability_bit != 0 && skill->charge_id == 0 &&
            categoryOf(skill) == eSkillCategory::AttackRate)
            return skill;
    }
    return nullptr;
}

TEST(BattleResume, ASnapshotAtATurnBringsBackHpBuffsGaugesAndTallies)
{
    StartedBattle battle;
    engine::Ref<StageController> first = battle.start();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(battle.storage->isExistData());

    // The first turn is played: what stands when the next one begins is what a resume must find.
    StageTeamData& team = *first->getPlayerTeam();
    // This and the changes below come before the turn change, because that is when the snapshot is
    // taken. 123 below the maximum cannot be mistaken for a fresh team's full HP.
    team.hp = team.maxHp - 123;
    first->getUnitData(TeamIndex::Player, 1)->skillPoint = 3.5;
    first->setFeverPoint(12.9);
    const SkillDataBase* buffSkill = someBuffSkill(*battle.master);
    ASSERT_NE(buffSkill, nullptr);
    const ApplyBuffResult applied =
        first->applyBuffToTeam(first->getUnitData(TeamIndex::Player, 0), buffSkill, 1, true);
    ASSERT_NE(applied.buff, nullptr);
    // An elapsed time other than zero shows that the buff goes on from where it was and is not
    // applied anew.
    applied.buff->elapsedSeconds = 2.5f;
    first->getEnemyTeam()->hp -= 400;
    const int32_t enemyHp = first->getEnemyTeam()->hp;
    first->setNextTurn(eStageTurn::Player);
    ASSERT_TRUE(first->_changeTurn());
    // The snapshot holds whole fever points, so 12.9 is cut to 12, and the resumed stage goes on
    // from 12.
    EXPECT_EQ(battle.storage->getData()->mStage.mFeverPoint, 12);

    // The game is killed and started again.
    battle.storage->unloadData();
    ASSERT_TRUE(battle.storage->isExistStorageData());
    ASSERT_TRUE(battle.storage->loadStorageData());
    engine::Ref<StageController> resumed = battle.start(eGameMode::Normal, true);
    ASSERT_NE(resumed, nullptr);
    EXPECT_TRUE(resumed->isResumed());
    EXPECT_EQ(resumed->getBeginNonce(), StartedBattle::NONCE);
    EXPECT_EQ(resumed->getPlayerTeam()->hp, team.maxHp - 123);
    EXPECT_EQ(resumed->getEnemyTeam()->hp, enemyHp);
    EXPECT_DOUBLE_EQ(resumed->getUnitData(TeamIndex::Player, 1)->skillPoint, 3.5);
    EXPECT_DOUBLE_EQ(resumed->getFeverPoint(), 12);
    EXPECT_EQ(resumed->getTurnCounts(), battle.storage->getData()->mStage.mTurn);  // as the turn began
    ASSERT_EQ(resumed->getPlayerTeam()->buffs.size(), 1u);
    const StageSkillBuffData& buff = *resumed->getPlayerTeam()->buffs.front();
    EXPECT_EQ(buff.getSkillBase(), buffSkill);
    EXPECT_FLOAT_EQ(buff.elapsedSeconds, 2.5f);
    // The user must be the unit of the new controller; a link to the first battle's unit would
    // fail here.
    EXPECT_EQ(buff.getSkillUseUnit(), resumed->getUnitData(TeamIndex::Player, 0));
    // A buff can hang on several units. If the skill reached all four, the last unit must have it
    // back too, and otherwise it must have none.
    EXPECT_EQ(resumed->getUnitData(TeamIndex::Player, 3)->buffs.size(), applied.targets.size() == 4 ? 1u : 0u);
}

TEST(BattleResume, ADamagedSnapshotIsNotOfferedAndTheBattleStartsAfresh)
{
    StartedBattle battle;
    ASSERT_NE(battle.start(), nullptr);
    // This is well-formed JSON that holds nothing but a stage number, so the load has to notice
    // missing parts and not just broken text.
    UserPreferences::getInstance()->setStringForKey("savedata", R"({"SuspendData": {"mStage": {"mNo": 1}}})");
    battle.storage->unloadData();
    EXPECT_FALSE(battle.storage->loadStorageData());
    EXPECT_FALSE(battle.storage->isExistStorageData());
    // The resume flag is only a request: with no usable snapshot, start makes a new battle, and
    // isResumed tells the two apart.
    engine::Ref<StageController> fresh = battle.start(eGameMode::Normal, true);
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->isResumed());
}

TEST(BattleResume, ACooperativeSnapshotKeepsTheRoomAndPutsItBack)
{
    RulesRig rig;
    SingletonSlot<MultiDataManager> rooms;
    rooms.emplace();
    engine::Ref<RoomController> room = engine::make<RoomController>();
    ASSERT_TRUE(room->init());
    room->allocPlayerDataSet()->allocTeamData();
    // Before allocWork there is no room to copy, and createData must still succeed and leave the
    // room's name empty.
    ASSERT_TRUE(rig.storage->createData(room.get()));
    EXPECT_TRUE(rig.storage->getData()->mInGameData.mRoomData.mRoomName.empty()) << "no room was made yet";

    rooms->allocWork();
    MultiDataManager::getRoomDataPtr()->mRoomData.mRoomName = "r7-1";
    MultiDataManager::getRoomDataPtr()->mUserData.mPlayerNr = 3;
    ASSERT_TRUE(rig.storage->createData(room.get()));
    ASSERT_TRUE(rig.storage->saveStorageData());
    // Replaces only the snapshot in memory. It is not saved, so the load further down still finds
    // the room's snapshot.
    ASSERT_TRUE(rig.storage->createData(rig.controller.get()));
    EXPECT_TRUE(rig.storage->getData()->mInGameData.mRoomData.mRoomName.empty()) << "a solo battle keeps none";

    // The game is killed: the room is gone with it.
    rooms->deleteWork();
    rig.storage->unloadData();
    ASSERT_TRUE(rig.storage->loadStorageData());
    EXPECT_EQ(rig.storage->getData()->mInGameData.mRoomData.mRoomName, "r7-1");
    // deleteWork removed the room, so resumeData has to make it again from the snapshot before the
    // names can be compared.
    ASSERT_TRUE(rig.storage->resumeData(room.get()));
    ASSERT_NE(MultiDataManager::getRoomDataPtr(), nullptr);
    EXPECT_EQ(MultiDataManager::getRoomDataPtr()->mRoomData.mRoomName, "r7-1");
    EXPECT_EQ(MultiDataManager::getRoomDataPtr()->mUserData.mPlayerNr, 3);
}

/// What a player sees of a battle at the start of a turn, which a resume must give back.
struct TurnStart {
    int32_t part = 0;
    int32_t playerHp = 0, enemyHp = 0, fever = 0;
    std::vector<float> skillPoints;                  ///< the snapshot keeps them in single precision
    std::vector<std::pair<int32_t, int32_t>> buffs;  ///< skill id and turns elapsed
    std::vector<std::pair<TreasureDropData::Status, TreasureDropData::Kind>> drops;
    int64_t score = 0;

    static TurnStart of(const StageController& stage)
    {
        // Fever is cut to a whole number because the snapshot keeps it so; otherwise 12.9 in the
        // running battle would not equal the resumed 12.
        TurnStart seen{stage.getStagePart(), stage.getPlayerTeam()->hp, stage.getEnemyTeam()->hp,
                       truncateToInt(stage.getFeverPoint())};
        for (const StageUnitData* unit : stage.getPlayerTeam()->units)
            seen.skillPoints.push_back(static_cast<float>(unit->skillPoint));
        for (const auto& buff : stage.getPlayerTeam()->buffs)
            seen.buffs.emplace_back(buff->getSkillBase()->skill_id, buff->elapsedTurns);
        // The three lists of each boss are joined in a fixed order, so equality also covers the
        // order of the drops.
        for (const BossDropData& boss : stage.getDropListManager().getDropList())
            for (const auto* list : {&boss.mDropNormal, &boss.mDropNoise, &boss.mDropSpeed})
                for (const TreasureDropData& drop : *list)
                    seen.drops.emplace_back(drop.mStatus, drop.mDropKind);
        seen.score = stage.getScore();
        return seen;
    }
    // Compares every member, and the floats exactly. Both sides were narrowed to single precision
    // first, as in the snapshot.
    bool operator==(const TurnStart&) const = default;

    friend void PrintTo(const TurnStart& seen, std::ostream* out)
    {
        *out << "part " << seen.part << ", HP " << seen.playerHp << " against " << seen.enemyHp << ", fever "
             << seen.fever << ", score " << seen.score << ", skill points";
        for (const float points : seen.skillPoints)
            *out << " " << points;
        *out << ", buffs";
        for (const auto& [id, turns] : seen.buffs)
            *out << " " << id << "@" << turns;
        *out << ", drops";
        for (const auto& [status, kind] : seen.drops)
            *out << " " << static_cast<int>(status) << "/" << static_cast<int>(kind);
    }
};

TEST(BattleResume, EveryTurnOfABattleCanBeResumedAsItBegan)
{
    constexpr int32_t TWO_BOSS_STAGE = 104;
    StartedBattle battle;
    support::giveSampleTeam(*battle.account.get());  // dancers that the sample knows, who outlive the first turn
    const auto setting = [](bool resume) {
        engine::Ref<StageSettingData> record = StageSettingData::create();
        record->mStageID = TWO_BOSS_STAGE;
        record->mBeginNonce = StartedBattle::NONCE;
        record->mIsResume = resume;
        const std::string drop = R"({"drop_type": 4, "param00": 0, "param01": 100, "is_rare": 0})";
        // Each boss has three lists of drops, here with one, three and one entries, and the
        // response repeats that boss for both of the stage's.
        const std::string boss = "[[" + drop + "], [" + drop + "," + drop + "," + drop + "], [" + drop + "]]";
        record->mBeginResponse = R"({"drop_list": [)" + boss + "," + boss + "]}";
        return record;
    };
    engine::Ref<StageSettingData> first = setting(false);
    ASSERT_TRUE(first->genStageController());
    StageController& stage = *first->mController;
    stage.getEnemyTeam()->hp = stage.getEnemyTeam()->maxHp = 50'000'000;  // outlasts the test
    support::BattleDriver driver(first->mController);

    const SkillDataBase* buffSkill = someBuffSkill(*battle.master);
    ASSERT_NE(buffSkill, nullptr);
    // What the player had as each turn began, seen as the turn's start is announced.
    std::optional<TurnStart> begun;
    // The callback holds begun and first by reference, so both are declared before the
    // subscription and outlive it. begun keeps the first start seen until the loop takes it.
    const engine::Subscription starts = engine::events().subscribe(
        StageEvent::EVENT_NAME,
        [&](engine::CustomEvent& event) {
            const auto& change = *event.get<StageEventData>();
            if (change.kind == StageEventData::Kind::ChangeTurn && change.current == eStageTurn::Player && !begun)
                begun = TurnStart::of(*first->mController);
        },
        0);
    int32_t resumedTurns = 0;
    // Ends after four resumes, after 300 played seconds or when frame returns false; the check
    // after the loop accepts only the first of these.
    while (resumedTurns < 4 && driver.playedSeconds() < 300 && driver.frame()) {
        if (!begun)
            continue;
        // Takes the value and empties begun in one step, so that the next turn's start can be
        // noted.
        const TurnStart expected = *std::exchange(begun, std::nullopt);

        // The game is killed during the turn and started again.
        battle.storage->unloadData();
        ASSERT_TRUE(battle.storage->loadStorageData());
        // A second controller is built beside the running one and judged only by its start, while
        // the first battle is played on.
        engine::Ref<StageSettingData> again = setting(true);
        ASSERT_TRUE(again->genStageController());
        StageController& resumed = *again->mController;
        ASSERT_TRUE(resumed.isResumed());
        EXPECT_EQ(TurnStart::of(resumed), expected) << "turn " << resumedTurns + 1;
        EXPECT_EQ(resumed.getTurnCounts(), battle.storage->getData()->mStage.mTurn);
        ++resumedTurns;

        // The turn goes on: a buff, a treasure shown and one won, for the next turn's snapshot to hold.
        stage.applyBuffToTeam(stage.getUnitData(TeamIndex::Player, 0), buffSkill, 1, true);
        DropListManager& drops = stage.getDropListManager();
        // Even ids are marked as won and odd ones as not, so that the next snapshot can hold both
        // outcomes.
        for (const int32_t id : drops.appairTreasureNoise(2))
            drops.setTreasureNoiseResult(id, id % 2 == 0);
    }
    EXPECT_EQ(resumedTurns, 4) << "the battle was decided after " << driver.playedSeconds() << " s";
}

}  // namespace
