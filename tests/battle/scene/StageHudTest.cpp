#include "StageSceneRig.h"

#include "battle/engine/records/StageTeamData.h"
#include "data/master/ConstData.h"
#include "engine/widgets/LoadingBar.h"
#include "engine/widgets/Text.h"
#include "screens/battle/chara/EnemyCharaSprite.h"
#include "screens/battle/chara/PlayerBoothNode.h"

using Counter = StageLayer_Game::NodeCounter;

TEST(NodeCounterTest, SeparatesThousandsOnlyWhenAsked)
{
    const std::tuple<int64_t, bool, const char*> cases[] = {
        {0, true, "0"},          {999, true, "999"},          {1000, true, "1,000"}, {1234567, true, "1,234,567"},
        {-1234, true, "-1,234"}, {1234567, false, "1234567"},
    };
    for (const auto& [value, separators, shown] : cases)
        EXPECT_EQ(Counter::format(value, separators), shown) << value;
}

namespace {

/// A battle layer that can be given a launcher of the test's own, with its booth.
class HudLayer : public StageLayer_Game {
public:
    static HudLayer* create() { return engine::create<HudLayer>(); }

    PlayerBoothNode* addLauncher(StageUnitData* unit)
    {
        PlayerBoothNode* booth = PlayerBoothNode::create(unit);
        if (!booth)
            return nullptr;
        getRootNode()->addChild(booth);
        _launchers.push_back({.index = static_cast<int32_t>(_launchers.size()), .unit = unit, .booth = booth});
        _addNodePtr(booth, "//pq_gauge");
        return booth;
    }
};

}  // namespace

class StageHudTest : public StageSceneRig {
protected:
    void SetUp() override
    {
        hud = HudLayer::create();
        ASSERT_TRUE(start(eGameMode::Normal, hud));
        ASSERT_TRUE(frameUntil(StageProgress::Playing));
        ASSERT_TRUE(stepUntil([&] { return layer->isDirectionQueueEmpty(); }));
        number = engine::Text::create();
        layer->getRootNode()->addChild(number);
    }

    std::string shown() const { return number->getString(); }

    HudLayer* hud = nullptr;
    engine::Text* number = nullptr;
    StageBossUnitData boothUnit;  // outlives the layer's launcher
};

TEST_F(StageHudTest, ARollThatIsRestartedGoesOnFromWhatItShows)
{
    layer->addCounter(number, 0, 100, 0.5f, false);
    layer->_updateCounterNode(0.25f);
    EXPECT_EQ(shown(), "50");  // 100 + (0.25 / 0.5) x (0 - 100)

    // The start that the caller gives is ignored: the roll goes on from 50, toward 200, over a new half second.
    layer->addCounter(number, 999, 200, 0.5f, false);
    layer->_updateCounterNode(0.25f);
    EXPECT_EQ(shown(), "125");  // 200 + 0.5 x (50 - 200)
    layer->_updateCounterNode(0.25f);
    EXPECT_EQ(shown(), "200");

    // Over: a new roll starts from the value that the caller gives.
    layer->addCounter(number, 0, 7, 1, false);
    layer->_updateCounterNode(0.5f);
    EXPECT_EQ(shown(), "3");  // 7 - 3.5, truncated
}

TEST_F(StageHudTest, ARollWithoutTimeShowsItsEndAtOnceAndGoes)
{
    layer->addCounter(number, 5, 1234, 0, true);
    layer->_updateCounterNode(0.016f);
    EXPECT_EQ(shown(), "1,234");
    number->setString("x");
    layer->_updateCounterNode(0.016f);
    EXPECT_EQ(shown(), "x");
}

TEST_F(StageHudTest, TheCoolingGaugeShowsWhatIsLeftAndAFullOneWithoutALength)
{
    StageBossUnitData& unit = boothUnit;
    unit.skill = ConstData::getInstance()->getSkillBase(1);
    PlayerBoothNode* booth = hud->addLauncher(&unit);
    ASSERT_NE(booth, nullptr);
    auto* bar = booth->getLayout()->tryFind<engine::LoadingBar>("//pq_gauge");
    ASSERT_NE(bar, nullptr);

    const std::tuple<double, double, float> cases[] = {{1, 4, 25}, {3, 4, 75}, {2, 0, 100}};
    for (const auto& [left, total, percent] : cases) {
        unit.coolTime = left;
        unit.coolTimeTotal = total;
        layer->updateUINode(0, false);
        EXPECT_FLOAT_EQ(bar->getPercent(), percent) << left << " of " << total;
    }
}

// The light over a dancer says once that its skill has just become ready, and not again after a reservation.
TEST_F(StageHudTest, ASkillThatBecomesReadyLightsItsDancerOnce)
{
    StageBossUnitData& unit = boothUnit;
    unit.skill = ConstData::getInstance()->getSkillBase(1);
    ASSERT_NE(hud->addLauncher(&unit), nullptr);
    const auto lights = [&] {
        return std::ranges::count_if(layer->getRootNode()->getChildren(),
                                     [](const engine::Node* child) { return child->getLocalZOrder() == 1210; });
    };
    const auto before = lights();

    // A full gauge that still cools down is not ready yet.
    unit.coolTime = unit.coolTimeTotal = 1;
    layer->updateUINode(0, false);
    EXPECT_EQ(lights(), before);
    unit.clearCoolTime();
    layer->updateUINode(0, false);
    layer->updateUINode(0, false);
    EXPECT_EQ(lights(), before + 1);

    unit.setSkillReservation();
    layer->updateUINode(0, false);
    unit.cancelSkillReservation();
    layer->updateUINode(0, false);
    EXPECT_EQ(lights(), before + 1);
}

TEST_F(StageHudTest, TheEnemyReelsByTheShareOfItsHealthThatAHitTakes)
{
    EnemyCharaSprite* enemy = layer->getEnemySprite();
    ASSERT_NE(enemy, nullptr);
    controller->getEnemyTeam()->maxHp = 10000;
    enemy->setMotionEnabled(true);

    // Below 2 % a hit of up to 10 is the lightest; 5 % and more is level 4; a smaller hit never cuts one short.
    const std::tuple<int64_t, const char*> hits[] = {
        {10, "damage1"}, {11, "damage2"}, {500, "damage4"}, {10, "damage4"}, {1000, "damage5"}};
    for (const auto& [damage, motion] : hits) {
        enemy->setDamageMotion(damage);
        EXPECT_EQ(enemy->getMotionName(), motion) << damage;
    }

    // Holding the skill's pose, it reels in that pose, and that is a damage motion too.
    enemy->playAnime("loop", true);
    enemy->startSkillMotion();
    enemy->setDamageMotion(300);
    EXPECT_EQ(enemy->getMotionName(), "skill_start");  // nothing interrupts the cast
    enemy->playAnime("loop", true);
    enemy->setDamageMotion(300);
    EXPECT_EQ(enemy->getMotionName(), "skill_damage3");
    enemy->setDamageMotion(10);
    EXPECT_EQ(enemy->getMotionName(), "skill_damage3");
}

/// A live battle, the kind that keeps a score.
class StageScoreTest : public StageSceneRig {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(start(eGameMode::Live));
        ASSERT_TRUE(frameUntil(StageProgress::Playing));
    }
};

TEST_F(StageScoreTest, TheScoreRollsOnlyWhenItChanges)
{
    auto* score = layer->getRootNode()->tryFind<engine::Text>("//score/pq_num");
    ASSERT_NE(score, nullptr);
    layer->_updateCounterNode(1);
    const int64_t shown = controller->getScore();

    controller->addRecord_Score(1234, false);
    layer->updateUINode(0, false);
    layer->_updateCounterNode(0.25f);
    EXPECT_EQ(score->getString(), StageLayer_Game::NodeCounter::format(shown + 617, true));  // halfway
    layer->_updateCounterNode(0.25f);
    EXPECT_EQ(score->getString(), StageLayer_Game::NodeCounter::format(shown + 1234, true));

    // Nothing new: the text is left as it is, until a forced refresh writes it again.
    score->setString("x");
    layer->updateUINode(0, false);
    layer->_updateCounterNode(0.5f);
    EXPECT_EQ(score->getString(), "x");
    layer->updateUINode(0, true);
    layer->_updateCounterNode(0.5f);
    EXPECT_EQ(score->getString(), StageLayer_Game::NodeCounter::format(shown + 1234, true));
}
