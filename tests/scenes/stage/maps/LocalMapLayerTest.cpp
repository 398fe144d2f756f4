#include "screens/localmap/LocalMapLayer.h"

#include "base/platform/UserPreferences.h"
#include "data/account/AccountData.h"
#include "data/account/records/UnitData.h"
#include "data/account/records/UserData.h"
#include "data/saves/SaveParams.h"
#include "parts/drama/CharaGekiLayer.h"
#include "parts/setup/DialogSetup.h"
#include "screens/worldmap/WorldMapLayer.h"
#include "shell/guide/TutorialOutGame.h"
#include "shell/guide/TutorialRecords.h"
#include "shell/intents/LocalMapIntent.h"
#include "shell/scene/CustomSceneManager.h"
#include "support/GameTest.h"

using namespace engine;

namespace {

using Effect = LocalMapLayer::st_cell_effect_info;

TEST(LocalMapPlayedFlags, ReadablePiecesFillTheSlotsInOrder)
{
    using Flags = std::array<int32_t, LocalMapLayer::DRAMA_SLOTS>;
    const struct {
        const char* text;
        Flags flags;
    } cases[] = {
        {"0,0,0,0,0,0,0,0,0,0", {}},
        {"1,a,1", {1, 1}},  // the letter is skipped, not read as 0
        {"1,1,0,0,0,0,0,0,0,1,1,1", {1, 1, 0, 0, 0, 0, 0, 0, 0, 1}},
        {"", {}},
        {",,1", {1}},
    };
    for (const auto& [text, flags] : cases)
        EXPECT_EQ(LocalMapLayer::parsePlayedFlags(text), flags) << text;
    EXPECT_EQ(LocalMapLayer::joinPlayedFlags({1, 0, 0, 1}), "1,0,0,1,0,0,0,0,0,0");
    EXPECT_EQ(LocalMapLayer::playedFlagsKey(3, 1, true), "area_3_n_stg_start_chara_geki_played");
    EXPECT_EQ(LocalMapLayer::playedFlagsKey(2, 2, false), "area_2_h_stg_end_chara_geki_played");
}

/// The map scene with its inner state in reach, as the live-event map sees it.
class OpenMap : public LocalMapLayer {
public:
    using LocalMapLayer::_mapTimeline;
    using LocalMapLayer::_setupDialog;
    using LocalMapLayer::arriveDirectly;
    using LocalMapLayer::currentStageIndex;
    using LocalMapLayer::isStageNumCharagekiPlayed;
    using LocalMapLayer::saveCharaGekiLocalData;
    using LocalMapLayer::selectStageFunc;
    using LocalMapLayer::selectState;
    using LocalMapLayer::targetStageIndex;
    using LocalMapLayer::updateCharactorMoveAnimation;
    using LocalMapLayer::walkState;

    bool locked() { return _touchManager.getIsTouch(); }
};

class LocalMapLayerTest : public support::GameTest {
protected:
    LocalMapLayerTest()
    {
        UnitData unit;
        unit.m_unit_id = 1;
        account->setUnitData({unit});
        account->setTeamData({TeamData{.team_no = 1, .unit_no = {1, 0, 0, 0}}});
        account->setCurrentTeam(1);
        UserPreferences::getInstance()->setIntegerForKey(tutorial::KEY_STEP, TutorialOutGame::FINISHED_STEP);
        TutorialOutGame::clear();
    }

    /// Stages 1 and 2 of the first area seen cleared, stage 3 cleared with two stars but not yet shown, and stage 4
    /// opened by it but not yet presented.
    void halfWayThroughTheFirstArea()
    {
        account->setResponseStageInfo({{.m_stage_id = 101, .clear_count = 1},
                                       {.m_stage_id = 102, .clear_count = 1},
                                       {.m_stage_id = 103, .star1 = 1, .star2 = 1, .clear_count = 1}});
        std::vector<StageSaveParam> saves(4);
        for (int32_t n = 0; n < 4; ++n)
            saves[static_cast<size_t>(n)].initForDefaultOpenSetting(101 + n);
        saves[0].setFlagClearEffectEnd(true);
        saves[1].setFlagClearEffectEnd(true);
        saves[3].initForNewStageSetting(104);
        account->setStageParam(saves);
        AreaSaveParam area;
        area.initForNewStageSetting(1);
        area.setFlagVisible(true, 1);
        account->setAreaParam({area});
    }

    /// The first four stages of the first area open, cleared where they have records, and all of it already shown.
    void fourStagesSeen()
    {
        halfWayThroughTheFirstArea();
        account->setStageParam({});
        for (int32_t id = 101; id <= 104; ++id) {
            StageSaveParam save;
            save.initForDefaultOpenSetting(id);
            save.setFlagClearEffectEnd(true);
            save.setMissionStarPlayedCount(3);
            account->addStageSaveParam(save);
        }
    }

    OpenMap* enterMap(const Intent* intent = nullptr)
    {
        map = create<OpenMap>();
        EXPECT_TRUE(map->initWithIntent(intent, nullptr));
        show(map);
        stepFrames(2);
        return map;
    }

    AccountData* account = AccountData::getInstance();
    OpenMap* map = nullptr;
};

TEST_F(LocalMapLayerTest, AVisitPresentsAFirstClearAndTheStageItOpenedOnceAndSavesThatItDid)
{
    halfWayThroughTheFirstArea();
    bool allCleared = true;
    int32_t lastPlayed = -1;
    const std::vector<const StageInfo*> stages =
        ConstData::getInstance()->getStageInfoListFromAreaIDAndDifficulty(1, 1);
    EXPECT_EQ(LocalMapLayer::collectPendingEffects(stages, allCleared, lastPlayed),
              (std::vector<Effect>{{3, LocalMapLayer::EFFECT_CLEAR}, {4, LocalMapLayer::EFFECT_OPEN}}));
    EXPECT_FALSE(allCleared);

    enterMap();
    EXPECT_TRUE(map->isStageEffectActive());
    EXPECT_TRUE(map->locked());
    ASSERT_TRUE(stepUntil([&] { return !map->isStageEffectActive(); }, 30));
    stepFrames(2);
    EXPECT_FALSE(map->locked());
    EXPECT_TRUE(account->getStageSaveParamFromStageID(103)->isClearEffectEnd());
    EXPECT_EQ(account->getStageSaveParamFromStageID(103)->getMissionStarPlayedCount(), 2);
    EXPECT_TRUE(account->getStageSaveParamFromStageID(104)->isOpend());

    // The next visit owes nothing.
    map->removeFromParent();
    enterMap();
    EXPECT_FALSE(map->isStageEffectActive());
    EXPECT_TRUE(map->getPendingEffects().empty());
}

TEST_F(LocalMapLayerTest, OnlyNewStarsOnAClearedStageAreStampedAndTheFirstStageNeverOpens)
{
    account->setResponseStageInfo({{.m_stage_id = 101, .star1 = 1, .star3 = 1, .clear_count = 1}});
    StageSaveParam first;
    first.initForNewStageSetting(101);  // visible, never presented
    first.setFlagClearEffectEnd(true);
    first.setMissionStarPlayedCount(1);
    StageSaveParam second;
    second.initForDefaultOpenSetting(102);
    account->setStageParam({first, second});
    // Until the area's own clear has been shown, new stars are put in place without a presentation.
    AreaSaveParam area;
    area.initForNewStageSetting(1);
    area.setFlagClearEffectEnd(true, 1);
    account->setAreaParam({area});

    enterMap();
    EXPECT_EQ(map->getPendingEffects(), (std::vector<Effect>{{1, LocalMapLayer::EFFECT_MISSION}}));
    stepSeconds(0.2f);
    EXPECT_FALSE(map->isStageEffectActive());  // stars alone wait a moment before they are stamped
    ASSERT_TRUE(stepUntil([&] { return map->isStageEffectActive(); }, 1));
    ASSERT_TRUE(stepUntil([&] { return !map->isStageEffectActive(); }, 30));
    EXPECT_EQ(account->getStageSaveParamFromStageID(101)->getMissionStarPlayedCount(), 2);
}

TEST_F(LocalMapLayerTest, TheDancerWalksStepByStepAndAMissingPathCountsAsWalked)
{
    fourStagesSeen();  // nothing to present
    enterMap();
    ASSERT_FALSE(map->isStageEffectActive());
    ASSERT_EQ(map->currentStageIndex, 3);  // a returning player stands at the newest stage

    map->targetStageIndex = 0;
    map->selectState = LocalMapLayer::SELECT_WALKING;
    map->updateCharactorMoveAnimation(false);
    EXPECT_EQ(map->currentStageIndex, 2);  // the index moves when a step starts
    EXPECT_EQ(map->walkState, LocalMapLayer::WALK_BACKWARD);
    EXPECT_TRUE(map->locked());
    ASSERT_TRUE(stepUntil([&] { return map->selectState == LocalMapLayer::SELECT_PREPARED; }, 10));
    EXPECT_EQ(map->currentStageIndex, 0);
    EXPECT_EQ(map->walkState, LocalMapLayer::WALK_IDLE);
    EXPECT_FALSE(map->locked());

    // Without its path animations the walk must not hang with the buttons locked.
    map->_mapTimeline = nullptr;
    map->targetStageIndex = 2;
    map->selectState = LocalMapLayer::SELECT_WALKING;
    map->updateCharactorMoveAnimation(false);
    ASSERT_TRUE(stepUntil([&] { return map->selectState == LocalMapLayer::SELECT_PREPARED; }, 2));
    EXPECT_EQ(map->currentStageIndex, 2);
    EXPECT_FALSE(map->locked());
}

TEST_F(LocalMapLayerTest, ReachingAStagePreparesItsSetUpAndOpeningItHidesTheMapUntilItCloses)
{
    fourStagesSeen();
    enterMap();
    DialogSetup* setup = map->_setupDialog;
    ASSERT_NE(setup, nullptr);
    EXPECT_FALSE(setup->isVisible());

    map->targetStageIndex = 2;  // the second stage would play its scene first
    map->selectStageFunc();     // as a tap on the stage does
    EXPECT_EQ(setup->getStageId(), 103);
    EXPECT_FALSE(setup->isVisible());
    map->selectState = LocalMapLayer::SELECT_WALKING;
    map->updateCharactorMoveAnimation(false);
    ASSERT_TRUE(stepUntil([&] { return setup->isVisible(); }, 10));
    EXPECT_EQ(setup->getStageId(), 103);
    EXPECT_EQ(setup->getStageNumber(), 3);
    EXPECT_EQ(setup->mapId, 1);
    EXPECT_FALSE(map->getMapNode().isVisible());

    // The back button closes the set-up before it would leave the map.
    map->backButtonFunc();
    ASSERT_TRUE(stepUntil([&] { return !setup->isVisible(); }, 2));
    EXPECT_TRUE(map->getMapNode().isVisible());
    EXPECT_NE(CustomSceneManager::getInstance()->getLoadingNextSceneID(), SCENE_WORLD_MAP);
}

TEST_F(LocalMapLayerTest, AStageToComeBackToOpensItsSetUpAtOnceWithTheDancerAtItsIcon)
{
    fourStagesSeen();
    Intent back = LocalMapIntent{.backToStageId = 103}.toIntent();
    enterMap(&back);
    ASSERT_NE(map->_setupDialog, nullptr);
    EXPECT_TRUE(map->_setupDialog->isVisible());
    EXPECT_EQ(map->_setupDialog->getStageId(), 103);
    EXPECT_EQ(map->currentStageIndex, 2);
    EXPECT_FALSE(map->getMapNode().isVisible());
}

TEST_F(LocalMapLayerTest, APressThatStrays41PointsNoLongerChoosesItsStage)
{
    fourStagesSeen();
    enterMap();
    ASSERT_EQ(map->currentStageIndex, 3);
    Node* button = map->tryFind("//stage_04/stageButton");
    ASSERT_NE(button, nullptr);
    const Vec2 centre = button->toWorld(button->getContentSize().toVec2() * 0.5f);
    ASSERT_TRUE(LocalMapLayer::judgementTouchMapScroll(centre));

    // Sideways, so that the map, which only scrolls up and down, stays under the finger.
    const struct {
        float stray;
        bool chosen;
    } cases[] = {{41.5f, false}, {40.9f, true}, {0, true}};
    for (const auto& [stray, chosen] : cases) {
        touchDown(centre);
        EXPECT_EQ(map->selectState, LocalMapLayer::SELECT_NONE);
        touchMove(centre + Vec2(stray, 0));
        touchMove(centre);
        touchUp(centre);
        // The dancer stands there already: choosing it arrives at once, without a walk.
        EXPECT_EQ(map->selectState, chosen ? LocalMapLayer::SELECT_PREPARED : LocalMapLayer::SELECT_NONE) << stray;
        EXPECT_EQ(map->currentStageIndex, 3);
        EXPECT_FALSE(map->locked()) << stray;
        if (!chosen)
            continue;
        // The chosen stage's set-up covers the map; closing it gives the map back for the next press.
        ASSERT_TRUE(stepUntil([&] { return map->_setupDialog->isVisible(); }, 2)) << stray;
        map->backButtonFunc();
        ASSERT_TRUE(stepUntil([&] { return !map->_setupDialog->isVisible(); }, 2)) << stray;
    }

    // Over the status bar the map takes no touch at all.
    touchDown({centre.x, 1000});
    touchUp({centre.x, 1000});
    EXPECT_EQ(map->selectState, LocalMapLayer::SELECT_PREPARED);
}

TEST_F(LocalMapLayerTest, AVisitByAnyRoadTakesTheNewMarkOffItsAreasFlagAndKeepsTheOthers)
{
    WorldMapLayer::Nonvoratile before;
    before.readUp(WorldMapLayer::KEY_SAVED);
    before.doneEntered({2, WorldMapLayer::LIST_NORMAL});
    before.writeDown();

    fourStagesSeen();
    enterMap();  // straight to the map, as a return from a battle or the tutorial comes

    WorldMapLayer::Nonvoratile saved;
    saved.readUp(WorldMapLayer::KEY_SAVED);
    EXPECT_TRUE(saved.hasEntered({1, WorldMapLayer::LIST_NORMAL}));
    EXPECT_FALSE(saved.hasEntered({1, WorldMapLayer::LIST_HARD}));
    EXPECT_TRUE(saved.hasEntered({2, WorldMapLayer::LIST_NORMAL}));
}

TEST_F(LocalMapLayerTest, TheStagePlayedLastIsWhereTheDancerStandsOnTheWayBackAndOnlyOnce)
{
    fourStagesSeen();
    UserPreferences* preferences = UserPreferences::getInstance();
    preferences->setIntegerForKey(LocalMapLayer::PREF_MAP_ID, 2);
    preferences->setIntegerForKey(LocalMapLayer::PREF_PLAYED_STAGE_ID, 102);
    preferences->setIntegerForKey(LocalMapLayer::PREF_PLAYED_STAGE_NUM, 1);
    enterMap();
    EXPECT_EQ(map->getAreaId(), 1);  // the played stage's area wins over the remembered one
    EXPECT_EQ(map->currentStageIndex, 1);
    for (const char* key :
         {LocalMapLayer::PREF_MAP_ID, LocalMapLayer::PREF_PLAYED_STAGE_ID, LocalMapLayer::PREF_PLAYED_STAGE_NUM})
        EXPECT_EQ(preferences->getIntegerForKey(key, -1), -1) << key;

    // The next visit, and a return from the first stage (number 0 is kept), start at the newest stage.
    map->removeFromParent();
    preferences->setIntegerForKey(LocalMapLayer::PREF_PLAYED_STAGE_NUM, 0);
    enterMap();
    EXPECT_EQ(map->currentStageIndex, 3);
    EXPECT_EQ(preferences->getIntegerForKey(LocalMapLayer::PREF_PLAYED_STAGE_NUM, -1), 0);
}

TEST_F(LocalMapLayerTest, TheLastClearOfAnAreaEndsOnTheWorldMapAndIsShownOnce)
{
    std::vector<ResponseStageInfoList> records;
    std::vector<StageSaveParam> saves;
    for (int32_t id = 101; id <= 110; ++id) {
        records.push_back({.m_stage_id = id, .clear_count = 1});
        StageSaveParam save;
        save.initForDefaultOpenSetting(id);
        save.setFlagClearEffectEnd(id != 110);
        saves.push_back(save);
    }
    account->setResponseStageInfo(records);
    account->setStageParam(saves);
    AreaSaveParam area;
    area.initForNewStageSetting(1);
    area.setFlagVisible(true, 1);
    account->setAreaParam({area});

    // The area's last scene comes first, and nothing else runs while it plays.
    enterMap();
    stepSeconds(1);
    EXPECT_TRUE(CharaGekiLayer::isCharagekiPlay);
    EXPECT_FALSE(map->isStageEffectActive());
    map->removeFromParent();
    stepFrames(2);

    UserPreferences::getInstance()->setStringForKey("area_1_n_stg_end_chara_geki_played", "0,0,0,0,0,0,0,0,0,1");
    enterMap();
    // The basket lands on the area's own point of the map (320, 2160), however far the camera has scrolled it.
    Node* basket = nullptr;
    ASSERT_TRUE(stepUntil([&] { return (basket = map->tryFind("//pq_ui_04_AreaClear_Kago")) != nullptr; }, 30));
    ASSERT_LT(map->getMapNode()->getPosition().y, -1000);
    const Vec2 onTheMap = map->getMapNode()->toWorld({320, 2160});
    EXPECT_NEAR(basket->getWorldPosition().x, onTheMap.x, 0.5f);
    EXPECT_NEAR(basket->getWorldPosition().y, onTheMap.y, 0.5f);
    ASSERT_TRUE(stepUntil(
        [&] {
            return CustomSceneManager::getInstance()->getLoadingNextSceneID() == SCENE_WORLD_MAP ||
                   CustomSceneManager::getInstance()->getCurrentSceneID() == SCENE_WORLD_MAP;
        },
        60));
    EXPECT_TRUE(account->getAreaSaveParamFromAreaID(1)->isClearEffectEnd(1));
    EXPECT_TRUE(account->getStageSaveParamFromStageID(110)->isClearEffectEnd());
}

TEST_F(LocalMapLayerTest, PlayedDramasAreReadAndWrittenPerAreaAndDifficulty)
{
    UserPreferences* preferences = UserPreferences::getInstance();
    preferences->setStringForKey("area_1_n_stg_end_chara_geki_played", "0,1");
    preferences->setStringForKey("area_1_h_stg_end_chara_geki_played", "1");
    enterMap();
    EXPECT_FALSE(map->isStageNumCharagekiPlayed(0, false));
    EXPECT_TRUE(map->isStageNumCharagekiPlayed(1, false));
    EXPECT_FALSE(map->isStageNumCharagekiPlayed(10, false));  // only ten stages have flags
    map->currentStageIndex = 2;
    map->setCurrentCharaStageNumCharagekiPlayFlag(true);
    map->saveCharaGekiLocalData(true);
    EXPECT_EQ(preferences->getStringForKey("area_1_n_stg_start_chara_geki_played"), "0,0,1,0,0,0,0,0,0,0");

    map->removeFromParent();
    map = create<OpenMap>();
    Intent hard = LocalMapIntent{.difficulty = 2}.toIntent();
    ASSERT_TRUE(map->initWithIntent(&hard, nullptr));
    show(map);
    EXPECT_TRUE(map->isStageNumCharagekiPlayed(0, false));
    EXPECT_FALSE(map->isStageNumCharagekiPlayed(2, true));
}

}  // namespace
