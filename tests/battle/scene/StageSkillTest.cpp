/*
 * Drives the skill side of a running battle: buffs that end by seconds, by turns or by damage
 * absorbed, the queue and the chains of skills, and what skills do to the board, the hit points
 * and the icons. The fixture starts the battle on a layer that records, waits until play has begun
 * and the opening directions are over, and puts two units on the player's team. The tests then
 * call the layer's own steps directly, with time and turns of their choosing, and read the
 * recorder and the team's state; a few also let real frames run. A buff sits in the lists of the
 * team and of its units at once, which is why setup and expiry have to treat both.
 */
#include "StageSceneRig.h"

#include "battle/engine/records/ActionQueueData.h"
#include "battle/engine/records/StageTeamData.h"
#include "data/master/ConstData.h"
#include "data/master/records/SkillRecords.h"
#include "screens/battle/board/BomberNode.h"
#include "screens/battle/board/BuffIcon.h"
#include "screens/battle/board/InspirationNode.h"
#include "screens/battle/board/StageBoard.h"
#include "screens/battle/hud/HPGaugeNodeAccessor.h"

#include <stdexcept>
#include <tuple>

using engine::Ref;
using engine::Vec2;

namespace {

/// A battle layer that notes the skills that it runs and the ticks of damage over time that its buffs deal.
class SkillLayer : public StageLayer_Game {
public:
    static SkillLayer* create() { return engine::create<SkillLayer>(); }

    // Notes the skill before handing it on, so the record shows the order of a chain even for
    // skills with no visible result.
    void _onSkillActionSub(const SkillDataBase* skill, int32_t level, StageUnitData* unit) override
    {
        ran.push_back(skill);
        // A chain without an end would hang the test run. The check follows the push, so the 101st
        // skill throws; the count runs over the layer's life unless a test clears it.
        if (ran.size() > MOST_RUN)
            throw std::runtime_error("the chain of extra skills runs on");
        StageLayer_Game::_onSkillActionSub(skill, level, unit);
    }
    // Replaces the base handler without calling it: ticks are noted, not dealt. Calls with zero
    // ticks are left out, so an empty list means that no whole second was crossed.
    void onSkillAction_durationTiming(StageSkillBuffData* buff, int32_t ticks, int32_t teamIndex) override
    {
        if (ticks > 0)
            ticks_.emplace_back(buff, ticks, teamIndex);
    }
    size_t queued() const { return _skillQueue.size(); }

    static constexpr size_t MOST_RUN = 100;  // far beyond any chain of the master data
    std::vector<const SkillDataBase*> ran;
    // Each entry is the buff, the whole seconds crossed in that one update, and the team index.
    // The buff pointer is bare and keeps nothing alive.
    std::vector<std::tuple<StageSkillBuffData*, int32_t, int32_t>> ticks_;
};

// Skills of the sample's master data.
constexpr int32_t OPENING_BEAT = 1;    // strikes the boss
constexpr int32_t EVENING_BREEZE = 2;  // heals the team
constexpr int32_t BLAZING_SOLO = 3;    // a bomb
constexpr int32_t RALLY = 7;           // attack up, for turns
constexpr int32_t RECOLOUR = 9;        // acts on the board
constexpr int32_t SMOULDER = 15;       // damage over time, for seconds
constexpr int32_t BARRIER = 16;        // absorbs 900 at its first level
constexpr int32_t BOSS_LULL = 19;      // attack down, for turns
// Gives the chain tests a real record whose cool time is below a second.
constexpr int32_t BOSS_RACKET = 101;
constexpr int32_t BOSS_LIGHTS_OUT = 107;

}  // namespace

class StageSkillTest : public StageSceneRig {
protected:
    void SetUp() override
    {
        skills = SkillLayer::create();
        // The recording layer is handed in as the one to build on, so calls on layer end up in the
        // overrides of skills.
        ASSERT_TRUE(start(eGameMode::Normal, skills));
        ASSERT_TRUE(frameUntil(StageProgress::Playing));
        ASSERT_TRUE(stepUntil([&] { return layer->isDirectionQueueEmpty(); }));
        team = controller->getPlayerTeam();
        ASSERT_NE(team, nullptr);
        // The blank account brings nobody: two dancers of two colours join, the first with a skill.
        for (auto [unit, position, color] : {std::tuple{&leader, 0, 1}, {&second, 1, 2}}) {
            unit->teamIndex = TeamIndex::Player;
            unit->position = position;
            unit->attribute = color;
            team->units.push_back(unit);
        }
        // Only the leader gets a skill; the queue test pushes and reserves it.
        leader.skill = ConstData::getInstance()->getSkillBase(1);
        // The tests count the buffs themselves.
        team->removeBuffAll();
        controller->getEnemyTeam()->removeBuffAll();
    }

    // The two units are members of this class and are destroyed before the rig's controller, so
    // the team must stop pointing at them here.
    void TearDown() override
    {
        // A failed assertion in SetUp returns before team is set, and TearDown still runs.
        if (team) {
            team->removeBuffAll();
            team->units.clear();
        }
    }

    /// A buff of a skill of the master data on the player's team and its leader, lasting as long as asked.
    StageSkillBuffData* addBuff(int32_t skillId, double duration = -1, StageTeamData* on = nullptr)
    {
        // Null stands for the player's team.
        on = on ? on : team;
        const SkillDataBase* skill = ConstData::getInstance()->getSkillBase(skillId);
        EXPECT_NE(skill, nullptr);
        auto* use = engine::make<StageSkillData>();
        // The user of the skill is the first unit of the team that gets the buff; a team without
        // units borrows the leader, so init gets a unit either way.
        use->init(on->units.empty() ? &leader : on->units.front(), skill, 1, false);
        // A negative duration keeps what init has set; zero or more replaces it.
        if (duration >= 0)
            use->setDuration(duration);
        // One buff object is shared by the team's list and each unit's. Time and turns therefore
        // advance once for all holders, and expiry has to take it out of every list.
        StageSkillBuffData* buff = StageSkillBuffData::create(use, false);
        on->buffs.emplace_back(buff);
        for (StageUnitData* unit : on->units)
            unit->buffs.emplace_back(buff);
        // The lists own the buff, not the caller. A test that reads it after it may have ended
        // needs a Ref of its own.
        return buff;
    }

    // Looks for this very buff, not for one of the same skill. The pointer is compared and never
    // followed, so it may name a buff that is already gone.
    bool onTeam(const StageSkillBuffData* buff) const
    {
        return std::ranges::any_of(team->buffs, [buff](const Ref<StageSkillBuffData>& own) { return own == buff; });
    }

    SkillLayer* skills = nullptr;
    StageTeamData* team = nullptr;
    StageBossUnitData leader, second;
};

// The ticks expected are the whole seconds newly passed: 0.4 s gives none, 0.4 + 1.7 = 2.1 gives
// two in a single call, and 2.1 + 0.9 = 3.0 gives one more. The result of the update is true when
// a buff ended in it.
TEST_F(StageSkillTest, ATimeBuffTicksForEachWholeSecondAndEndsOnItsLast)
{
    StageSkillBuffData* buff = addBuff(SMOULDER, 3);
    // Expiry drops the references of the team and the units; this one keeps the buff alive for the
    // check of its elapsed seconds.
    Ref<StageSkillBuffData> held = buff;
    // Cleared so that the flag found later was raised by the expiry and not by the setup.
    team->buffsChanged = false;

    EXPECT_FALSE(layer->_updateSkillDuration(0.4f, TeamIndex::Player));
    EXPECT_TRUE(skills->ticks_.empty());
    // One long frame crosses the first and the second second at once.
    EXPECT_FALSE(layer->_updateSkillDuration(1.7f, TeamIndex::Player));
    ASSERT_EQ(skills->ticks_.size(), 1u);
    EXPECT_EQ(std::get<1>(skills->ticks_[0]), 2);
    EXPECT_EQ(std::get<2>(skills->ticks_[0]), TeamIndex::Player);
    EXPECT_TRUE(onTeam(buff));

    // 2.1 + 0.9 lands on the end: the third second still ticks, and the buff goes from the team and its units.
    EXPECT_TRUE(layer->_updateSkillDuration(0.9f, TeamIndex::Player));
    ASSERT_EQ(skills->ticks_.size(), 2u);
    EXPECT_EQ(std::get<1>(skills->ticks_[1]), 1);
    // The three steps are summed in floating point and may miss 3 by a rounding error, so the
    // comparison allows for it.
    EXPECT_FLOAT_EQ(held->elapsedSeconds, 3.f);
    EXPECT_FALSE(onTeam(buff));
    EXPECT_TRUE(team->buffsChanged);
    for (const StageUnitData* unit : team->units) {
        EXPECT_TRUE(unit->buffsChanged);
        EXPECT_TRUE(unit->buffs.empty());
    }
}

// Counting a turn and removing a buff are two steps: updateSkillTurn advances elapsedTurns, and
// the next _updateSkillDuration of that team sweeps out what is over. After the first count rally
// stands at 1 of 2 and lull at 1 of 1, so only the enemy's sweep returns true.
TEST_F(StageSkillTest, TurnBuffsEndWhenTheirTurnsAreCountedAndBarriersWhenUsedUp)
{
    StageSkillBuffData* rally = addBuff(RALLY, 2);
    StageSkillBuffData* barrier = addBuff(BARRIER, 5);
    StageSkillBuffData* lull = addBuff(BOSS_LULL, 1, controller->getEnemyTeam());
    // Keeps lull readable after its last turn is counted, whichever of the two steps lets go of
    // it.
    Ref<StageSkillBuffData> heldLull = lull;

    layer->updateSkillTurn(0);
    EXPECT_EQ(rally->elapsedTurns, 1);
    EXPECT_EQ(lull->elapsedTurns, 1);
    EXPECT_FALSE(layer->_updateSkillDuration(0.1f, TeamIndex::Player));
    EXPECT_TRUE(layer->_updateSkillDuration(0.1f, TeamIndex::Enemy));
    EXPECT_TRUE(controller->getEnemyTeam()->buffs.empty());

    layer->updateSkillTurn(0);
    // One point short of the 900 that the barrier absorbs, so the true below comes from rally, now
    // at 2 of 2 turns.
    barrier->barrierUsed = 899;
    EXPECT_TRUE(layer->_updateSkillDuration(0.1f, TeamIndex::Player));
    EXPECT_FALSE(onTeam(rally));
    EXPECT_TRUE(onTeam(barrier));

    // Past the 900, the barrier goes although its duration of 5 is far from over.
    barrier->barrierUsed = 950;
    EXPECT_TRUE(layer->_updateSkillDuration(0.1f, TeamIndex::Player));
    EXPECT_TRUE(team->buffs.empty());
    EXPECT_TRUE(skills->ticks_.empty());
}

// Damage over time is dealt by the second only: a poison that lasts turns never ticks, however long it lasts.
TEST_F(StageSkillTest, APoisonThatLastsTurnsDealsNoTicks)
{
    // A copy, so that changing a field leaves the shared master data as it is.
    SkillDataBase poison = *ConstData::getInstance()->getSkillBase(SMOULDER);
    // Makes the duration count in turns, so updateSkillTurn is what ends the buff below.
    poison.ef_durability_bit = 2;
    auto* use = engine::make<StageSkillData>();
    use->init(&leader, &poison, 1, false);
    use->setDuration(2);
    StageSkillBuffData* buff = StageSkillBuffData::create(use, false);
    // addBuff takes its skill from the master data by id, so this altered one is put on the team
    // by hand.
    team->buffs.emplace_back(buff);
    const int32_t hp = team->hp;

    // The sweep comes before the count in each pass, so it sees 0 and then 1 of 2 turns used and
    // returns false; the sweep after the loop sees 2. By then 4.5 s have passed, well over 2 if
    // the duration were in seconds.
    for (int32_t turn = 0; turn < 2; ++turn) {
        EXPECT_FALSE(layer->_updateSkillDuration(1.5f, TeamIndex::Player));
        layer->updateSkillTurn(0);
    }
    EXPECT_TRUE(layer->_updateSkillDuration(1.5f, TeamIndex::Player));
    EXPECT_TRUE(skills->ticks_.empty());
    EXPECT_EQ(team->pendingDamage, 0);
    EXPECT_EQ(team->hp, hp);
}

// A push without a unit or without a skill is refused and leaves the queue empty. A use by the
// player also reserves the skill, so dropping the use must lift the reservation too, or the unit
// would stay barred.
TEST_F(StageSkillTest, UsesQueuedWhileTheTeamIsDownAreDroppedAndTheirReservationsCancelled)
{
    StageUnitData* unit = &leader;
    EXPECT_FALSE(layer->pushSkillQueue(nullptr, unit->getSkillBase(), 1));
    EXPECT_FALSE(layer->pushSkillQueue(unit, nullptr, 1));
    EXPECT_EQ(skills->queued(), 0u);

    ASSERT_TRUE(layer->pushSkillQueue_UsePlayer(unit));
    EXPECT_TRUE(unit->isSkillReserved());
    // With no hit points left, updateSkillQueue discards what waits instead of running it.
    team->hp = 0;
    layer->updateSkillQueue();
    EXPECT_EQ(skills->queued(), 0u);
    EXPECT_FALSE(unit->isSkillReserved());
    EXPECT_TRUE(skills->ran.empty());
}

TEST_F(StageSkillTest, ASkillCoolsForAtLeastASecondAndRunsItsWholeChainOfExtraSkills)
{
    // The bosses' skills have no cool time of their own.
    SkillDataBase first = *ConstData::getInstance()->getSkillBase(BOSS_RACKET), second, third;
    // The links are set on local records; first is a copy, so the master data keeps its own chain.
    first.exSkillBase = &second;
    second.exSkillBase = &third;
    StageUnitData* unit = &leader;
    ASSERT_TRUE(unit->setSkillReservation());

    // Guards the premise: if the record had a cool time of a second or more, the 1.0 expected
    // below would not show the lower bound.
    ASSERT_LT(first.getCoolTime(1), 1.0);
    layer->_onSkillAction(&first, 1, unit);
    EXPECT_FALSE(unit->isSkillReserved());
    EXPECT_DOUBLE_EQ(unit->coolTime, 1.0);
    EXPECT_DOUBLE_EQ(unit->coolTimeTotal, 1.0);
    EXPECT_EQ(skills->ran, (std::vector<const SkillDataBase*>{&first, &second, &third}));
}

// The master data comes from the server; a chain that loops back ends before a skill runs twice.
TEST_F(StageSkillTest, AChainOfExtraSkillsThatComesBackToASkillItRanEndsThere)
{
    SkillDataBase first = *ConstData::getInstance()->getSkillBase(BOSS_RACKET), second, third;
    first.exSkillBase = &second;
    second.exSkillBase = &third;
    // The loop closes on second, not on first. A check against the start of the chain alone would
    // miss it, and the recorder would throw.
    third.exSkillBase = &second;
    layer->_onSkillAction(&first, 1, &leader);
    EXPECT_EQ(skills->ran, (std::vector<const SkillDataBase*>{&first, &second, &third}));

    skills->ran.clear();
    // The shortest loop, a skill that names itself, still runs once.
    first.exSkillBase = &first;
    layer->_onSkillAction(&first, 1, &leader);
    EXPECT_EQ(skills->ran, (std::vector<const SkillDataBase*>{&first}));
}

// Field icon n stands in column n % 4 and row n / 4, so the fifth, n = 4, is at (0, -52). The
// team's fifth goes on to the right, at 4 * 52 = 208.
TEST_F(StageSkillTest, FieldIconsWrapAfterFourAndTeamIconsStayInOneRow)
{
    // The two kinds alternate, so each row has to pick its own buffs out of the mixture. Five
    // buffs of one skill still get five icons.
    for (int32_t n = 0; n < 5; ++n) {
        addBuff(RECOLOUR, 60);
        addBuff(RALLY, 60);
    }
    // addBuff writes to the lists itself and raises no flag, so the test raises it before asking
    // for the icons.
    team->buffsChanged = true;
    layer->updateBuffIcon();

    const auto iconsUnder = [&](const char* path) {
        std::vector<Vec2> places;
        const engine::Node* root = layer->getRootNode()->find(path);
        // A path that is not found yields an empty list, so the comparison fails with a message
        // instead of a crash. Children that are not icons are passed over.
        for (const engine::Node* child : root ? root->getChildren() : std::vector<engine::Node*>{})
            if (dynamic_cast<const BuffIcon*>(child))
                places.push_back(child->getPosition());
        return places;
    };
    // The layout spaces field icons by (52, -52) and the player's by (52, 0).
    EXPECT_EQ(iconsUnder("//field_root/01"), (std::vector<Vec2>{{0, 0}, {52, 0}, {104, 0}, {156, 0}, {0, -52}}));
    EXPECT_EQ(iconsUnder("//player_root/01"), (std::vector<Vec2>{{0, 0}, {52, 0}, {104, 0}, {156, 0}, {208, 0}}));
}

TEST_F(StageSkillTest, TargetsShowTheAttackBuffsOfTheirColourAndRainbowsShowThemAll)
{
    const auto buffOn = [&](StageUnitData* unit, int32_t skillId) {
        auto* use = engine::make<StageSkillData>();
        use->init(unit, ConstData::getInstance()->getSkillBase(skillId), 1, false);
        unit->buffs.emplace_back(StageSkillBuffData::create(use, false));
    };
    buffOn(&leader, RALLY);      // icon 2
    buffOn(&second, BOSS_LULL);  // icon 11
    buffOn(&second, RALLY);      // icon 2 again
    buffOn(&second, BARRIER);    // not an attack buff
    layer->updateInspirationBuffTable();

    // The keys are the units' colours, with 0 gathering them all. Each list is in order of icon
    // without repeats: second got 11 before 2 and reads {2, 11}, and the icon 2 of both units
    // stands once under 0. The barrier adds nothing, and colours without a unit get no row.
    const auto& table = layer->getInspirationBuffTable();
    EXPECT_EQ(table.at(1), (std::vector<int32_t>{2}));
    EXPECT_EQ(table.at(2), (std::vector<int32_t>{2, 11}));
    EXPECT_EQ(table.at(0), (std::vector<int32_t>{2, 11}));
    EXPECT_EQ(table.size(), 3u);
}

TEST_F(StageSkillTest, EachBuffWithALoopingEffectKeepsOneNodeOfItUntilItGoes)
{
    SkillDataBase looping, once;
    looping.csb_unit = "stage/ui_05_pbooth_gauge";  // any layout with a "loop"
    looping.is_csb_unit_loop = 1;
    // Both records use the same layout, so only the loop flag tells them apart.
    once.csb_unit = looping.csb_unit;
    const auto buffOf = [&](const SkillDataBase& skill) {
        auto* use = engine::make<StageSkillData>();
        use->init(&leader, &skill, 1, false);
        return Ref<StageSkillBuffData>(StageSkillBuffData::create(use, false));
    };
    const auto shown = [&] { return layer->_getUnitBuffEffectRootNode(&leader)->getChildCount(); };

    // Two looping buffs of one skill count as two and get a node each; the buff that does not loop
    // gets none.
    leader.buffs = {buffOf(looping), buffOf(looping), buffOf(once)};
    layer->_updateUnitBuffEffect(&leader);
    EXPECT_EQ(shown(), 2u);
    engine::Node* kept = layer->_getUnitBuffEffectRootNode(&leader)->getChildren().back();
    layer->_updateUnitBuffEffect(&leader);
    EXPECT_EQ(shown(), 2u);

    // The first buff goes while kept, the last child, must stay. Nodes are thus tied to their
    // buffs, not merely matched in number.
    leader.buffs.erase(leader.buffs.begin());
    layer->_updateUnitBuffEffect(&leader);
    ASSERT_EQ(shown(), 1u);
    EXPECT_EQ(layer->_getUnitBuffEffectRootNode(&leader)->getChildren().front(), kept);

    leader.buffs.clear();
    layer->_updateUnitBuffEffect(&leader);
    EXPECT_EQ(shown(), 0u);
    // A guest's unit has no root of its own.
    StageBossUnitData guest;
    guest.teamIndex = TeamIndex::FirstGuest;
    EXPECT_EQ(layer->_getUnitBuffEffectRootNode(&guest), nullptr);
}

TEST_F(StageSkillTest, ARecolouringSkillSparesTheTracedTargetsAndLightsOutReachesThemAll)
{
    std::vector<InspirationNode*> targets;
    for (int32_t n = 0; n < 3; ++n) {
        Ref<InspirationNode> node = InspirationNode::create();
        node->setup(controller.get(), nullptr);
        node->setColorIndex(eColorIndex::Red, false);
        node->setInspirationType(eInspirationType::Normal, false);
        node->setStatus(InspirationNode::Status::Alive);
        layer->getRootNode()->addChild(node.get());
        layer->getBoard().inspirations.push_back(node);
        // The board and the parent hold the node from here on, so a bare pointer is enough for the
        // checks.
        targets.push_back(node.get());
    }
    StageLayer_Game::TouchParam& touch = layer->getTouchParam();
    // Puts the first target into the chain without a finger, which is enough for it to count as
    // traced.
    layer->touchParamAddSelectTarget(&touch, targets[0]);

    const SkillDataBase* recolour = ConstData::getInstance()->getSkillBase(RECOLOUR);
    const auto turnedTo = static_cast<eColorIndex>(recolour->ef_color);
    // If the skill's colour were red, a spared target and a recoloured one would look alike.
    ASSERT_NE(turnedTo, eColorIndex::Red);
    layer->_onSkillActionSub(recolour, 1, &leader);
    EXPECT_EQ(targets[0]->getColorIndex(), eColorIndex::Red);
    EXPECT_EQ(targets[1]->getColorIndex(), turnedTo);
    EXPECT_EQ(targets[2]->getColorIndex(), turnedTo);
    EXPECT_EQ(touch.chainColor, static_cast<int32_t>(eColorIndex::Red));

    // The effect is a flag on the target, tested apart from its colour index, and the traced
    // target gets it too.
    layer->_onSkillActionSub(ConstData::getInstance()->getSkillBase(BOSS_LIGHTS_OUT), 1, controller->getEnemyUnit());
    for (const InspirationNode* node : targets)
        EXPECT_TRUE(node->getEffect() & InspirationEffect::ForcedMono);
    // No finger is down that could end this chain, so the touch is reset by hand.
    layer->touchParamInit(&touch);
}

TEST_F(StageSkillTest, ASkillsWorkReachesTheHitPointsAndTheirGauges)
{
    leader.attack = 100;  // the strike must leave the first stage's boss standing, or the battle ends before the heal
    leader.heal = 500;
    StageTeamData& enemies = *controller->getEnemyTeam();
    HPGaugeNodeAccessor* enemyGauge = layer->getHPGaugeNodeAccessor(TeamIndex::Enemy);
    HPGaugeNodeAccessor* teamGauge = layer->getHPGaugeNodeAccessor(TeamIndex::Player);
    ASSERT_NE(enemyGauge, nullptr);
    ASSERT_NE(teamGauge, nullptr);

    // A strike flies at the enemy; its gauge follows after a moment.
    const int32_t enemyHp = enemies.hp;
    const double enemyShown = enemyGauge->getShownHp();
    layer->_onSkillActionSub(ConstData::getInstance()->getSkillBase(OPENING_BEAT), 1, &leader);
    frame(2);
    EXPECT_LT(enemies.hp, enemyHp);
    stepSeconds(1);
    EXPECT_LT(enemyGauge->getShownHp(), enemyShown);

    // A heal of the team's own.
    team->hp = team->maxHp / 2;
    // Brings the gauge down to the halved hit points before it is read, so that the rise found
    // later comes from the heal.
    layer->updateUINode(0, true);
    const double teamShown = teamGauge->getShownHp();
    layer->_onSkillActionSub(ConstData::getInstance()->getSkillBase(EVENING_BREEZE), 1, &leader);
    frame(2);
    EXPECT_GT(team->hp, team->maxHp / 2);
    stepSeconds(1);
    EXPECT_GT(teamGauge->getShownHp(), teamShown);
}

TEST_F(StageSkillTest, ABombIsAnActionOfItsOwnWhoseBomberBurstsOnTheBombLayer)
{
    // The queue may already hold actions of the battle, so the checks are relative to this count.
    const size_t actions = layer->getActionQueue().size();
    const SkillDataBase* bomb = ConstData::getInstance()->getSkillBase(BLAZING_SOLO);
    ASSERT_NE(bomb, nullptr);
    layer->_onSkillActionSub(bomb, 1, &leader);

    ASSERT_EQ(layer->getActionQueue().size(), actions + 1);
    const ActionQueueData& action = *layer->getActionQueue().back();
    EXPECT_EQ(action.skill, bomb);
    EXPECT_EQ(action.unit, &leader);
    EXPECT_TRUE(action.isSequenceDone);
    EXPECT_EQ(action.actionPosition, layer->_getUnitRootPosition(&leader) + Vec2(0, 200));
    ASSERT_EQ(action.burstIds.size(), 1u);
    // The action knows its bursts by id only; the layer turns the id into the node, which in turn
    // carries the id of the action.
    auto* bomber = dynamic_cast<BomberNode*>(layer->getExplosionNodeFromID(action.burstIds.front()));
    ASSERT_NE(bomber, nullptr);
    EXPECT_EQ(bomber->getExplosionID(), action.id);
    EXPECT_EQ(bomber->getBurstLevel(), eBurstLevel::Bomber);

    // Once its fireworks are over, the action is settled and goes.
    EXPECT_TRUE(stepUntil([&] { return layer->getActionQueue().size() == actions; }, 5.0f));
}
