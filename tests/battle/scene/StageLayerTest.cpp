/*
 * Checks how the stage host and its battle layers are chosen, built, refused and resumed, and how
 * a running layer follows the account, the turns and the mode. The host's tests work on a
 * StageSettingData record, whose controller is either generated from the stage or put in by hand
 * before initWithIntent takes it. The others start a battle through the rig and then change the
 * controller or the account directly, so that what the layer shows or returns can be compared with
 * that state. The last test leaves battles aside and taps buttons whose layout properties name an
 * action.
 */
#include "StageSceneRig.h"

#include "base/text/SystemMessage.h"
#include "battle/engine/chart/TurnDataManager.h"
#include "battle/engine/records/StageUnitData.h"
#include "data/account/AccountData.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "screens/battle/host/StageLayer.h"
#include "screens/battle/host/StageLayer_GameBattle.h"
#include "screens/battle/host/StageLayer_GameEvents.h"
#include "screens/battle/host/StageLayer_GameLive.h"
#include "screens/battle/host/UICallbackInterface.h"

#include <fmt/format.h>

#include <typeinfo>

namespace {

using StageLayerTest = StageSceneRig;

/// Rules whose chart names a boss that the unit table lacks.
class UnknownBoss : public StageController {
public:
    // Leaves a team that looks complete except for the boss's master record. An enemy unit that is
    // not a StageBossUnitData, or is null, fails the cast and stays untouched.
    void setupEnemyTeam() override
    {
        // The base goes first, because the enemy unit has to be set up before its unitBase can be
        // taken away.
        StageController::setupEnemyTeam();
        if (auto* boss = dynamic_cast<StageBossUnitData*>(getEnemyUnit()))
            boss->unitBase = nullptr;
    }
};

TEST_F(StageLayerTest, EachGameModeGetsItsBattleLayer)
{
    // The type is held by reference because std::type_info cannot be copied; the objects that
    // typeid yields last until the program ends.
    struct Row {
        eGameMode mode;
        eGameConnectType connection;
        const std::type_info& layer;
    };
    // The first row spells out its type so that the list's element type can be deduced; the others
    // then need only braces. Mode 9 is cast from a bare number and expects the plain
    // StageLayer_Game.
    for (const Row& row : {Row{eGameMode::Normal, eGameConnectType::Single, typeid(StageLayer_Game)},
                           {eGameMode::Plain, eGameConnectType::Single, typeid(StageLayer_Game)},
                           {static_cast<eGameMode>(9), eGameConnectType::Single, typeid(StageLayer_Game)},
                           {eGameMode::Normal, eGameConnectType::Multi, typeid(StageLayer_GameMulti)},
                           {eGameMode::Advent, eGameConnectType::Multi, typeid(StageLayer_GameAdvent)},
                           {eGameMode::Tower, eGameConnectType::Single, typeid(StageLayer_GameTower)},
                           {eGameMode::Live, eGameConnectType::Single, typeid(StageLayer_GameLive)},
                           {eGameMode::EndContents, eGameConnectType::Single, typeid(StageLayer_GameBattle)}}) {
        engine::Ref<StageSettingData> setting = StageSettingData::create();
        setting->mGameMode = row.mode;
        setting->mConnectType = row.connection;
        engine::Ref<StageLayer_Game> made = StageLayer::createGameLayer(*setting);
        ASSERT_TRUE(made);
        // Dereferencing gives the type of the object itself, not of the Ref, and the match is
        // exact: a derived layer would fail a row that expects StageLayer_Game.
        EXPECT_EQ(typeid(*made), row.layer) << static_cast<int32_t>(row.mode);
    }
}

TEST_F(StageLayerTest, TheHostTakesTheControllerOverFromTheRecord)
{
    engine::Ref<StageSettingData> setting = StageSettingData::create();
    setting->mStageID = STAGE;
    ASSERT_TRUE(setting->genStageController());
    // This reference of the test's own keeps the controller alive and its address comparable after
    // the record has dropped its pointer.
    const engine::Ref<StageController> made = setting->mController;
    auto* host = engine::make<StageLayer>();
    ASSERT_TRUE(host->initWithIntent(nullptr, setting.get()));
    // The record made before the switch is the one that plays; the record lets go of it.
    EXPECT_EQ(host->getController(), made.get());
    EXPECT_EQ(setting->mController, nullptr);
    ASSERT_TRUE(host->getGameLayer());
    EXPECT_EQ(host->getGameLayer()->getController(), made.get());
}

TEST_F(StageLayerTest, AHostWithoutAPlayableStageBuildsNothing)
{
    auto* bare = engine::make<StageLayer>();
    // Without a setting record the host refuses, and the refusal must leave no game layer behind.
    EXPECT_FALSE(bare->initWithIntent(nullptr, nullptr));
    EXPECT_EQ(bare->getGameLayer(), nullptr);

    // A chart whose boss the unit table does not know cannot be fought.
    engine::Ref<StageSettingData> unplayable = StageSettingData::create();
    unplayable->mStageID = STAGE;
    // The controller is made by hand here, since genStageController would not pick the test's
    // subclass. It is initialised, then given the record's parameters, and only then stored in the
    // record for the host to find.
    engine::Ref<StageController> rules = engine::make<UnknownBoss>();
    ASSERT_TRUE(rules->init());
    ASSERT_TRUE(rules->setupParameter(unplayable.get()));
    unplayable->mController = rules;
    auto* host = engine::make<StageLayer>();
    EXPECT_FALSE(host->initWithIntent(nullptr, unplayable.get()));
    EXPECT_EQ(host->getGameLayer(), nullptr);
    // A refusal also leaves the host without the controller it was offered, so nothing half built
    // can be reached through it.
    EXPECT_EQ(host->getController(), nullptr);
}

TEST_F(StageLayerTest, AResumedBattleKeepsTheTalliesItBroughtBack)
{
    engine::Ref<StageSettingData> first = StageSettingData::create();
    first->mStageID = STAGE;
    ASSERT_TRUE(first->genStageController());
    StageController& played = *first->mController;
    // The three tallies get different values, 1, 2 and 30, so that a mix-up between them would
    // show. They must be recorded before saveStorageData, which writes the snapshot.
    played.addRecord_Continue(1);
    played.addRecord_NoiseTouch(2, 30);
    played.saveStorageData();

    // The game was killed; the stage scene starts again from the snapshot and sets its battle up.
    engine::Ref<StageSettingData> again = StageSettingData::create();
    again->mStageID = STAGE;
    // This record brings no controller, only the stage and the resume flag, so the tallies read
    // below cannot come from the first controller's memory.
    again->mIsResume = true;
    auto* host = engine::make<StageLayer>();
    ASSERT_TRUE(host->initWithIntent(nullptr, again.get()));
    const StageController* resumed = host->getController();
    // Checked first, because the tallies mean something only if the controller really came from
    // the snapshot.
    ASSERT_TRUE(resumed->isResumed());
    EXPECT_EQ(resumed->getRecord().continues, 1);
    EXPECT_EQ(resumed->getRecord().noiseTouches, 2);
    EXPECT_EQ(resumed->getRecord().noiseDamage, 30);
}

TEST_F(StageLayerTest, TheStatusBarFollowsTheAccountDuringTheBattle)
{
    UserData& user = AccountData::getInstance()->getUserData();
    user.level = 1;
    user.stamina = 7;
    user.stamina_max = 30;
    user.recoverUnixTime = static_cast<int32_t>(START_DATE);
    ASSERT_TRUE(start());
    frame();
    // Pips are looked up by a two-digit name, so 7 becomes "//stamina/07/ON". A pip without that
    // node counts as unlit.
    const auto lit = [this](int32_t pip) {
        const engine::Node* on = layer->getRootNode()->tryFind(fmt::format("//stamina/{:02d}/ON", pip));
        return on && on->isVisible();
    };
    EXPECT_TRUE(lit(7));
    EXPECT_FALSE(lit(8));
    // Only the account changes, and the layer is not told. One frame must be enough for it to
    // notice.
    user.stamina = 9;
    frame();
    EXPECT_TRUE(lit(9));
}

TEST_F(StageLayerTest, TheEndOfAFeverTurnEndsTheFever)
{
    ASSERT_TRUE(start());
    ASSERT_TRUE(frameUntil(StageProgress::Playing));
    controller->setFeverLevel(FeverLevel::Fever);
    // The first argument is the turn that begins and the second the one that ends. Nothing is
    // called on the layer itself: the event alone must bring the fever level down and queue the
    // attack's presentation.
    StageEvent::sendEvent_changeTurn(eStageTurn::Attack, eStageTurn::Fever);
    EXPECT_EQ(controller->getFeverLevel(), FeverLevel::Normal);
    EXPECT_FALSE(layer->isDirectionQueueEmpty());  // the attack is on show
}

TEST_F(StageLayerTest, ThePreloadListFollowsTheModeAndTheRoom)
{
    const auto has = [](const std::vector<std::string>& files, const std::string& file) {
        return std::ranges::find(files, file) != files.end();
    };
    const auto single = StageLayer::getPreloadFiles(eGameMode::Normal, eGameConnectType::Single);
    // The first two entries are checked by position, the rest only for being in the list.
    EXPECT_EQ(single.front(), "stage/burst04_01.csb");
    EXPECT_EQ(single[1], "stage/burst05_01.csb");
    EXPECT_TRUE(has(single, "stage/ui_05_vs_single.csb"));
    EXPECT_TRUE(has(single, "stage/ui_05_rensen.csb"));
    const auto ranked = StageLayer::getPreloadFiles(eGameMode::EndContents, eGameConnectType::Single);
    EXPECT_TRUE(has(ranked, "stage/ui_05_stage_ui_base_battle.csb"));
    EXPECT_TRUE(has(ranked, "stage/ui_05_vs_battle.csb"));
    const auto live = StageLayer::getPreloadFiles(eGameMode::Live, eGameConnectType::Single);
    EXPECT_TRUE(has(live, "stage/ui_05_vs_live.csb"));
    EXPECT_TRUE(has(live, "stage/ui_05_rensen_encore_cutin.csb"));
    // Same mode as the list before, but in a room: the versus file is now the multi one, so the
    // connection outweighs Live here.
    const auto room = StageLayer::getPreloadFiles(eGameMode::Live, eGameConnectType::Multi);
    EXPECT_TRUE(has(room, "stage/ui_05_vs_multi.csb"));
    EXPECT_TRUE(has(room, "stage/ui_05_stage_ui_base_multi.csb"));
}

TEST_F(StageLayerTest, TheRankedBattleCountsItsBattleAndTurnFromOneAndShowsNoGameOver)
{
    ASSERT_TRUE(start(eGameMode::EndContents));
    // The count starts at 0 while the text must read "1", which shows that the layer adds one for
    // display.
    ASSERT_EQ(controller->getCurrentTurnCount(), 0);
    layer->updateUINode(0, true);
    for (const char* path : {"//text/battle_num", "//text/turn_num"}) {
        const auto* number = layer->getRootNode()->tryFind<engine::Text>(path);
        ASSERT_NE(number, nullptr) << path;
        EXPECT_EQ(number->getString(), "1") << path;
    }
    // True reports the game-over step as done at once, and no button node may have been added for
    // it.
    EXPECT_TRUE(layer->onProductGameover(layer->createDirectionQueue(StageLayer_Game::ProductGameover)));
    EXPECT_EQ(layer->getRootNode()->tryFind<engine::Node>("//node/btn"), nullptr);
}

TEST_F(StageLayerTest, TheEncoreCutInHidesTheEventTextThatTheTurnLacks)
{
    ASSERT_TRUE(start(eGameMode::Live));
    const char* event = controller->getTurnDataManager().getEventText();
    // A premise, not a result: the turn must have no event text, be it null or empty, or the
    // hidden nodes below would prove nothing.
    ASSERT_TRUE(!event || !*event);
    // The cut-in is never added to a parent, so this Ref is what keeps it alive during the checks.
    engine::Ref<engine::Node> cutin = layer->_createNode_RensenCutin();
    ASSERT_TRUE(cutin);
    for (const char* path : {"cutin/pq_text", "cutin2_root/cutin2/pq_text"})
        EXPECT_EQ(cutin->find<engine::Text>(path)->getString(), messageText(10000)) << path;
    EXPECT_FALSE(cutin->find<engine::Node>("cutin_enemy/pq_text")->isVisible());
    EXPECT_FALSE(cutin->find<engine::Node>("cutin_enemy/text_bg")->isVisible());
}

TEST_F(StageLayerTest, TheWayBackNamesTheStageUnlessItWasCleared)
{
    ASSERT_TRUE(start());
    const Intent failed = layer->makeReplaceSceneParam();
    // The fallback of 0 differs from STAGE, so a missing key fails the comparison.
    EXPECT_EQ(engine::valueOr(failed, "back_to_stage_id", 0), STAGE);
    EXPECT_EQ(engine::valueOr(failed, "multi_stage_id", 0), STAGE);
    controller->progress.result = eStageResult::Cleared;
    const Intent cleared = layer->makeReplaceSceneParam();
    // Absence is tested with contains, since valueOr would hide whether the key is there. The
    // multi stage id stays either way.
    EXPECT_FALSE(cleared.contains("back_to_stage_id"));
    EXPECT_EQ(engine::valueOr(cleared, "multi_stage_id", 0), STAGE);
}

TEST_F(StageLayerTest, ATurnIsRecordedOnceUnlessForced)
{
    ASSERT_TRUE(start());
    ASSERT_TRUE(frameUntil(StageProgress::Playing));
    // Counts the callbacks that have run by the time each call returns, which tells a turn that
    // needs no request from one that was sent.
    int32_t finishedAtOnce = 0;
    const auto count = [&finishedAtOnce] {
        ++finishedAtOnce;
        return true;
    };
    layer->callServerAPI_saveTurnInfo(count, true, false);
    EXPECT_EQ(finishedAtOnce, 0);  // it went to the server
    layer->callServerAPI_saveTurnInfo(count, true, false);
    EXPECT_EQ(finishedAtOnce, 1);  // the turn has its record: nothing to send
    const TurnLog& log = controller->turnLog;
    // Two calls for the same turn leave one record, and lastTurn holds the total turn count by
    // which the repeat is recognised.
    EXPECT_EQ(log.records.size(), 1u);
    EXPECT_EQ(log.lastTurn, controller->getTotalTurnCount());
}

// The smallest layer that can hold tap actions; bind opens the interface's _setCallback to the
// test.
class Taps : public engine::Layer, public UICallbackInterface {
public:
    void bind(engine::Node* root) { _setCallback(root); }
};

TEST_F(StageLayerTest, TapsThatALayoutNamesReachTheirLatestAction)
{
    auto* taps = show(engine::make<Taps>());
    auto* button = engine::make<engine::Button>();
    button->init();
    button->setContentSize({200, 80});
    // The two buttons are 80 high and 300 apart, so a tap on one cannot land on the other.
    button->setPosition({320, 400});
    button->setCustomProperty(R"({"tap": "retire"})");
    auto* unnamed = engine::make<engine::Button>();
    unnamed->init();
    unnamed->setContentSize({200, 80});
    unnamed->setPosition({320, 700});
    // No action is registered under this name, so tapping it must simply do nothing.
    unnamed->setCustomProperty(R"({"tap": "nobody"})");
    taps->addChild(button);
    taps->addChild(unnamed);

    std::vector<std::string> heard;
    taps->setTapAction(
        "retire", [&heard] { heard.emplace_back("first"); }, SE_NONE);
    taps->setTapAction(
        "retire", [&heard] { heard.emplace_back("second"); }, SE_NONE);
    // Both actions are set under one name before the layout is bound. The later one replaces the
    // earlier, so a single tap is heard once, as "second".
    taps->bind(taps);
    tap(button);
    tap(unnamed);
    stepFrames(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"second"}));
}

}  // namespace
