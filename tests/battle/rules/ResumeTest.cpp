#include "RulesRig.h"
#include "StartedBattle.h"

#include "battle/engine/suspend/StageSaveData.h"
#include "data/master/records/SkillRecords.h"
#include "engine/services/Clock.h"
#include "scenes/multi/session/MultiDataManager.h"

#include <gtest/gtest.h>

namespace {

/// The first of the sample's skills that leaves a buff for seconds.
const SkillDataBase* someBuffSkill(const ConstData& master)
{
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
    team.hp = team.maxHp - 123;
    first->getUnitData(TeamIndex::Player, 1)->skillPoint = 3.5;
    first->setFeverPoint(12.9);
    const SkillDataBase* buffSkill = someBuffSkill(*battle.master);
    ASSERT_NE(buffSkill, nullptr);
    const ApplyBuffResult applied =
        first->applyBuffToTeam(first->getUnitData(TeamIndex::Player, 0), buffSkill, 1, true);
    ASSERT_NE(applied.buff, nullptr);
    applied.buff->elapsedSeconds = 2.5f;
    first->getEnemyTeam()->hp -= 400;
    const int32_t enemyHp = first->getEnemyTeam()->hp;
    first->setNextTurn(eStageTurn::Player);
    ASSERT_TRUE(first->_changeTurn());
    EXPECT_EQ(battle.storage->getData()->mStage.mFeverPoint, 12);

    // The game is killed and started again.
    battle.storage->unloadData();
    ASSERT_TRUE(battle.storage->isExistStorageData());
    ASSERT_TRUE(battle.storage->loadStorageData());
    engine::Ref<StageController> resumed = battle.start(eGameMode::Normal, true);
    ASSERT_NE(resumed, nullptr);
    EXPECT_TRUE(resumed->isResumed());
    EXPECT_EQ(resumed->getBeginNonce(), StartedBattle::kNonce);
    EXPECT_EQ(resumed->getPlayerTeam()->hp, team.maxHp - 123);
    EXPECT_EQ(resumed->getEnemyTeam()->hp, enemyHp);
    EXPECT_DOUBLE_EQ(resumed->getUnitData(TeamIndex::Player, 1)->skillPoint, 3.5);
    EXPECT_DOUBLE_EQ(resumed->getFeverPoint(), 12);
    EXPECT_EQ(resumed->getTurnCounts(), battle.storage->getData()->mStage.mTurn);  // as the turn began
    ASSERT_EQ(resumed->getPlayerTeam()->buffs.size(), 1u);
    const StageSkillBuffData& buff = *resumed->getPlayerTeam()->buffs.front();
    EXPECT_EQ(buff.getSkillBase(), buffSkill);
    EXPECT_FLOAT_EQ(buff.elapsedSeconds, 2.5f);
    EXPECT_EQ(buff.getSkillUseUnit(), resumed->getUnitData(TeamIndex::Player, 0));
    EXPECT_EQ(resumed->getUnitData(TeamIndex::Player, 3)->buffs.size(), applied.targets.size() == 4 ? 1u : 0u);
}

TEST(BattleResume, ADamagedSnapshotIsNotOfferedAndTheBattleStartsAfresh)
{
    StartedBattle battle;
    ASSERT_NE(battle.start(), nullptr);
    UserPreferences::getInstance()->setStringForKey("savedata", R"({"SuspendData": {"mStage": {"mNo": 1}}})");
    battle.storage->unloadData();
    EXPECT_FALSE(battle.storage->loadStorageData());
    EXPECT_FALSE(battle.storage->isExistStorageData());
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
    ASSERT_TRUE(rig.storage->createData(room.get()));
    EXPECT_TRUE(rig.storage->getData()->mInGameData.mRoomData.mRoomName.empty()) << "no room was made yet";

    rooms->allocWork();
    MultiDataManager::getRoomDataPtr()->mRoomData.mRoomName = "r7-1";
    MultiDataManager::getRoomDataPtr()->mUserData.mPlayerNr = 3;
    ASSERT_TRUE(rig.storage->createData(room.get()));
    ASSERT_TRUE(rig.storage->saveStorageData());
    ASSERT_TRUE(rig.storage->createData(rig.controller.get()));
    EXPECT_TRUE(rig.storage->getData()->mInGameData.mRoomData.mRoomName.empty()) << "a solo battle keeps none";

    // The game is killed: the room is gone with it.
    rooms->deleteWork();
    rig.storage->unloadData();
    ASSERT_TRUE(rig.storage->loadStorageData());
    EXPECT_EQ(rig.storage->getData()->mInGameData.mRoomData.mRoomName, "r7-1");
    ASSERT_TRUE(rig.storage->resumeData(room.get()));
    ASSERT_NE(MultiDataManager::getRoomDataPtr(), nullptr);
    EXPECT_EQ(MultiDataManager::getRoomDataPtr()->mRoomData.mRoomName, "r7-1");
    EXPECT_EQ(MultiDataManager::getRoomDataPtr()->mUserData.mPlayerNr, 3);
}

}  // namespace
