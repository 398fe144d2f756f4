/*
 * Checks the ranked battle's screens outside the battle itself: the order of opponents, the
 * records saved on the device, and the windows for history, season start, fame bonus, set-up and
 * opponent details. The tests place their input in UserPreferences, EndContentsData or the
 * arguments of setup(), then build the screen and read its nodes, in several cases after a few
 * frames. One test swaps the global file hook and has to put it back, since later file reads go
 * through it.
 */
#include "base/platform/UserPreferences.h"
#include "data/account/AccountData.h"
#include "data/account/records/UnitData.h"
#include "data/account/records/UserData.h"
#include "data/events/EndContentsData.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/services/Files.h"
#include "net/call/ServerAPICall.h"
#include "net/connection/HttpContext.h"
#include "parts/ranked/DialogFameBonusGet.h"
#include "parts/setup/DialogBattleStageDetail.h"
#include "parts/setup/StageDetailBoothParts.h"
#include "screens/ranked/DialogEndContentsBattleHistory.h"
#include "screens/ranked/DialogEndContentsBattleNowSeason.h"
#include "screens/ranked/DialogEndContentsBattleOpponentInfo.h"
#include "screens/ranked/DialogEndContentsBattleSetup.h"
#include "screens/ranked/EndContentsLayer_Battle.h"
#include "screens/result/ResultLayer_Base.h"
#include "support/GameTest.h"
#include "support/MasterData.h"
#include "ui/Ui.h"
#include "ui/icons/chara/CharaIconNode.h"
#include "ui/nodes/LayoutCache.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

using namespace engine;
using testing::ElementsAre;

namespace {

using SaveData = EndContentsLayer_Battle::PlayerBestRecordSaveData;

// Gives the listed units a fixed level of 5. Their order matters, as the set-up dialog takes the
// first one for the leader.
ResponseEndContentsUserData opponentWith(int32_t fan, std::vector<int32_t> units = {})
{
    ResponseEndContentsUserData opponent{.fan = fan};
    for (const int32_t id : units)
        opponent.unit_data.push_back({.unitId = id, .level = 5});
    return opponent;
}

TEST(RankedOpponents, TheMostFansComeFirstAndEqualFansKeepTheirOrder)
{
    using Layer = EndContentsLayer_Battle;
    // The result lists indexes into the input, best first, and holds exactly three. Fans of 4, 8,
    // 6 and 7 give 1, 3, 2 and drop the fourth. With only two opponents the last place still holds
    // 2, which is no valid index, so it must be compared with the list's size before use.
    for (const auto& [fans, order] : std::vector<std::pair<std::vector<int32_t>, std::array<int32_t, 3>>>{
             {{10, 30, 20}, {1, 2, 0}}, {{5, 5, 9}, {2, 0, 1}}, {{4, 8, 6, 7}, {1, 3, 2}}, {{1, 2}, {1, 0, 2}}}) {
        std::vector<ResponseEndContentsUserData> opponents;
        for (const int32_t fan : fans)
            opponents.push_back(opponentWith(fan));
        EXPECT_EQ(Layer::orderByFans(opponents), order);
    }
}

class RankedScreenTest : public support::GameTest {
protected:
    static UserPreferences& preferences() { return *UserPreferences::getInstance(); }
};

TEST_F(RankedScreenTest, TheBestRecordIsSavedAsPrettyTextAndReadBack)
{
    const SaveData record{
        .playCount = 12, .winCount = 9, .winRate = 75, .winStreak = 4, .ranking = 8, .classId = 3, .fun = 1200};
    ASSERT_TRUE(record.save());
    EXPECT_EQ(preferences().getIntegerForKey(SaveData::KEY_VERSION), 1);
    // The text is compared in full, so the key names, their order and the indent of four spaces
    // are all part of the saved format.
    EXPECT_EQ(
        preferences().getStringForKey(SaveData::KEY_DATA),
        "{\n    \"BestRecord\": {\n        \"playCount\": 12,\n        \"winCount\": 9,\n        \"winRate\": 75,\n"
        "        \"winStreak\": 4,\n        \"ranking\": 8,\n        \"classId\": 3,\n        \"fun\": 1200\n"
        "    }\n}");
    SaveData loaded;
    ASSERT_TRUE(loaded.load());
    // The record names things differently: classId becomes rank, fun becomes fan and winRate
    // becomes win_rete.
    const ResponseEndContentsRecord best = loaded.toRecord();
    EXPECT_EQ(best.rank, 3);
    EXPECT_EQ(best.fan, 1200);
    EXPECT_EQ(best.win_rete, 75);

    // Another version, or damaged text, counts as nothing saved.
    for (const auto& [version, text] :
         std::vector<std::pair<int32_t, std::string>>{{2, preferences().getStringForKey(SaveData::KEY_DATA)},
                                                      {1, ""},
                                                      {1, "{\"BestRecord\": {\"playCount\": 1"},
                                                      {1, "{\"BestRecord\": {\"playCount\": \"many\"}}"}}) {
        // The cases were built before this first write, so the first one still holds the good text
        // and fails by its version alone. The others have the right version but text that is
        // empty, cut off or of the wrong type.
        preferences().setIntegerForKey(SaveData::KEY_VERSION, version);
        preferences().setStringForKey(SaveData::KEY_DATA, text);
        SaveData again;
        EXPECT_FALSE(again.load()) << text;
    }
}

TEST_F(RankedScreenTest, TheLastJoinedSeasonIsReadOnlyUnderItsVersion)
{
    Ref<EndContentsLayer_Battle> layer = make<EndContentsLayer_Battle>();
    EXPECT_FALSE(layer->_loadPlayerSeasonSaveData());
    EXPECT_EQ(layer->getLastJoinedSeasonId(), 0);
    // An id without its version must not be trusted by the load, so this call still fails; adding
    // the version is what makes the same id readable.
    preferences().setIntegerForKey(EndContentsLayer_Battle::KEY_SEASON_ID, 2);
    EXPECT_FALSE(layer->_loadPlayerSeasonSaveData());
    preferences().setIntegerForKey(EndContentsLayer_Battle::KEY_SEASON_VERSION, 1);
    EXPECT_TRUE(layer->_loadPlayerSeasonSaveData());
    EXPECT_EQ(layer->getLastJoinedSeasonId(), 2);
}

TEST_F(RankedScreenTest, AHistoryDashesAnEmptySeasonBetweenSeasonsOnly)
{
    EndContentsData& ranked = *EndContentsData::getInstance();
    ranked.getCurrentRecord() = {};
    // 123456 fans goes beyond the five digits shown and appears as 99999.
    ranked.getBestRecord() = {.fan = 123456, .play_count = 3, .win_count = 2, .win_rete = 66, .rank = 7};
    for (const bool between : {true, false}) {
        DialogEndContentsBattleHistory* history = show(DialogEndContentsBattleHistory::create());
        history->setup(between);
        stepFrames(2);
        const ui::Element season = history->getContent()["root/SeasonRecord_Node"];
        const ui::Element best = history->getContent()["root/TopRecord_Node"];
        // Between seasons an empty record is shown as a dash, during one as a true 0. The class is
        // a dash in both cases, since the empty record names none.
        EXPECT_EQ(season["PlayCountNode/num"].as<Text>()->getString(), between ? "-" : "0");
        EXPECT_EQ(season["ClassRecordNode/num"].as<Text>()->getString(), "-");
        EXPECT_EQ(best["FanRecordNode/num"].as<Text>()->getString(), "99999");
        EXPECT_EQ(best["WinPercentNode/num"].as<Text>()->getString(), "66%");
        EXPECT_EQ(best["ClassRecordNode/num"].as<Text>()->getString(), "Bronze Fan");
        history->removeFromParent();
    }
}

TEST_F(RankedScreenTest, TheSeasonStartListsSevenBonusDancersInOneRowOfFiveAndOneOfTwoWithoutAnEmptyRow)
{
    // The running season's bonus group, given seven dancers.
    support::MasterData master;
    std::vector<std::string> bonuses;
    for (int32_t n = 1; n <= 7; ++n)
        bonuses.push_back(fmt::format(R"("id": {0}, "effective_group": 2, "unit_id": {0})", n));
    master.patch("m_battle_effective_unit", bonuses);
    ASSERT_TRUE(EndContentsData::getInstance()->loadData(master.folder()));
    HttpContext::getInstance()->setServerTime(START_DATE);

    DialogEndContentsBattleNowSeason* window = show(DialogEndContentsBattleNowSeason::create());
    window->setup();
    stepFrames(2);
    const auto* view = window->getContent().find<ScrollView>("//root/pq_ScrollView");
    ASSERT_NE(view, nullptr);
    const auto& icons = window->getIcons();
    ASSERT_EQ(icons.size(), 7U);
    // The sample icon stands at (55, -60) with a step of (95, -110) in a view 240 high: 7 div 5 = 1 row, so the
    // height is max(|-120 - 110|, 240) = 240, the view's own, and nothing scrolls.
    EXPECT_FLOAT_EQ(view->getInnerSize().height, 240);
    // Icon k stands in column k % 5 and row k / 5, with y counted from the bottom. Icon 4 is at 55
    // + 4 * 95 = 435 and 240 - 60 = 180; icon 5 starts the second row at 55 and 180 - 110 = 70.
    for (const auto& [k, x, y] : {std::tuple(0, 55.f, 180.f), {4, 435.f, 180.f}, {5, 55.f, 70.f}, {6, 150.f, 70.f}}) {
        EXPECT_FLOAT_EQ(icons[static_cast<size_t>(k)]->getPosition().x, x) << k;
        EXPECT_FLOAT_EQ(icons[static_cast<size_t>(k)]->getPosition().y, y) << k;
    }
}

TEST_F(RankedScreenTest, TheFameBonusClosesOnlyAfterItsFirstSecond)
{
    DialogFameBonusGet* dialog = DialogFameBonusGet::create();
    dialog->setup(1, {});
    show(dialog);
    // Time is fed in by hand: 0.4 + 0.4 = 0.8 seconds is still too early to close, and the 0.3
    // below brings it to 1.1.
    for (const float dt : {0.4f, 0.4f}) {
        dialog->update(dt);
        dialog->onCloseButtonAction();
        EXPECT_NE(dialog->getParent(), nullptr);
    }
    EXPECT_FALSE(dialog->isClosable());
    dialog->update(0.3f);
    EXPECT_TRUE(dialog->isClosable());
    // Closing takes the dialog out of the scene, which may free it; the reference keeps it valid
    // for the last check.
    const Ref<DialogFameBonusGet> held = dialog;
    dialog->onCloseButtonAction();
    EXPECT_EQ(dialog->getParent(), nullptr);
}

TEST_F(RankedScreenTest, TheSetUpListsTheOpponentsLeaderLastAndCentresItsBooths)
{
    ServerAPICall call;
    TouchManager lock;
    DialogEndContentsBattleSetup* setup = show(DialogEndContentsBattleSetup::create());
    setup->setTouchManager(&lock);
    setup->setup(&call, 0);
    ResponseEndContentsUserData opponent = opponentWith(50, {1, 2, 3, 4});
    setup->setupStage(opponent, 2, 9401, 0);
    const auto& enemies = setup->getEnemyUnits();
    // The opponent's first unit, 1, is the leader and moves to the last place, so the others step
    // forward and 2 comes first.
    EXPECT_EQ(enemies[0].unitId, 2);
    EXPECT_EQ(enemies[3].unitId, 1);
    EXPECT_EQ(setup->getEnemyAttribute(), 2);  // Sora's wind

    // Setting up the same dialog again with two units has to hide the booths left over from the
    // four before. The two that remain stand 133.33 apart around 0, so each is 66.665 from the
    // centre.
    setup->setupStage(opponentWith(50, {5, 6}), 2, 9401, 0);
    std::vector<float> places;
    for (Node* child : setup->getLayout()["EnemyWindow"]->getChildren())
        if (auto* booth = dynamic_cast<StageDetailBoothParts*>(child); booth && booth->isVisible())
            places.push_back(booth->getPosition().x);
    ASSERT_EQ(places.size(), 2U);
    EXPECT_NEAR(places[0], -66.665f, 1e-3);
    EXPECT_NEAR(places[1], 66.665f, 1e-3);
}

TEST_F(RankedScreenTest, TheOpponentsDetailShowsATabForEachDancer)
{
    DialogBattleStageDetail* detail = show(DialogBattleStageDetail::create());
    // A 0 is an empty place and gets no tab.
    detail->setup({1, 2, 3, 0});
    stepFrames(2);
    const ui::Element content = detail->getContent();
    EXPECT_TRUE(content["1stNode"].isVisible());
    EXPECT_TRUE(content["3rdNode"].isVisible());
    EXPECT_FALSE(content["4thNode"].isVisible());
    EXPECT_EQ(detail->getCurrentTab(), 0);
    // Tabs count from 0, so 3 is the empty fourth place and the request is ignored; 2 is the third
    // dancer.
    detail->setEnemyDetailTab(3);
    EXPECT_EQ(detail->getCurrentTab(), 0);
    detail->setEnemyDetailTab(2);
    EXPECT_EQ(detail->getCurrentTab(), 2);
    EXPECT_EQ(content["window/BgClipping/pq_CharaName"].as<Text>()->getString(), "Akane");
}

/// Reads through the game's own hook, except for one file, which cannot be read (as while it is being rewritten).
struct UnreadableFile : ReadHook {
    UnreadableFile(std::string hidden, std::shared_ptr<ReadHook> next)
        : hidden(std::move(hidden)), next(std::move(next))
    {}
    // Without a next hook the file is read unhooked, as a hooked read would come straight back
    // here.
    std::optional<std::string> read(const std::string& name) override
    {
        if (name.ends_with(hidden))
            return std::nullopt;
        return next ? next->read(name) : Files::readUnhooked(name);
    }
    // Has to agree with read(), so the hidden file is reported as missing too.
    bool exists(const std::string& name) override
    {
        return !name.ends_with(hidden) && (next ? next->exists(name) : !Files::fullPath(name).empty());
    }

    std::string hidden;
    std::shared_ptr<ReadHook> next;
};

TEST_F(RankedScreenTest, TheOpponentsDetailLeavesQuietlyWhenALayoutCannotBeRead)
{
    for (const char* hidden : {DialogBattleStageDetail::FRAME_CSB, DialogBattleStageDetail::ENEMY_CSB}) {
        SCOPED_TRACE(hidden);
        const std::shared_ptr<ReadHook> game = Files::getReadHook();
        Files::setReadHook(std::make_shared<UnreadableFile>(hidden, game));
        // Layouts cached by earlier tests would hide the failure, so both caches are emptied to
        // force a real read.
        LayoutLoader::purge();
        LayoutCache::clearDataCache();
        // A parent of its own makes the dialog's departure visible as an empty child list, without
        // touching the dialog, which may be freed by then.
        Node* host = show(Node::create());
        auto* detail = DialogBattleStageDetail::create();
        host->addChild(detail);
        detail->setup({1, 2, 3, 0});
        stepFrames(2);
        // Put back before the check, so a failed expectation cannot leave the hook in place. The
        // second purge drops whatever was loaded while the file was hidden.
        Files::setReadHook(game);
        LayoutLoader::purge();
        EXPECT_TRUE(host->getChildren().empty());
    }
}

TEST_F(RankedScreenTest, AnOpponentsEmptyPlaceLeavesItsIconsToTheNext)
{
    DialogEndContentsBattleOpponentInfo* info = show(DialogEndContentsBattleOpponentInfo::create());
    info->setup({{{0, 0}, {2, 12}, {3, 7}, {0, 0}}});
    stepFrames(2);
    // The places with id 0 make no icon and use up no holder, so the second and third places fill
    // icon01 and icon02.
    ASSERT_EQ(info->getIcons().size(), 2U);
    EXPECT_EQ(info->getIcons()[0]->getParent(), info->getContent()["//root/icon01"].get());
    EXPECT_EQ(info->getIcons()[1]->getParent(), info->getContent()["//root/icon02"].get());
}

}  // namespace
