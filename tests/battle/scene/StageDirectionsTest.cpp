#include "StageSceneRig.h"

#include "base/sound/SoundUtils.h"
#include "data/master/ConstData.h"
#include "data/master/records/SkillRecords.h"
#include "data/master/records/StageRecords.h"
#include "screens/battle/host/StageDirectionMusic.h"
#include "screens/battle/visualizer/StageBackdrop.h"
#include "screens/battle/visualizer/VisualizerNode.h"
#include "ui/Ui.h"

using enum StageProgress;

namespace {

/// The first skill of the sample that passes the test.
const SkillDataBase* findSkill(const std::function<bool(const SkillDataBase&)>& test)
{
    for (int32_t id = 1; id < 100000; ++id)
        if (const SkillDataBase* skill = ConstData::getInstance()->getSkillBase(id); skill && test(*skill))
            return skill;
    return nullptr;
}

int32_t countNamed(const engine::Node* node, const std::string& name)
{
    int32_t count = 0;
    for (const engine::Node* child : node->getChildren())
        count += (child->getName() == name ? 1 : 0) + countNamed(child, name);
    return count;
}

// After an enemy falls the music has to reach its closing break: the turn blocks play on, anything else asks for it.
TEST(StageDirectionMusicTest, TheExitWaitsThroughTheTurnBlocksAndAsksForTheBreakFromAnyOther)
{
    using Answer = StageDirectionMusic::Answer;
    const Answer waits{};
    const Answer done{.done = true};
    const Answer asks{.done = true, .request = SoundBlock::PRBreak};
    const std::pair<int32_t, Answer> cases[] = {
        {SoundBlock::PRBreak, done}, {SoundBlock::Game0, waits},   {SoundBlock::Game1, waits},
        {SoundBlock::Game2, waits},  {SoundBlock::GameFill, asks}, {SoundBlock::Intro2, asks},
        {SoundBlock::Fever, asks},   {SoundBlock::FeverEnd, asks}, {SoundBlock::Break, asks},
        {SoundBlock::Outro, asks},   {SoundBlock::PBEnd, asks},    {SoundBlock::SCBreak, asks},
        {SoundBlock::PBWait, asks},  {SoundBlock::PRBreak2, asks},
    };
    for (const auto& [entered, expected] : cases)
        EXPECT_EQ(StageDirectionMusic::exitTransition(entered), expected) << "block " << entered;
}

// A stage whose music cannot be found plays on the silent sheet, whose blocks keep its turns going.
TEST_F(StageSceneRig, AStageWithoutMusicStillReachesItsFirstTurn)
{
    auto* stage = const_cast<StageInfo*>(ConstData::getInstance()->getStageInfoFromStageID(STAGE));
    ASSERT_TRUE(stage);
    const int32_t group = std::exchange(stage->bgm_group_id, -1);
    const bool started = start() != nullptr;
    stage->bgm_group_id = group;
    ASSERT_TRUE(started);
    EXPECT_TRUE(frameUntil(StageProgress::Playing));
}

/// A battle in play, from the first frame of its first turn.
class StageDirectionsTest : public StageSceneRig {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(start());
        ASSERT_TRUE(StageSceneRig::frameUntil(Playing));
    }

    /// Frames until the progress is reached; false after that many seconds of battle.
    bool frameUntil(StageProgress wanted, float seconds)
    {
        for (int32_t n = 0; n < static_cast<int32_t>(seconds * 60); ++n) {
            if (progress() == wanted)
                return true;
            frame();
        }
        return progress() == wanted;
    }

    engine::Node* root() const { return layer->getRootNode(); }
};

/// The beat of the turn cycle at which the enemy falls.
class StageEnemyExitTest : public StageDirectionsTest, public testing::WithParamInterface<int32_t> {};

// A kill may come at any beat of a turn, while the enemy's skills still hold a music callback that will never be done
// and after one of them has asked for the first turn block: the enemy's fall must still end on the music's break and
// the stage be cleared.
TEST_P(StageEnemyExitTest, AKillAtAnyBeatOfATurnEndsInTheClear)
{
    const double killAt = controller->getCurrentBeat() + GetParam();
    while (controller->getCurrentBeat() < killAt)
        frame();
    layer->pushBgmTransitionCallback([](int32_t, int32_t) { return false; });
    SoundUtils::changeStageBgmBlock(SoundBlock::Game0);
    controller->getEnemyTeam()->hp = 0;

    ASSERT_TRUE(frameUntil(EnemyDefeated, 10)) << "at beat " << GetParam();
    EXPECT_TRUE(frameUntil(StageClear, 40))
        << "at beat " << GetParam() << ", block " << controller->getSoundBlockIndex();
}

// A turn of eight bars, its attack phase and the start of the next.
INSTANTIATE_TEST_SUITE_P(EveryBeat, StageEnemyExitTest, testing::Range(0, 44));

// The enemy's skills may have asked for the first turn block on entering the break: a kill in that break must ask for
// the break again, or the music leaves it and the fall waits for it for ever.
TEST_F(StageDirectionsTest, AKillInTheBreakAfterTheTurnBlockWasAskedForStillEndsInTheClear)
{
    // As the enemy's skills do at the end of a turn: the break, and from it the first turn block.
    SoundUtils::changeStageBgmBlock(SoundBlock::PRBreak);
    for (int32_t n = 0; n < 10 * 60 && controller->getSoundBlockIndex() != SoundBlock::PRBreak; ++n)
        frame();
    ASSERT_EQ(controller->getSoundBlockIndex(), SoundBlock::PRBreak);
    SoundUtils::changeStageBgmBlock(SoundBlock::Game0);
    controller->getEnemyTeam()->hp = 0;
    layer->setDirectionSkipMode(true);
    ASSERT_TRUE(frameUntil(EnemyDefeated, 1));
    EXPECT_TRUE(frameUntil(StageClear, 40)) << "block " << controller->getSoundBlockIndex();
}

// Once its defeat banner is in, the fallen enemy pays out the chips of its part.
TEST_F(StageDirectionsTest, TheEnemysFallPaysOutTheChipsOfItsPart)
{
    const int32_t chips = controller->calcChipFromBoss(controller->getStagePart());
    ASSERT_GT(chips, 0) << "the sample's first stage drops chips";
    const int32_t before = controller->getChip();
    controller->getEnemyTeam()->hp = 0;
    layer->setDirectionSkipMode(true);
    ASSERT_TRUE(frameUntil(StageClear, 40));
    EXPECT_EQ(controller->getChip(), before + chips);
}

/// A stage of two battles, in play.
class StageInterludeTest : public StageDirectionsTest {
protected:
    static constexpr int32_t TWO_BATTLES = 104;

    void SetUp() override
    {
        ASSERT_TRUE(start(eGameMode::Normal, nullptr, nullptr, TWO_BATTLES));
        ASSERT_EQ(controller->getStagePartAll(), 2);
        ASSERT_TRUE(StageSceneRig::frameUntil(Playing));
    }
};

// Between two battles the curtain closes behind the dancers, the next battle is announced and the curtain opens on the
// new enemy, with the fever over, the combo reset and the crowd back to nothing.
TEST_F(StageInterludeTest, TheFirstEnemysFallLeadsThroughTheInterludeIntoTheSecondBattle)
{
    controller->addComboCount(5, false);
    controller->getEnemyTeam()->hp = 0;
    ASSERT_TRUE(frameUntil(NextPart, 40));
    bool announced = false;
    for (int32_t n = 0; n < 40 * 60 && progress() != Playing; ++n) {
        announced = announced || countNamed(root(), "Banner") > 0;
        frame();
    }
    ASSERT_EQ(progress(), Playing);
    EXPECT_TRUE(announced);
    EXPECT_EQ(controller->getStagePart(), 1);
    EXPECT_EQ(controller->getComboCount(false), 0);
    EXPECT_FALSE(controller->checkIsFever());
    EXPECT_TRUE(root()->getChildByName("name_fusuma_middle"));
}

TEST_F(StageDirectionsTest, TheCountersShowTheTurnFromOneAndThePartOfAll)
{
    engine::Node* banner = layer->_createNode_BattleVS();
    ASSERT_TRUE(banner);
    const ui::Element view(banner);
    for (auto [turn, add, shown] : {std::tuple{0, 0, "Turn 1"}, {1, 0, "Turn 1"}, {5, 0, "Turn 5"}, {4, 1, "Turn 5"}}) {
        controller->getCurrentTurnCountRef() = turn;
        layer->_setTurnCountNode(banner, add);
        EXPECT_EQ(view.find<engine::Text>("root/turn/pq_suu")->getString(), shown) << turn << " + " << add;
    }
    layer->_setPartCountNode(banner);
    EXPECT_EQ(view.find<engine::Text>("root/battle/pq_suu")->getString(),
              fmt::format("Battle 1/{}", controller->getStagePartAll()));
}

TEST_F(StageDirectionsTest, TheSpeedMissionShowsWhileItsTurnIsStillAhead)
{
    ASSERT_TRUE(controller->checkSpeedClearIsEnabledMode());
    engine::Node* banner = layer->_createNode_BattleVS();
    ASSERT_TRUE(banner);
    const int32_t limit = controller->getCurrentSpeedClearTurn();
    ASSERT_GT(limit, 0);
    engine::Node* speed = banner->tryFind("//pq_mission/speed");
    engine::Node* encore = banner->tryFind("//pq_mission/encore");
    layer->_setSpeedClearMissionNode(banner, limit);
    EXPECT_TRUE(speed->isVisible());
    EXPECT_FALSE(encore->isVisible());
    EXPECT_EQ(NodeUtils::findChild<engine::Text>(speed, "root/text_mission")->getString(),
              fmt::format("Win within {} turns!", limit));
    layer->_setSpeedClearMissionNode(banner, limit + 1);
    EXPECT_FALSE(speed->isVisible());
}

TEST_F(StageDirectionsTest, TheTurnPlateHoldsForTheShowTimeLessItsTwoPhases)
{
    for (auto [show, hold] : {std::pair{0.8, 0.4}, {0.3, 0.0}}) {
        const_cast<IngameSetting&>(controller->getSetting()).orv_battle_show_time = show;
        const std::vector<engine::Node*> before = root()->getChildren();
        layer->_createTurnPlate();
        engine::Ref<engine::Node> plate;
        for (engine::Node* child : root()->getChildren())
            if (std::ranges::find(before, child) == before.end())
                plate = child;
        ASSERT_TRUE(plate);
        EXPECT_FLOAT_EQ(plate->getScaleY(), 0.01f);
        EXPECT_EQ(plate->getOpacity(), 0);
        // In, the hold, out: then it is gone.
        const auto frames = static_cast<int32_t>((0.4 + hold) * 60);
        frame(frames - 2);
        EXPECT_TRUE(plate->getParent()) << show;
        frame(4);
        EXPECT_FALSE(plate->getParent()) << show;
    }
}

TEST_F(StageDirectionsTest, AFeverLevelChangesOnceAndBringsItsPicturesAndTakesThemAway)
{
    layer->setFeverLevel(FeverLevel::Fever);
    EXPECT_TRUE(controller->checkIsFever());
    EXPECT_TRUE(root()->getChildByName("name_fever_back"));
    auto* group = root()->tryFind<VisualizerNode>(".*");
    ASSERT_TRUE(group);
    EXPECT_EQ(group->getCurrentKey(), static_cast<int32_t>(eVisualizerType::Fever));

    // The same level again changes nothing: the picture that is there stays.
    engine::Node* back = root()->getChildByName("name_fever_back");
    layer->setFeverLevel(FeverLevel::Fever);
    EXPECT_EQ(root()->getChildByName("name_fever_back"), back);

    layer->setFeverLevel(FeverLevel::Normal);
    EXPECT_FALSE(controller->checkIsFever());
    EXPECT_FALSE(root()->getChildByName("name_fever_back"));
}

TEST_F(StageDirectionsTest, APinchLoopsOnceHoweverOftenItStartsAndEndsOnce)
{
    layer->pinchProduct(0);
    layer->pinchProduct(0);
    EXPECT_EQ(countNamed(root(), "stage/ui_05_pinch.csb"), 1);
    layer->pinchProduct(1);
    EXPECT_EQ(countNamed(root(), "stage/ui_05_pinch.csb"), 0);
    layer->pinchProduct(7);
    EXPECT_EQ(countNamed(root(), "stage/ui_05_pinch.csb"), 0);
}

// Below a quarter of its hit points the team is in a pinch, and the stage shows it for as long as it lasts.
TEST_F(StageDirectionsTest, ThePinchShowsWhileTheTeamIsUnderAQuarterOfItsHitPoints)
{
    StageTeamData& team = *controller->getPlayerTeam();
    for (auto [hp, shown] : {std::pair{team.maxHp / 4 - 1, 1}, {team.maxHp / 4, 0}, {1, 1}, {team.maxHp, 0}}) {
        team.hp = hp;
        frame(2);
        EXPECT_EQ(countNamed(root(), "stage/ui_05_pinch.csb"), shown) << hp << " of " << team.maxHp;
    }
}

TEST_F(StageDirectionsTest, AFadeSpriteOfANameIsMadeOnceAndFadesAway)
{
    EXPECT_TRUE(layer->setFadeSprite("shade", engine::colors::black, 200, 800, 0.5f));
    EXPECT_FALSE(layer->setFadeSprite("shade", engine::colors::black, 200, 800, 0.5f));
    engine::Node* shade = root()->getChildByName("shade");
    ASSERT_TRUE(shade);
    EXPECT_EQ(shade->getOpacity(), 0);
    frame(40);
    EXPECT_EQ(shade->getOpacity(), 200);
    layer->removeFadeSprite("shade", 0.5f);
    frame(40);
    EXPECT_FALSE(root()->getChildByName("shade"));
}

TEST_F(StageDirectionsTest, AGuestCutInIsShownOnlyForAGuestWithAPlace)
{
    const SkillDataBase* skill = findSkill([](const SkillDataBase&) { return true; });
    ASSERT_TRUE(skill);
    for (int32_t team : {1, 2, 5}) {
        StageUnitData guest;
        guest.teamIndex = team;
        layer->showOtherPlayerSkillCutin(skill, 1, &guest);
        // This layer has no place for guests.
        EXPECT_FALSE(root()->getChildByName(fmt::format("name_player_cutin{}", team))) << team;
    }
}

TEST_F(StageDirectionsTest, AnEnemyAttackCutInFallsBackToTheSkillNameAndAddsNoTime)
{
    const SkillDataBase* skill = findSkill([](const SkillDataBase& found) {
        return found.ef_type >= 10020 && found.ef_type <= 10023 && !found.name.empty();
    });
    ASSERT_TRUE(skill) << "the sample has no attack skill";
    const StageUnitData* enemy = controller->getUnitData(TeamIndex::Enemy, 0);
    ASSERT_TRUE(enemy);
    EXPECT_EQ(layer->showEnemySkillCutin(enemy->getUBID(), skill, ""), 0);
    auto* cutin = root()->getChildByName("name_enemy_cutin");
    ASSERT_TRUE(cutin);
    EXPECT_EQ(NodeUtils::findChild<engine::Text>(cutin, "//pq_text")->getString(), skill->name);
}

}  // namespace
