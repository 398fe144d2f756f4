#include "StageSceneRig.h"

#include "base/app/SingletonSlot.h"
#include "base/sound/SoundUtils.h"
#include "battle/engine/records/ActionQueueData.h"
#include "battle/engine/records/StageUserDataSet.h"
#include "data/master/ConstData.h"
#include "data/master/records/SkillRecords.h"
#include "rooms/Room.h"
#include "rooms/Value.h"
#include "screens/battle/host/StageLayer_GameMulti.h"
#include "session/NetworkLogic.h"
#include "session/PhotonProtocol.h"

#include <limits>

using engine::Ref;

namespace {

using Block = StageLayer_GameMulti::MVPDirectionWork::Block;

/// A co-op battle's layer that notes the hits that it sends to the room and the dancers whose skills it runs.
class NotingCoopLayer : public StageLayer_GameMulti {
public:
    void _sendEnemyHPEvent(int32_t delta, eColorIndex color, bool force) override
    {
        sent.push_back(delta);
        StageLayer_GameMulti::_sendEnemyHPEvent(delta, color, force);
    }
    void _onSkillActionSub(const SkillDataBase* skill, int32_t level, StageUnitData* unit) override
    {
        ran.push_back(unit);
        StageLayer_GameMulti::_onSkillActionSub(skill, level, unit);
    }
    size_t queued() const { return _skillQueue.size(); }
    void addLauncher(StageUnitData* unit)
    {
        LauncherParam launcher;
        launcher.index = static_cast<int32_t>(_launchers.size());
        launcher.unit = unit;
        _launchers.push_back(launcher);
    }
    using StageLayer_Game::_settleAction;

    std::vector<int32_t> sent;
    std::vector<const StageUnitData*> ran;
};

/// A co-op battle's layer over the sample stage, with no room around it.
class CoopLayer : public StageSceneRig {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(start(eGameMode::Normal, engine::create<NotingCoopLayer>()));
        coop = dynamic_cast<NotingCoopLayer*>(layer);
        guest = controller->allocGuestDataSet(0);
        guest->playerNr = GUEST_NR;
        guest->roomIndex = 1;
    }

    void hear(int32_t sender, uint8_t code, const rooms::Table& content)
    {
        const PhotonCustomEventData event{sender, code, &content};
        coop->onRoomEvent(event);
    }

    static rooms::Table enemyHp(int32_t delta, int32_t part)
    {
        return {{rooms::Value::byte(1), delta},
                {rooms::Value::byte(2), rooms::Value::byte(1)},
                {rooms::Value::byte(3), rooms::Value::byte(static_cast<uint8_t>(part))}};
    }

    static constexpr int32_t GUEST_NR = 2;
    NotingCoopLayer* coop = nullptr;
    StageUserDataSet* guest = nullptr;
};

TEST_F(CoopLayer, OutsideARoomItIsThePlainBattle)
{
    EXPECT_EQ(layer->getRootNode()->tryFind("StampLayer"), nullptr);
    EXPECT_EQ(coop->_getStampRootNode(GUEST_NR), nullptr);
    EXPECT_EQ(coop->_createNode_MVP(), nullptr) << "nobody to rank";
    EXPECT_TRUE(coop->getMVPWorks().empty());
}

TEST_F(CoopLayer, AnotherPlayersHitsCountTowardItsContributionInAnyPartButHealsDoNot)
{
    const int32_t part = controller->getStagePart();
    hear(GUEST_NR, PHOTON_EVENT_CODE_ENEMY_HP, enemyHp(500, part));
    EXPECT_EQ(guest->contributionBase, 0) << "a heal of the boss";
    hear(GUEST_NR, PHOTON_EVENT_CODE_ENEMY_HP, enemyHp(-300, part));
    hear(GUEST_NR, PHOTON_EVENT_CODE_ENEMY_HP, enemyHp(-200, part + 5));
    EXPECT_EQ(guest->contributionBase, 500) << "a hit of another part counts too";
    hear(9, PHOTON_EVENT_CODE_ENEMY_HP, enemyHp(-1000, part));
    EXPECT_EQ(guest->contributionBase, 500) << "a player without a team changes nothing";

    hear(GUEST_NR, PHOTON_EVENT_CODE_END_STAGE, {});
    EXPECT_TRUE(guest->hasFinished);
    ASSERT_GT(controller->getEnemyTeam()->hp, 0);
    hear(GUEST_NR, PHOTON_EVENT_CODE_ENEMY_BREAK,
         {{rooms::Value::byte(1), rooms::Value::byte(static_cast<uint8_t>(part + 1))},
          {rooms::Value::byte(2), 4000},
          {rooms::Value::byte(3), 20}});
    EXPECT_GT(controller->getEnemyTeam()->hp, 0) << "another part's boss";
    EXPECT_EQ(guest->getContribution(), 4800);
    hear(GUEST_NR, PHOTON_EVENT_CODE_ENEMY_BREAK,
         {{rooms::Value::byte(1), rooms::Value::byte(static_cast<uint8_t>(part))},
          {rooms::Value::byte(2), 4100},
          {rooms::Value::byte(3), 0}});
    EXPECT_EQ(controller->getEnemyTeam()->hp, 0) << "the boss that the other player beat";
    EXPECT_EQ(guest->getContribution(), 4100);
}

// The local player's hits count as they go out, so that what its boss's fall tells the room holds every hit that the
// room has heard of before, even those whose echo has not come back: the echo adds nothing more.
TEST_F(CoopLayer, OwnHitsCountAsTheyGoOutAndTheirEchoAddsNothing)
{
    SingletonSlot<NetworkLogic> session;
    session.emplace(nullptr);
    StageUserDataSet* own = controller->getUserDataSet(TeamIndex::Player);
    ASSERT_NE(own, nullptr);
    const int32_t part = controller->getStagePart();
    const auto color = static_cast<eColorIndex>(1);
    coop->_sendEnemyHPEvent(-300, color, true);
    coop->_sendEnemyHPEvent(-200, color, true);
    coop->_sendEnemyHPEvent(150, color, true);
    EXPECT_EQ(own->contributionBase, 500) << "two hits and a heal of the boss";
    for (const int32_t echo : {-300, -200, 150})
        hear(own->playerNr, PHOTON_EVENT_CODE_ENEMY_HP, enemyHp(echo, part));
    EXPECT_EQ(own->contributionBase, 500);

    hear(GUEST_NR, PHOTON_EVENT_CODE_ENEMY_HP, enemyHp(-400, part));
    EXPECT_EQ(guest->contributionBase, 400) << "another player's hits still count when they come";
    EXPECT_EQ(own->contributionBase, 500);
}

TEST_F(CoopLayer, APeersFiguresStayWithinWhatTheBattleCounts)
{
    constexpr int32_t MOST = std::numeric_limits<int32_t>::max();
    const int32_t part = controller->getStagePart();
    // The lowest change of all has no opposite among the figures: the hit counts as the largest damage.
    hear(GUEST_NR, PHOTON_EVENT_CODE_ENEMY_HP, enemyHp(std::numeric_limits<int32_t>::min(), part));
    EXPECT_EQ(guest->contributionBase, MOST);
    hear(GUEST_NR, PHOTON_EVENT_CODE_ENEMY_HP, enemyHp(-7, part));
    EXPECT_EQ(guest->contributionBase, MOST) << "the sum stops at the most";
    EXPECT_GT(controller->getEnemyTeam()->hp, 0) << "a hit heals nothing";

    const auto enemyBreak = [&](int32_t base, int32_t rate) {
        hear(GUEST_NR, PHOTON_EVENT_CODE_ENEMY_BREAK,
             {{rooms::Value::byte(1), rooms::Value::byte(static_cast<uint8_t>(part + 1))},
              {rooms::Value::byte(2), base},
              {rooms::Value::byte(3), rate}});
    };
    enemyBreak(3000, 50);
    EXPECT_EQ(guest->getContribution(), 4500);
    enemyBreak(-1, std::numeric_limits<int32_t>::min());
    EXPECT_EQ(guest->getContribution(), 4500) << "no sum of hits or skills is below 0";
    enemyBreak(MOST, MOST);
    EXPECT_EQ(guest->getContribution(), MOST);

    SingletonSlot<NetworkLogic> session;
    session.emplace(nullptr);
    ASSERT_NE(session.get()->getLocalPlayerNr(), GUEST_NR);
    StageTeamData* team = guest->allocTeamData();
    team->maxHp = 1200;
    const struct {
        int32_t sent, hp;
    } cases[] = {{800, 800}, {MOST, 1200}, {std::numeric_limits<int32_t>::min(), 0}, {-5, 0}};
    for (const auto& c : cases) {
        hear(GUEST_NR, PHOTON_EVENT_CODE_PLAYER_PROPERTIES, {{"H", c.sent}});
        EXPECT_EQ(team->hp, c.hp) << c.sent;
    }
}

// The others' hits wait on the boss as pending damage, which may add up beyond any one figure: the boss is then as good
// as down.
TEST_F(CoopLayer, PendingDamageBeyondTheFiguresStillCountsTheBossAsAllButDown)
{
    SoundUtils::changeStageBgmBlock(SoundBlock::PRBreak);
    for (int32_t n = 0; n < 10 * 60 && controller->getSoundBlockIndex() != SoundBlock::PRBreak; ++n)
        frame();
    ASSERT_EQ(controller->getSoundBlockIndex(), SoundBlock::PRBreak);
    ASSERT_GT(controller->getEnemyTeam()->hp, 0);
    controller->getEnemyTeam()->pendingDamage = 3.0 * std::numeric_limits<int32_t>::max();
    engine::Ref<StageLayer_Game::ProductQueueData> turn = engine::make<StageLayer_Game::ProductQueueData>();
    turn->value = 1000;
    layer->onProductORVBattleTurn(turn.get());
    EXPECT_EQ(turn->step, 1);
    EXPECT_EQ(controller->getCurrentBGMLevel(), 4);
}

TEST_F(CoopLayer, TheRankingPutsTheMostFirstAndOfTwoAlikeTheOneWhoCameFirst)
{
    StageUserDataSet* own = controller->getUserDataSet(TeamIndex::Player);
    own->roomIndex = 1;
    own->contributionBase = 500;
    guest->roomIndex = 0;
    guest->contributionBase = 500;
    StageUserDataSet* third = controller->allocGuestDataSet(1);
    third->roomIndex = 2;
    third->contributionBase = 400;
    third->contributionRate = 100;  // 800 in all

    coop->pushMVPWork();
    const StageLayer_GameMulti::MVPDirectionWork* latest = nullptr;
    const StageLayer_GameMulti::MVPDirectionWork* previous = nullptr;
    coop->getMVPWork(&latest, &previous);
    ASSERT_NE(latest, nullptr);
    EXPECT_EQ(previous, nullptr);
    const auto ranks = [&] {
        std::vector<int32_t> list;
        for (const Block& block : latest->blocks)
            list.push_back(block.rank);
        return list;
    };
    EXPECT_EQ(ranks(), (std::vector<int32_t>{3, 2, 1, 0})) << "the fourth place is empty";
    EXPECT_EQ(latest->blocks[2].contribution, 800);

    own->contributionBase = 2000;
    coop->pushMVPWork();
    coop->getMVPWork(&latest, &previous);
    EXPECT_EQ(previous, coop->getMVPWorks().front().get());
    EXPECT_EQ(ranks(), (std::vector<int32_t>{1, 3, 2, 0}));
}

// Skills of the sample's master data.
constexpr int32_t OPENING_BEAT = 1;    // strikes the boss
constexpr int32_t EVENING_BREEZE = 2;  // heals the team; every player's skill cools for 5 s
constexpr int32_t BLAZING_SOLO = 3;    // a firework

/// A battle under way, with a dancer of the local player's and one of the other player's.
class CoopSkills : public CoopLayer {
protected:
    void SetUp() override
    {
        CoopLayer::SetUp();
        ASSERT_TRUE(frameUntil(StageProgress::Playing));
        ASSERT_TRUE(stepUntil([&] { return layer->isDirectionQueueEmpty(); }));
        own.teamIndex = TeamIndex::Player;
        own.attribute = 1;
        own.attack = 100;  // a strike leaves the first stage's boss standing
        controller->getPlayerTeam()->units.push_back(&own);
        guest->teamIndex = TeamIndex::FirstGuest;
        StageTeamData* team = guest->allocTeamData();
        partner = guest->allocStageUnitData(0);
        partner->teamIndex = TeamIndex::FirstGuest;
        partner->bonus.attack = 100;
        team->units.push_back(partner);
    }

    void TearDown() override { controller->getPlayerTeam()->units.clear(); }

    static const SkillDataBase* skill(int32_t id) { return ConstData::getInstance()->getSkillBase(id); }

    StageBossUnitData own;
    StageUnitData* partner = nullptr;
};

// The partner's own game strikes the boss and sends the hit, which lands here as the partner's: played here, the
// skill shows itself but strikes nothing, and sends nothing under the local player's name.
TEST_F(CoopSkills, APartnersStrikePlayedHereLandsNoHitOfItsOwn)
{
    const StageTeamData& boss = *controller->getEnemyTeam();
    const int32_t hp = boss.hp;
    partner->skill = skill(OPENING_BEAT);
    coop->pushSkillQueue_UseOtherPlayer(GUEST_NR, 0, 1);
    frame();
    EXPECT_EQ(coop->ran, (std::vector<const StageUnitData*>{partner}));
    stepSeconds(2);
    EXPECT_EQ(boss.hp, hp);
    EXPECT_EQ(boss.pendingDamage, 0);
    EXPECT_TRUE(coop->sent.empty());

    // The local dancer's own strike lands and goes to the room, once.
    layer->_onSkillActionSub(skill(OPENING_BEAT), 1, &own);
    stepSeconds(2);
    ASSERT_LT(boss.hp, hp);
    EXPECT_EQ(coop->sent, (std::vector<int32_t>{boss.hp - hp}));
}

// A partner's firework bursts this board's targets too, but the blows that they make are the partner's.
TEST_F(CoopSkills, APartnersFireworkGivesTheLocalDancersNoAttack)
{
    coop->addLauncher(&own);
    for (StageUnitData* user : {partner, static_cast<StageUnitData*>(&own)}) {
        own.pendingAttack = {};
        Ref<ActionQueueData> bomb = engine::make<ActionQueueData>();
        bomb->unit = user;
        bomb->skill = skill(BLAZING_SOLO);
        bomb->inspirationBursts[static_cast<size_t>(own.attribute)] = 6;
        coop->_settleAction(*bomb);
        EXPECT_EQ(own.pendingAttack.damage > 0, user == &own) << "fired by team " << user->teamIndex;
    }
}

// However many uses a peer sends, a partner's dancer waits in the queue once, and its skill runs no more often than its
// cool time lets it in the partner's own game.
TEST_F(CoopSkills, AFloodOfAPartnersSkillsCostsOneEntryAndRunsAtTheCoolTimesPace)
{
    partner->skill = skill(EVENING_BREEZE);
    ASSERT_DOUBLE_EQ(partner->skill->getCoolTime(1), 5.0);
    constexpr int32_t EVENTS_A_FRAME = 100;
    for (int32_t n = 0; n < 330; ++n) {  // 5.5 s
        for (int32_t event = 0; event < EVENTS_A_FRAME; ++event)
            coop->pushSkillQueue_UseOtherPlayer(GUEST_NR, 0, 1);
        ASSERT_LE(coop->queued(), 1u) << "frame " << n;
        frame();
    }
    EXPECT_EQ(coop->ran.size(), 2u) << "at once, and again 5 s later";
}

TEST(CoopKick, OnlyTheRoomsMasterSendsAPlayerAway)
{
    rooms::Room room;
    room.masterNumber = 1;
    const rooms::Table kickTwo{{"K", 2}};
    struct Case {
        int32_t sender;
        int32_t local;
        bool leaves;
    };
    for (const Case& c : {Case{1, 2, true}, {3, 2, false}, {2, 2, false}, {1, 3, false}}) {
        EXPECT_EQ(StageLayer_GameMulti::isKickForLocalPlayer(room, c.sender, kickTwo, c.local), c.leaves)
            << "from " << c.sender << " at " << c.local;
    }
    EXPECT_FALSE(StageLayer_GameMulti::isKickForLocalPlayer(room, 1, {}, 0)) << "a kick that names nobody";
}

}  // namespace
