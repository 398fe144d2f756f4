#include "StageSceneRig.h"

#include "base/app/GameApp.h"
#include "battle/engine/chart/TurnDataManager.h"
#include "battle/engine/records/ActionQueueData.h"
#include "battle/engine/records/DamageRecords.h"
#include "battle/engine/records/StageRecordData.h"
#include "battle/engine/records/StageSkillData.h"
#include "battle/engine/records/StageTeamData.h"
#include "battle/engine/records/StageUserDataSet.h"
#include "data/account/records/UnitData.h"
#include "data/master/ConstData.h"
#include "data/master/records/UnitRecords.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Text.h"
#include "screens/battle/board/BurstNodeBase.h"
#include "screens/battle/board/InspirationNode.h"
#include "screens/battle/board/StageBoard.h"
#include "screens/battle/chara/EnemyCharaSprite.h"
#include "screens/battle/hud/DamageCountNode.h"
#include "screens/battle/hud/HPGaugeNodeAccessor.h"

#include <deque>
#include <fmt/format.h>

using engine::Vec2;
using Touch = StageLayer_Game::TouchParam;

namespace {

using C = eColorIndex;
using T = eInspirationType;
using Status = InspirationNode::Status;

struct Target {
    eInspirationType type = T::Normal;
    eColorIndex color = C::Blue;
    Vec2 at;
};

/// The battle layer, with dancers that a test seats in its team.
class DancingLayer : public StageLayer_Game {
public:
    static DancingLayer* create() { return engine::make<DancingLayer>(); }

    StageUnitData* seat(StageController& controller, int32_t attribute, int32_t attack)
    {
        StageUserDataSet& set = *controller.getUserDataSet(TeamIndex::Player);
        UnitDataBase& base = _bases.emplace_back();
        base.unit_id = static_cast<int32_t>(_bases.size());
        base.attribute = attribute;
        UnitData record;
        record.unitBase = &base;
        record.attack = attack;
        StageUnitData* unit = set.allocStageUnitData(static_cast<int32_t>(_launchers.size()));
        unit->teamIndex = TeamIndex::Player;
        unit->unitData = set.addUnitCopy(record);
        set.getTeamData()->units.push_back(unit);
        _launchers.push_back({.index = static_cast<int32_t>(_launchers.size()), .unit = unit});
        return unit;
    }

    /// Four dancers of the four colours, standing over booths spread evenly across the screen.
    std::vector<StageUnitData*> seatFourAcross(StageController& controller)
    {
        std::vector<StageUnitData*> units;
        for (int32_t attribute = 1; attribute <= 4; ++attribute) {
            units.push_back(seat(controller, attribute, 500));
            _launchers.back().charaPosition = {80 + 160 * static_cast<float>(attribute - 1), 240};
        }
        return units;
    }

    std::vector<LauncherParam>& launchers() { return _launchers; }

private:
    std::deque<UnitDataBase> _bases;
};

}  // namespace

/// A battle in its player turn whose board holds only the targets that a test puts there.
class StageActionTest : public StageSceneRig {
protected:
    static constexpr float TARGET_SPACING = 110;

    void SetUp() override
    {
        dancers = DancingLayer::create();
        dancers->init();
        ASSERT_TRUE(start(eGameMode::Normal, dancers));
        ASSERT_TRUE(frameUntil(StageProgress::Playing));
        controller->getTurnDataManager().setEventCallback([](InspirationDataEvent, void*) { return true; });
        ASSERT_TRUE(stepUntil([&] { return layer->isDirectionQueueEmpty(); }));
        stepSeconds(1.1f);
        ASSERT_TRUE(stepUntil([&] { return controller->getCurrentTurn() == eStageTurn::Player; }));
        origin = GameApp::getDesignRect().origin;
        board = GameApp::getDesignRect().size;
    }

    InspirationNode* put(const Target& target)
    {
        engine::Ref<InspirationNode> node = InspirationNode::create();
        node->setup(controller.get(), nullptr);
        node->setColorIndex(target.color, false);
        node->setInspirationType(target.type, false);
        node->setStatus(Status::Alive);
        node->setPosition(target.at);
        layer->getRootNode()->addChild(node.get());
        layer->getBoard().inspirations.push_back(node);
        held.push_back(node);  // the battle lets go of a target once it has finished
        return node.get();
    }

    /// Targets of one colour in a row across the middle of the board.
    std::vector<InspirationNode*> row(int32_t count, eColorIndex color = C::Blue)
    {
        std::vector<InspirationNode*> placed;
        for (int32_t n = 0; n < count; ++n)
            placed.push_back(put({T::Normal, color, {60 + TARGET_SPACING * static_cast<float>(n), board.height / 2}}));
        return placed;
    }

    /// Down on the first, through the rest, and up on the last.
    void traceAndRelease(const std::vector<InspirationNode*>& targets)
    {
        touchDown(targets.front()->getPosition() + origin);
        for (size_t i = 1; i < targets.size(); ++i)
            touchMove(targets[i]->getPosition() + origin);
        frame();
        touchUp(targets.back()->getPosition() + origin);
    }

    /// A held chain over those targets, as the trace would have left it.
    void hold(const std::vector<InspirationNode*>& targets, eColorIndex color)
    {
        Touch& touch = layer->getTouchParam();
        layer->touchParamInit(&touch);
        touch.state = Touch::Selecting;
        touch.controlId = static_cast<uint32_t>(layer->genObjectID());
        touch.chainColor = static_cast<int32_t>(color);
        for (InspirationNode* node : targets) {
            touch.selectedIds.push_back(node->getID());
            node->setActionID(static_cast<int32_t>(touch.controlId));
        }
        touch.selectedCount = static_cast<int32_t>(targets.size());
    }

    static int32_t countStatus(const std::vector<InspirationNode*>& targets, Status status)
    {
        return static_cast<int32_t>(std::ranges::count_if(
            targets, [status](const InspirationNode* node) { return node->getStatus() == status; }));
    }

    ActionQueueData* onlyAction() const
    {
        return layer->getActionQueue().size() == 1 ? layer->getActionQueue().front().get() : nullptr;
    }

    std::vector<DamageCountNode*> numbers() const
    {
        std::vector<DamageCountNode*> found;
        for (engine::Node* child : layer->getRootNode()->getChildren())
            if (auto* number = dynamic_cast<DamageCountNode*>(child); number && number->getLocalZOrder() == 40050)
                found.push_back(number);
        return found;
    }

    StageTeamData& players() const { return *controller->getPlayerTeam(); }
    StageTeamData& enemies() const { return *controller->getEnemyTeam(); }

    DancingLayer* dancers = nullptr;
    std::vector<engine::Ref<InspirationNode>> held;
    Vec2 origin;
    engine::Size board;
};

TEST_F(StageActionTest, AReleasedChainBurstsOneTargetAfterAnotherOnTheBeat)
{
    const auto targets = row(4);
    traceAndRelease(targets);
    const engine::Ref<ActionQueueData> action = onlyAction();
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->selectedCount, 4);
    EXPECT_EQ(action->color, C::Blue);

    // 0.0536 s apart: at 60 frames a second, one burst every third or fourth frame.
    std::vector<int32_t> burstAt;
    for (int32_t n = 1; n <= 20 && burstAt.size() < 4; ++n) {
        frame();
        while (static_cast<int32_t>(burstAt.size()) < action->getBurstCount())
            burstAt.push_back(n);
    }
    ASSERT_EQ(burstAt.size(), 4u);
    for (size_t k = 1; k < burstAt.size(); ++k) {
        EXPECT_GE(burstAt[k] - burstAt[k - 1], 2) << "burst " << k;
        EXPECT_LE(burstAt[k] - burstAt[k - 1], 4) << "burst " << k;
    }
    // Three gaps of 0.0536 s are 9.6 frames; the first burst may fall a frame either way.
    EXPECT_GE(burstAt.back() - burstAt.front(), 8);
    EXPECT_LE(burstAt.back() - burstAt.front(), 10);
    EXPECT_EQ(countStatus(targets, Status::Finished), 4);
    // Each target on the board leaves an explosion behind.
    EXPECT_EQ(action->burstIds.size(), 4u);
    EXPECT_EQ(action->inspirationBursts[static_cast<size_t>(C::Blue)], 4);

    // Once the explosions have died down the action is settled and goes.
    EXPECT_TRUE(stepUntil([&] { return layer->getActionQueue().empty(); }, 3));
    // Their animations end a little later.
    EXPECT_TRUE(stepUntil([&] { return layer->getBoard().bursts.empty(); }, 2));
}

TEST_F(StageActionTest, AChainHeldAsTheTurnEndsBurstsAllAtOnce)
{
    const auto targets = row(5, C::Red);
    hold(targets, C::Red);
    layer->createActionQueue_BurstSelectTarget(false);
    EXPECT_EQ(layer->getTouchParam().state, Touch::Idle);
    const engine::Ref<ActionQueueData> action = onlyAction();
    ASSERT_NE(action, nullptr);
    frame();
    EXPECT_EQ(action->getBurstCount(), 5);
    EXPECT_EQ(countStatus(targets, Status::Finished), 5);

    // An idle finger makes no action.
    const size_t queued = layer->getActionQueue().size();
    layer->createActionQueue_BurstSelectTarget(false);
    EXPECT_EQ(layer->getActionQueue().size(), queued);
}

TEST_F(StageActionTest, FarOffTheBoardOnlyEightTargetsWaitTheirTurn)
{
    std::vector<InspirationNode*> targets;
    for (int32_t n = 0; n < 10; ++n)
        targets.push_back(put({T::Normal, C::Green, {-200 - 30 * static_cast<float>(n), board.height / 2}}));
    hold(targets, C::Green);
    layer->createActionQueue_FromTouchParam(&layer->getTouchParam(), false, false);

    // The ninth and tenth went at once and without an explosion, the first eight are taken and wait.
    EXPECT_EQ(countStatus(targets, Status::Finished), 2);
    EXPECT_EQ(countStatus(targets, Status::Taken), 8);
    EXPECT_EQ(targets[8]->getStatus(), Status::Finished);
    const engine::Ref<ActionQueueData> action = onlyAction();
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->getBurstCount(), 2);
    EXPECT_TRUE(stepUntil([&] { return countStatus(targets, Status::Finished) == 10; }, 2));
    EXPECT_TRUE(action->burstIds.empty());
}

TEST_F(StageActionTest, ATargetThatIsGoneStillCountsForItsChain)
{
    const auto targets = row(2, C::Yellow);
    hold(targets, C::Yellow);
    layer->getTouchParam().selectedIds.push_back(999999);
    layer->getTouchParam().selectedCount = 3;
    layer->createActionQueue_FromTouchParam(&layer->getTouchParam(), false, true);
    const engine::Ref<ActionQueueData> action = onlyAction();
    ASSERT_NE(action, nullptr);
    frame();
    EXPECT_EQ(action->inspirationBursts[static_cast<size_t>(C::Yellow)], 3);
    EXPECT_EQ(action->burstIds.size(), 2u);
}

TEST_F(StageActionTest, ABlastBreaksANoiseNearTheChainAndTheNoiseJoinsIt)
{
    const auto targets = row(3, C::Blue);
    InspirationNode* noise = put({T::NoiseNormal, C::Red, targets.back()->getPosition() + Vec2{0, 80}});
    InspirationNode* faraway = put({T::NoiseNormal, C::Red, {board.width / 2, board.height - 60}});
    traceAndRelease(targets);
    const engine::Ref<ActionQueueData> action = onlyAction();
    ASSERT_NE(action, nullptr);
    ASSERT_TRUE(stepUntil([&] { return noise->getStatus() == Status::Finished; }, 1));
    EXPECT_EQ(action->noiseBursts[ActionQueueData::Plain], 1);
    EXPECT_EQ(action->burstIds.size(), 4u);  // its own explosion, chained
    EXPECT_EQ(faraway->getStatus(), Status::Alive);
    EXPECT_TRUE(stepUntil([&] { return layer->getActionQueue().empty(); }, 3));
    EXPECT_EQ(faraway->getStatus(), Status::Alive);
}

TEST_F(StageActionTest, OnlyOneFinishedActionIsSettledEachFrame)
{
    const auto first = row(2, C::Blue);
    hold(first, C::Blue);
    layer->createActionQueue_FromTouchParam(&layer->getTouchParam(), false, true);
    std::vector<InspirationNode*> second;
    for (int32_t n = 0; n < 2; ++n)
        second.push_back(put({T::Normal, C::Green, {60 + TARGET_SPACING * static_cast<float>(n), board.height / 3}}));
    hold(second, C::Green);
    layer->createActionQueue_FromTouchParam(&layer->getTouchParam(), false, true);
    ASSERT_EQ(layer->getActionQueue().size(), 2u);

    ASSERT_TRUE(stepUntil([&] { return layer->getActionQueue().size() < 2; }, 3));
    EXPECT_EQ(layer->getActionQueue().size(), 1u);
    frame();
    EXPECT_TRUE(layer->getActionQueue().empty());
}

TEST_F(StageActionTest, ASettledChainLeavesItsPowerWithTheDancersOfItsColour)
{
    StageUnitData* blue = dancers->seat(*controller, static_cast<int32_t>(C::Blue), 400);
    StageUnitData* red = dancers->seat(*controller, static_cast<int32_t>(C::Red), 400);
    const double skillBefore = blue->skillPoint;
    const int64_t scoreBefore = controller->getScore();

    traceAndRelease(row(4, C::Blue));
    ASSERT_TRUE(stepUntil([&] { return layer->getActionQueue().empty(); }, 3));
    const float charged = blue->pendingAttack.damage;
    EXPECT_GT(charged, 0);
    EXPECT_EQ(red->pendingAttack.damage, 0);
    EXPECT_GE(blue->skillPoint, skillBefore);
    EXPECT_GE(controller->getScore(), scoreBefore);

    // A second chain adds to what the first left.
    layer->removeAllInspiration();
    frame(30);
    traceAndRelease(row(4, C::Blue));
    ASSERT_TRUE(stepUntil([&] { return layer->getActionQueue().empty(); }, 3));
    EXPECT_GT(blue->pendingAttack.damage, charged);
    EXPECT_GT(layer->calcPendingAttackDamage(), 0);
}

TEST_F(StageActionTest, TheFeverChainPopupShowsAShareOfTheTurnThatNeverDividesByZero)
{
    struct Case {
        int32_t bursts;
        double inTurn;
        int32_t percent;
    };
    const Case cases[] = {{7, 20, 35}, {1, 3, 33}, {30, 20, 100}, {5, 0, 100}, {0, 0, 0}, {2, 0.5, 100}};
    for (const Case& c : cases)
        EXPECT_EQ(StageLayer_Game::calcFeverChainPercent(c.bursts, c.inTurn), c.percent)
            << c.bursts << " of " << c.inTurn;
}

TEST_F(StageActionTest, ChipsFlyOneForEveryThirtyUpToFifty)
{
    const std::pair<int32_t, int32_t> cases[] = {{1, 1},  {59, 1},    {60, 2},    {89, 2},
                                                 {90, 3}, {1499, 49}, {1500, 50}, {100000, 50}};
    for (const auto& [chips, flying] : cases)
        EXPECT_EQ(StageLayer_Game::countFlyingChips(chips), flying) << chips;

    const int32_t before = controller->getChip();
    layer->addChipProductFromBoss(75);
    EXPECT_EQ(controller->getChip(), before + 75);
    // They spring from the enemy, where it stands on its booth.
    const Vec2 enemy = layer->_getUnitRootPosition(controller->getEnemyUnit());
    std::vector<engine::Sprite*> chips;
    for (engine::Node* child : layer->getRootNode()->getChildren())
        if (auto* chip = dynamic_cast<engine::Sprite*>(child); chip && chip->getLocalZOrder() == 50050)
            chips.push_back(chip);
    ASSERT_EQ(chips.size(), 2u);
    for (const engine::Sprite* chip : chips)
        EXPECT_EQ(chip->getPosition(), enemy);
    layer->addChipProductFromBoss(0);
    EXPECT_EQ(controller->getChip(), before + 75);

    // The panel waits three beats for the chips, then shows the new total for four more and goes.
    engine::Node* panel = layer->getRootNode()->tryFind("//pq_chip");
    ASSERT_NE(panel, nullptr);
    const auto beat = static_cast<float>(controller->getSecPerBeat());
    EXPECT_FALSE(panel->isVisible());
    stepSeconds(beat * 3.2f);
    EXPECT_TRUE(panel->isVisible());
    stepSeconds(beat * 3.5f);
    ASSERT_TRUE(panel->isVisible());
    const auto* number = panel->tryFind<engine::Text>("pq_num");
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->getString(), StageLayer_Game::NodeCounter::format(before + 75, true));
    stepSeconds(beat * 0.6f);
    EXPECT_EQ(layer->getRootNode()->tryFind("//pq_chip"), nullptr);
}

TEST_F(StageActionTest, PendingDamageIsTakenOffOnceAFrameTruncatedAndWithinBounds)
{
    struct Case {
        int32_t hp;
        double pending;
        int32_t after;
    };
    const int32_t most = players().maxHp;
    const Case cases[] = {
        {most, 300.7, most - 300}, {most / 2, -200.9, most / 2 + 200}, {most - 10, -300, most},
        {100, most * 2.0, 0},      {most / 2, 0.6, most / 2},          {most / 2, -0.6, most / 2},
    };
    for (const Case& c : cases) {
        players().hp = c.hp;
        players().pendingDamage = c.pending;
        layer->updateDamage();
        EXPECT_EQ(players().hp, c.after) << c.hp << " less " << c.pending;
        EXPECT_EQ(players().pendingDamage, 0);
    }
}

TEST_F(StageActionTest, TheEnemysBoothSmokesAsItsHealthFalls)
{
    const int32_t most = enemies().maxHp;
    ASSERT_GT(most, 0);
    enemies().hp = most;
    layer->_resetEnemyDamageEffect();
    enemies().pendingDamage = most * 0.55;  // to 45 %
    layer->updateDamage();
    EXPECT_EQ(layer->getEnemyDamageEffectFlag(), 1);
    // One blow through both of the other marks starts both remaining smokes.
    enemies().pendingDamage = most * 0.40;  // to 5 %
    layer->updateDamage();
    EXPECT_EQ(layer->getEnemyDamageEffectFlag(), 1 | 2 | 4);
    layer->_resetEnemyDamageEffect();
    EXPECT_EQ(layer->getEnemyDamageEffectFlag(), 0);
}

TEST_F(StageActionTest, ABlowOnTheEnemyShowsItsNumberAndIsTakenOffAFrameLater)
{
    const int32_t hp = enemies().hp;
    const int32_t recorded = controller->getRecord().turn.attackDamage;
    layer->createAction_EnemyHpDamage(120, 150, {320, 800}, C::Red);
    EXPECT_EQ(controller->getRecord().turn.attackDamage, recorded + 120);
    ASSERT_EQ(numbers().size(), 1u);
    EXPECT_EQ(numbers().front()->getCount(), 120);
    frame(2);
    EXPECT_EQ(enemies().hp, hp - 120);
    // It grows and settles while the enemy's gauge shakes for half a second, stays a second and fades for half a
    // second.
    stepSeconds(1.9f);
    EXPECT_EQ(numbers().size(), 1u);
    stepSeconds(0.2f);
    EXPECT_TRUE(numbers().empty());

    // A negative blow heals.
    layer->createAction_EnemyHpDamage(-20, 100, {320, 800}, C::Red);
    frame(2);
    EXPECT_EQ(enemies().hp, hp - 100);
}

TEST_F(StageActionTest, OnceTheStageIsDecidedABlowIsOnlyRecorded)
{
    const int32_t recorded = controller->getRecord().turn.attackDamage;
    const StageProgress playing = controller->progress.current;
    controller->progress.current = StageProgress::Lost;
    layer->createAction_EnemyHpDamage(50, 100, {320, 800}, C::Blue);
    layer->createAction_PlayerHpDamage(50, {320, 340}, C::None, false);
    EXPECT_EQ(layer->createDamageCountNode(false, 5, true, false), nullptr);
    controller->progress.current = playing;
    frame(2);
    EXPECT_EQ(controller->getRecord().turn.attackDamage, recorded + 50);
    EXPECT_TRUE(numbers().empty());
    EXPECT_EQ(enemies().pendingDamage, 0);
    EXPECT_EQ(players().pendingDamage, 0);
}

TEST_F(StageActionTest, ATouchedNoiseHurtsTheTeam)
{
    const int32_t hp = players().hp;
    const int32_t damage = controller->calcPlayerHpDamageFromNoiseTouch();
    ASSERT_GT(damage, 0);
    const auto targets = row(2, C::Blue);
    InspirationNode* noise = put({T::NoiseNormal, C::Red, {60 + TARGET_SPACING * 2, board.height / 2}});
    traceAndRelease({targets[0], targets[1], noise});
    frame(2);
    EXPECT_EQ(players().hp, hp - damage);
    EXPECT_TRUE(layer->getActionQueue().empty());
    EXPECT_EQ(countStatus(targets, Status::Finished), 0);
}

TEST_F(StageActionTest, HealsOfTheTeamStackAndADownTeamHealsOnlyWhenAskedTo)
{
    players().hp = players().maxHp / 2;
    layer->createAction_PlayerHpRecover(10, {200, 300}, false, true);
    layer->createAction_PlayerHpRecover(10, {200, 300}, false, true);
    const auto shown = numbers();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_FLOAT_EQ(shown[1]->getPositionY() - shown[0]->getPositionY(), 50);
    frame(2);
    EXPECT_EQ(players().hp, players().maxHp / 2 + 20);

    // Down, the team heals only when asked to even so.
    stepSeconds(1.1f);
    ASSERT_TRUE(numbers().empty());
    players().hp = 0;
    layer->createAction_PlayerHpRecover(30, {200, 300}, false, false);
    EXPECT_TRUE(numbers().empty());
    layer->createAction_PlayerHpRecover(30, {200, 300}, true, false);
    EXPECT_EQ(numbers().size(), 1u);
    players().hp = players().maxHp;
}

TEST_F(StageActionTest, AHealOfADownEnemyShowsAndHealsNothing)
{
    enemies().hp = 0;
    layer->createAction_EnemyHpRecover(40, {320, 800});
    EXPECT_TRUE(numbers().empty());
    EXPECT_EQ(enemies().pendingDamage, 0);
}

TEST_F(StageActionTest, APlateBacksOnlyHitsThatTheAttributesChanged)
{
    EXPECT_EQ(layer->createDamageCountBgNode(1234, 100, 1.5f), nullptr);
    engine::Ref<engine::Node> effective = layer->createDamageCountBgNode(1234, 101, 1.5f);
    engine::Ref<engine::Node> resisted = layer->createDamageCountBgNode(1234, 99, 1.5f);
    ASSERT_TRUE(effective && resisted);
    // Four digits: the table's row 4 scales the plate.
    EXPECT_FLOAT_EQ(effective->getScaleX(), 0.55f + 0.15f * 4);
    EXPECT_FLOAT_EQ(resisted->getScaleX(), 0.4f + 0.12f * 4);
    EXPECT_FLOAT_EQ(resisted->getScaleY(), 0.8f);
}

TEST_F(StageActionTest, DamagePositionsComeFromTheTableOrFromTheBoard)
{
    // The fixed spots have rows; attacks of an unknown kind or slot fall back to kind 1, slot 0.
    EXPECT_EQ(layer->getDamagePositionPlayerHpFixed(), (Vec2{320, 340}));
    EXPECT_EQ(layer->getDamagePositionEnemyHpFixed(), (Vec2{320, 800}));
    const Vec2 fallback = layer->getDamagePositionEnemyHpFromPlayerAttack(9, 9);
    EXPECT_NEAR(fallback.x, 150, 20);
    EXPECT_NEAR(fallback.y, 860, 10);
    const Vec2 slot3 = layer->getDamagePositionEnemyHpFromPlayerAttack(3, 2);
    EXPECT_NEAR(slot3.x, 510, 20);
    EXPECT_NEAR(slot3.y, 575, 10);

    // The others' hits never land within 50 of the one before.
    Vec2 last = layer->getDamagePositionEnemyHpFromNetworkPlayer();
    for (int32_t n = 0; n < 200; ++n) {
        const Vec2 next = layer->getDamagePositionEnemyHpFromNetworkPlayer();
        EXPECT_GE((next - last).length(), 50 - 0.01f);
        last = next;
    }
}

TEST_F(StageActionTest, TheForecastOfTheTurnsAttackUsesNothingUp)
{
    EXPECT_EQ(layer->calcPendingAttackDamage(), 0);
    std::vector<StageUnitData*> units = {dancers->seat(*controller, 1, 500), dancers->seat(*controller, 3, 500)};
    for (StageUnitData* unit : units) {
        unit->pendingAttack.attacker = unit;
        unit->pendingAttack.damage = 500;
        unit->pendingAttack.attribute = unit->getAttribute();
    }
    const size_t attacks = controller->getRecord().attacks.size();
    const int32_t forecast = layer->calcPendingAttackDamage();
    EXPECT_GT(forecast, 0);
    // Asked again, it says the same, and nothing was recorded.
    EXPECT_EQ(layer->calcPendingAttackDamage(), forecast);
    EXPECT_EQ(controller->getRecord().attacks.size(), attacks);
    EXPECT_EQ(units.front()->pendingAttack.damage, 500);

    // What is left of a barrier on the enemy is taken once from the attacks together, and stays as it was.
    constexpr int32_t BARRIER_SKILL = 16;  // absorbs 900 at its first level
    constexpr int32_t USED_BEFORE = 600;
    constexpr int32_t LEFT = 900 - USED_BEFORE;
    StageTeamData* enemies = controller->getEnemyTeam();
    auto* use = engine::make<StageSkillData>();
    use->init(controller->getEnemyUnit(), ConstData::getInstance()->getSkillBase(BARRIER_SKILL), 1, false);
    StageSkillBuffData* barrier = StageSkillBuffData::create(use, false);
    barrier->barrierUsed = USED_BEFORE;
    enemies->buffs.emplace_back(barrier);
    ASSERT_GT(forecast / 2, LEFT);  // each attack alone would use it up
    EXPECT_EQ(layer->calcPendingAttackDamage(), forecast - LEFT);
    EXPECT_EQ(layer->calcPendingAttackDamage(), forecast - LEFT);
    EXPECT_EQ(barrier->barrierUsed, USED_BEFORE);
    enemies->removeBuffAll();
}

TEST_F(StageActionTest, TheAttackOfTheTurnFliesToTheEnemyAndTakesWhatTheRulesDecided)
{
    StageUnitData* dancer = dancers->seat(*controller, static_cast<int32_t>(C::Green), 500);
    SDamageResult result;
    result.attacker = dancer;
    result.damage = 300.2f;
    result.attribute = dancer->getAttribute();
    const int32_t hp = enemies().hp;
    const size_t attacks = controller->getRecord().attacks.size();
    controller->resetComboCount();

    layer->createAction_EnemyHpDamageFromPlayerTurn(&result, {100, 200}, 0.5f, 1, 2);
    ASSERT_EQ(numbers().size(), 1u);
    EXPECT_EQ(numbers().front()->getCount(), 301);  // the power, rounded up
    stepSeconds(0.6f);

    // Landed: one attack is recorded, without a combo bonus, and the enemy loses what it says.
    ASSERT_EQ(controller->getRecord().attacks.size(), attacks + 1);
    const AttackRecordData& record = controller->getRecord().attacks.back();
    EXPECT_DOUBLE_EQ(record.chain, 1.0);
    EXPECT_GT(record.damage, 0);
    frame(2);
    EXPECT_EQ(enemies().hp, hp - record.damage);
}

namespace {

/// Where a number's figures are drawn: centred on their text's box, as wide as the figures on one line, which may run
/// past the box.
engine::Rect figuresOf(const DamageCountNode& number)
{
    const auto* figures = number.tryFind<engine::Text>("//pq_color/pq_count");
    if (!figures || figures->getContentSize().width <= 0)
        return {};
    const engine::Rect box = figures->getScreenBox();
    const float width = figures->getUnwrappedSize().width * box.size.width / figures->getContentSize().width;
    return {{box.center().x - width / 2, box.minY()}, {width, box.size.height}};
}

/// Which of the boxes overlap, or stick out of the design area's width.
std::string crowded(const std::vector<engine::Rect>& boxes, const engine::Rect& screen)
{
    std::string found;
    for (size_t i = 0; i < boxes.size(); ++i) {
        if (boxes[i].minX() < screen.minX() || boxes[i].maxX() > screen.maxX())
            found += fmt::format("number {} leaves the screen [{:.0f}, {:.0f}]; ", i, boxes[i].minX(), boxes[i].maxX());
        for (size_t j = i + 1; j < boxes.size(); ++j)
            if (const engine::Rect shared = boxes[i].intersection(boxes[j]);
                shared.size.width > 0.5f && shared.size.height > 0.5f)
                found += fmt::format("numbers {} and {} overlap by {:.0f}; ", i, j, shared.size.width);
    }
    return found;
}

}  // namespace

// Ten figures each, the most that a number of the battle holds: over the booths they still stand apart and on screen,
// as the running totals and as the blows that swell with the combo before they fly.
TEST_F(StageActionTest, FourDancersLargestNumbersStandApartOverTheirBooths)
{
    constexpr float LARGEST = 2e9f;
    const std::vector<StageUnitData*> units = dancers->seatFourAcross(*controller);
    const engine::Rect screen = GameApp::getDesignRect();

    std::vector<engine::Rect> totals;
    for (StageUnitData* unit : units)
        unit->pendingAttack = {.attacker = unit, .damage = LARGEST, .attribute = unit->getAttribute()};
    for (StageLayer_Game::LauncherParam& launcher : dancers->launchers())
        dancers->updateSumDamageNode(launcher);
    stepSeconds(0.4f);
    for (const engine::Node* child : layer->getRootNode()->getChildren())
        if (const auto* total = dynamic_cast<const DamageCountNode*>(child); total && total->isVisible())
            totals.push_back(figuresOf(*total));
    ASSERT_EQ(totals.size(), units.size());
    EXPECT_EQ(crowded(totals, screen), "");

    enemies().hp = enemies().maxHp = 2000000000;
    controller->addComboCount(3, false);
    layer->pushDirectionQueue(
        layer->createDirectionQueueWithPermission(StageLayer_Game::ProductPlayerTurn, StageLayer_Game::PermitChart),
        StageLayer_Game::ChannelStage);
    int32_t framesChecked = 0;
    std::string worst;
    ASSERT_TRUE(stepUntil([&] {
        std::vector<engine::Rect> overBooths;
        for (DamageCountNode* number : numbers())
            if (number->isVisible() && number->getPosition().y == 240 + 180)
                overBooths.push_back(figuresOf(*number));
        if (overBooths.size() == units.size()) {
            ++framesChecked;
            if (const std::string found = crowded(overBooths, screen); worst.empty())
                worst = found;
        }
        // Blows this large fell the enemy; the check ends once the numbers have left their booths for it.
        return (framesChecked > 0 && overBooths.size() != units.size()) || layer->isDirectionQueueEmpty();
    }));
    EXPECT_GT(framesChecked, 60);  // the count and both hops, over a second
    EXPECT_EQ(worst, "");
}

// Four blows of the sizes a battle shows fly up from their booths to the enemy without crossing one another's way:
// from the combo's hops over the booths to their landing, no two of the flying numbers overlap.
TEST_F(StageActionTest, FourDancersBlowsFlyToTheEnemyApart)
{
    const std::vector<StageUnitData*> units = dancers->seatFourAcross(*controller);
    const float blows[] = {6313, 1044, 2791, 4322};
    for (size_t n = 0; n < units.size(); ++n)
        units[n]->pendingAttack = {.attacker = units[n], .damage = blows[n], .attribute = units[n]->getAttribute()};
    enemies().hp = enemies().maxHp = 2000000000;
    controller->addComboCount(3, false);
    layer->pushDirectionQueue(
        layer->createDirectionQueueWithPermission(StageLayer_Game::ProductPlayerTurn, StageLayer_Game::PermitChart),
        StageLayer_Game::ChannelStage);

    int32_t frames = 0;
    int32_t framesInFlight = 0;
    std::string worst;
    ASSERT_TRUE(stepUntil([&] {
        // The blows in flight are the numbers fitted to their booths; where they land, numbers of their own come.
        std::vector<engine::Rect> flying;
        for (DamageCountNode* number : numbers())
            if (number->isVisible() && number->getFitWidth() > 0)
                flying.push_back(figuresOf(*number));
        if (flying.size() > 1)
            ++framesInFlight;
        if (const std::string found = crowded(flying, GameApp::getDesignRect()); worst.empty() && !found.empty())
            worst = fmt::format("after {} frames: {}", frames, found);
        ++frames;
        return layer->isDirectionQueueEmpty();
    }));
    EXPECT_GT(framesInFlight, 60);  // the count, both hops and the flight
    EXPECT_EQ(worst, "");
}

// With a combo the last of four blows lands after two seconds: the attack step keeps the stage until it has.
TEST_F(StageActionTest, TheAttackTurnHoldsTheStageUntilEveryDancersBlowHasLanded)
{
    std::vector<StageUnitData*> units;
    for (int32_t attribute = 1; attribute <= 4; ++attribute) {
        StageUnitData* unit = units.emplace_back(dancers->seat(*controller, attribute, 500));
        unit->pendingAttack.attacker = unit;
        unit->pendingAttack.damage = 100;
        unit->pendingAttack.attribute = attribute;
    }
    enemies().hp = enemies().maxHp = 1000000;
    controller->addComboCount(3, false);
    const size_t attacks = controller->getRecord().attacks.size();

    layer->pushDirectionQueue(
        layer->createDirectionQueueWithPermission(StageLayer_Game::ProductPlayerTurn, StageLayer_Game::PermitChart),
        StageLayer_Game::ChannelStage);
    ASSERT_TRUE(stepUntil([&] { return layer->isDirectionQueueEmpty(); }));
    EXPECT_EQ(controller->getRecord().attacks.size(), attacks + units.size());
    for (const StageUnitData* unit : units)
        EXPECT_EQ(unit->pendingAttack.damage, 0);
    EXPECT_EQ(controller->getComboCount(false), 0);
    frame(2);
    EXPECT_LT(enemies().hp, 1000000);
}

TEST_F(StageActionTest, ASkillsBlowIsWorkedOutAtOnceAndRecordsNoAttack)
{
    StageUnitData* dancer = dancers->seat(*controller, static_cast<int32_t>(C::Blue), 500);
    SDamageResult result;
    result.attacker = dancer;
    result.damage = 250;
    result.attribute = dancer->getAttribute();
    const int32_t hp = enemies().hp;
    const size_t attacks = controller->getRecord().attacks.size();
    layer->createAction_EnemyHpDamageFromPlayerSkill(&result, {100, 200}, 0);
    EXPECT_EQ(result.damage, 250);  // worked out on a copy
    stepSeconds(0.2f);
    EXPECT_EQ(controller->getRecord().attacks.size(), attacks);
    EXPECT_LT(enemies().hp, hp);
}

TEST_F(StageActionTest, AWonTreasureFliesToItsCounterWhichCountsItOnArrival)
{
    ASSERT_TRUE(controller->checkDropTreasureIsEnabledMode());
    const engine::Node* normal = layer->getRootNode()->tryFind("//drop/pq_num");
    const engine::Node* rare = layer->getRootNode()->tryFind("//drop2/pq_num");
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(rare, nullptr);
    const auto won = controller->getRecord().treasureDrops;
    const int32_t inTurn = controller->getRecord().turn.treasureDrops;
    const std::string normalBefore = normal->getShownText();
    const std::string rareBefore = rare->getShownText();
    layer->addTreasureProduction({300, 600}, 1, true, true);
    layer->addTreasureProduction({300, 600}, 0, false, false);
    EXPECT_EQ(controller->getRecord().treasureDrops[1], won[1] + 1);
    EXPECT_EQ(controller->getRecord().treasureDrops[0], won[0] + 1);
    EXPECT_EQ(controller->getRecord().turn.treasureDrops, inTurn + 1);

    // The plain one shines for 1.5 s and flies for a beat; the rare one may wait a second more. Each counter rolls to
    // its new count only once its drop has arrived.
    stepSeconds(1.4f);
    EXPECT_EQ(normal->getShownText(), normalBefore);
    EXPECT_EQ(rare->getShownText(), rareBefore);
    EXPECT_TRUE(stepUntil([&] { return normal->getShownText() == std::to_string(won[0] + 1); }, 2.0f));
    EXPECT_TRUE(stepUntil([&] { return rare->getShownText() == std::to_string(won[1] + 1); }, 3.0f));
    EXPECT_FALSE(layer->takeDropCounterChange(0));  // the display took the marks
    EXPECT_FALSE(layer->takeDropCounterChange(1));
}

TEST_F(StageActionTest, ABlowMakesTheGaugeOfItsSideReact)
{
    HPGaugeNodeAccessor* enemyGauge = layer->getHPGaugeNodeAccessor(TeamIndex::Enemy);
    HPGaugeNodeAccessor* playerGauge = layer->getHPGaugeNodeAccessor(TeamIndex::Player);
    ASSERT_NE(enemyGauge, nullptr);
    ASSERT_NE(playerGauge, nullptr);
    EXPECT_EQ(enemyGauge->getWaitTime(), 0);
    EXPECT_EQ(playerGauge->getWaitTime(), 0);

    layer->createAction_EnemyHpDamage(40, 100, {320, 800}, C::Poison);
    frame();
    // The gauge holds its shown health for a moment before it follows; the other side's stays as it was.
    EXPECT_GT(enemyGauge->getWaitTime(), 0);
    EXPECT_EQ(playerGauge->getWaitTime(), 0);
}

TEST_F(StageActionTest, TheSmokesRiseOneAfterAnotherFromTheBoothsAnchors)
{
    // The anchors that the enemy's booth holds.
    EnemyCharaSprite* enemy = layer->getEnemySprite();
    ASSERT_NE(enemy, nullptr);
    std::vector<engine::Node*> smoke;
    for (const char* path : {"//pq_pos_smoke/1", "//pq_pos_smoke/2", "//pq_pos_smoke/3"}) {
        smoke.push_back(enemy->tryFind(path));
        ASSERT_NE(smoke.back(), nullptr) << path;
    }
    const auto smoking = [&](size_t n) {
        return std::ranges::any_of(smoke[n]->getChildren(),
                                   [](engine::Node* child) { return dynamic_cast<engine::ParticleSystem*>(child); });
    };

    // One blow from full health to 5 %: the smokes start 1.0, 1.5 and 2.0 seconds later.
    enemies().pendingDamage = enemies().maxHp * 0.95;
    layer->updateDamage();
    EXPECT_EQ(enemy->getDamageEffectFlag(), 1 | 2 | 4);  // the speakers and the booth shake from now on
    stepSeconds(0.9f);
    EXPECT_FALSE(smoking(0));
    stepSeconds(0.2f);
    EXPECT_TRUE(smoking(0));
    EXPECT_FALSE(smoking(1));
    stepSeconds(0.5f);
    EXPECT_TRUE(smoking(1));
    EXPECT_FALSE(smoking(2));
    stepSeconds(0.5f);
    EXPECT_TRUE(smoking(2));

    layer->_resetEnemyDamageEffect();
    EXPECT_EQ(enemy->getDamageEffectFlag(), 0);
    for (size_t n = 0; n < smoke.size(); ++n)
        EXPECT_FALSE(smoking(n)) << n;

    // A reset also stops the smokes that are still waiting to rise.
    enemies().hp = enemies().maxHp;
    enemies().pendingDamage = enemies().maxHp * 0.6;
    layer->updateDamage();
    layer->_resetEnemyDamageEffect();
    stepSeconds(1.2f);
    EXPECT_FALSE(smoking(0));
    EXPECT_EQ(enemy->getDamageEffectFlag(), 0);
}

TEST_F(StageActionTest, ThePinchIsLessThanAQuarterOfTheTeamsHealth)
{
    const int32_t most = players().maxHp;
    const std::pair<int32_t, bool> cases[] = {{most, false}, {most / 4, false}, {most / 4 - 1, true}, {1, true}};
    for (const auto& [hp, pinch] : cases) {
        players().hp = hp;
        EXPECT_EQ(layer->isPlayerInPinch(), pinch) << hp << " of " << most;
    }
    players().hp = most;
}

// The first step of every frame puts the pinch up while the team is low, and takes it down once it is not.
TEST_F(StageActionTest, EveryFrameShowsThePinchOnlyWhileTheTeamIsLow)
{
    const auto pinches = [&] {
        int32_t count = 0;
        std::vector<const engine::Node*> open{layer->getRootNode()};
        while (!open.empty()) {
            const engine::Node* node = open.back();
            open.pop_back();
            count += node->getName() == "stage/ui_05_pinch.csb" ? 1 : 0;
            open.insert(open.end(), node->getChildren().begin(), node->getChildren().end());
        }
        return count;
    };
    const int32_t most = players().maxHp;
    const std::pair<int32_t, int32_t> steps[] = {{most, 0}, {most / 4 - 1, 1}, {1, 1}, {most / 4, 0}, {most, 0}};
    for (const auto& [hp, shown] : steps) {
        players().hp = hp;
        layer->updateEffect();
        EXPECT_EQ(pinches(), shown) << hp << " of " << most;
    }
}
