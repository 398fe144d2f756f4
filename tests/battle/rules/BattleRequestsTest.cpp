/*
 * Fills end-of-stage, play-information and give-up requests from battles and snapshots built in
 * memory, and checks the fields they carry. Each test sets the state first and calls setup or
 * setPlayInfo afterwards, because a request takes what it finds at that moment. The cooperative
 * requests also read the room held by MultiDataManager, so that test fills both the room and the
 * controller.
 */
#include "RulesRig.h"

#include "battle/engine/requests/StageEndRequests.h"
#include "battle/engine/requests/StagePlayRequests.h"
#include "battle/engine/suspend/StageSaveData.h"
#include "session/MultiDataManager.h"

#include <gtest/gtest.h>

namespace {

TEST(BattleRequests, TheEndOfACooperativeStageNamesTheRoomAndItsBestPlayer)
{
    RulesRig rig;
    SingletonSlot<MultiDataManager> rooms;
    // allocWork makes the room that getRoomDataPtr returns, and the next line dereferences that
    // pointer.
    rooms.emplace().allocWork();
    MultiPlay::_MatchingRoom& room = *MultiDataManager::getRoomDataPtr();
    room.mRoomData.mRoomName = "r7-1";
    room.mUserData.mPlayerNr = 2;
    MultiPlay::_PlayerData host;
    host.mPlayerNr = 2;
    MultiPlay::_PlayerData other;
    other.mPlayerNr = 3;
    room.mPlayers = {host, other};
    MultiDataManager::setSessionID("session-3");

    engine::Ref<RoomController> c = engine::make<RoomController>();
    ASSERT_TRUE(c->init());
    StageUserDataSet* me = c->allocPlayerDataSet();
    me->allocTeamData();
    me->playerNr = 2;
    // The contributions decide is_mvp: 100 against the guest's 90 puts player 2 ahead at first.
    me->contributionBase = 100;
    StageUserDataSet* guest = c->allocGuestDataSet(0);
    guest->allocTeamData();
    guest->playerNr = 3;
    guest->contributionBase = 90;

    PostDataKVS_multiEndStage end;
    end.setup(c.get());
    EXPECT_TRUE(end.is_host);
    EXPECT_EQ(end.room_id, "r7-1");
    EXPECT_EQ(end.session_id, "session-3");
    EXPECT_TRUE(end.is_mvp);
    EXPECT_EQ(end.is_single, 0);

    // The rate is a percentage on top of the base, so 90 x 1.2 passes the 100 of player 2.
    guest->contributionRate = 20;  // 108 now
    c->connected = false;
    PostDataKVS_eventAdventMultiEndStage lost;
    lost.setup(c.get());
    EXPECT_FALSE(lost.is_mvp);  // no one is the best of a room that is gone, and the guest led anyway
    EXPECT_EQ(lost.is_single, 1);
    // Connected again, so the false below comes from the guest's lead and not from the lost room.
    c->connected = true;
    PostDataKVS_highlyEffectiveMultiEndStage beaten;
    beaten.setup(c.get());
    EXPECT_FALSE(beaten.is_mvp);

    // Only the local player number changes, and with it both answers: player 3 is not the host but
    // has the higher contribution.
    room.mUserData.mPlayerNr = 3;  // seen from the guest's side
    PostDataKVS_multiEndStage guests;
    guests.setup(c.get());
    EXPECT_FALSE(guests.is_host);
    EXPECT_TRUE(guests.is_mvp);
}

TEST(BattleRequests, TheEndOfAStageCopiesTheBattlesTallies)
{
    RulesRig rig;
    rig.setPlayers({{.attack = 10}}, 1000);
    StageController& c = *rig.controller;
    // 641 of 1000 HP is 64.1 percent, which the request reports as the whole number 64.
    c.getPlayerTeam()->hp = 641;
    c.getCurrentTurnCountRef() = 4;
    SkillDataBase skill;
    skill.skill_id = 12;
    c.addRecord_Skill(&skill);
    c.addRecord_NoiseTouch(2, 30);
    c.addRecord_Fever(1);

    PostDataKVS_endStage end;
    end.setup(&c);
    EXPECT_EQ(end.m_stage_id, c.getStageID());
    EXPECT_EQ(end.result, 0);
    EXPECT_EQ(end.turn, std::vector<int32_t>{4});
    EXPECT_EQ(end.fever_num, 1);
    EXPECT_EQ(end.score, 0);  // an ordinary stage is not scored
    EXPECT_EQ(end.skill, (std::map<int32_t, int32_t>{{12, 1}}));
    EXPECT_EQ(end.fun_gage, 64);
    EXPECT_EQ(end.noise_num, 2);
    EXPECT_EQ(end.noise_damage, 30);

    PostDataKVS_battleEndStage ranked;
    ranked.setup(&c);
    EXPECT_EQ(ranked.result, 0);  // lost in the first part
}

TEST(BattleRequests, PlayInformationListsTheFourSlotsAndTheOpponents)
{
    RulesRig rig;
    StageUnitData* leader = rig.setPlayers({{.attack = 10}}).front();
    AccessoryData ring;
    ring.m_accessory_id = 31;
    ring.user_accessory_id = 900;
    ring.accessory_level = 3;
    leader->accessories = {&ring};

    PostDataKVS_saveTurnInfo save;
    save.setPlayInfo(rig.controller.get());
    // The request is compared as text, so key order, spacing and the zeros of the empty accessory
    // places all count. The upper-case ID marks the one value that differs between the two checks.
    const std::string unit = R"({"m_unit_id":1,"unit_level":0,"hp_bonus":0,"power_bonus":0,"heal_bonus":0,)"
                             R"("luck_bonus":0,"phase":0,"leader_skill_level":1,"skill_level":1,)"
                             R"("m_accessory_id01":ID,"accessory_level01":3,"m_accessory_id02":0,)"
                             R"("accessory_level02":0,"m_accessory_id03":0,"accessory_level03":0,"m_accessory_id04":0,)"
                             R"("accessory_level04":0,"m_accessory_id05":0,"accessory_level05":0})";
    const auto expected = [&unit](const std::string& id) {
        std::string text = unit;
        return "[[" + text.replace(text.find("ID"), 2, id) + ",{},{},{}],[]]";
    };
    EXPECT_EQ(save.play_info, expected("31"));

    leader->helper.auid = 5;  // a borrowed unit names its accessories by the owner's ids
    save.setPlayInfo(rig.controller.get());
    EXPECT_EQ(save.play_info, expected("900"));
}

TEST(BattleRequests, AnAbandonedSnapshotIsGivenUpByItsStageAndTeam)
{
    StageSaveData saved;
    saved.mStage.mNo = 204;
    saved.mEventID = 9;
    std::unique_ptr<PostDataKVS_stageGiveUp> giveUp =
        PostDataKVS_stageGiveUp::createPostDataKVS(eGameMode::Advent, eGameConnectType::Single);
    giveUp->setup(&saved);
    // The factory returns the base type. The cast proves that the Advent mode chose the matching
    // class and gives access to its fields, while giveUp keeps the ownership.
    auto* advent = dynamic_cast<PostDataKVS_adventGiveUp*>(giveUp.get());
    ASSERT_NE(advent, nullptr);
    EXPECT_EQ(advent->m_stage_id, 204);
    EXPECT_EQ(advent->event_id, 9);
    // No team number has been set in the snapshot yet, and the request then names team 1.
    EXPECT_EQ(advent->team_no, 1);

    saved.mUserDataSet[0].mTeamNo = 3;
    advent->setup(&saved);
    EXPECT_EQ(advent->team_no, 3);
}

}  // namespace
