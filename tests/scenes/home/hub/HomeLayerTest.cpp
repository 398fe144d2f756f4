/*
 * Checks the home screen's flow for a returning player: news dramas, speeches, login bonuses, the
 * invitation balloon, the back key, menu switches and unlocks. The news functions are static and
 * are tested without a scene. For the rest, the fixture fills the account, the preferences and the
 * static invitation fields before a HomeLayer is shown and initialised. Tests then call the disc's
 * callbacks themselves or send taps and back keys, and step time so that the home can react.
 * Account data and static fields outlive a single home, which is why entering it twice can give
 * different results.
 */
#include "screens/home/HomeLayer.h"
#include "base/platform/UserPreferences.h"
#include "chrome/MenuNode.h"
#include "data/account/AccountData.h"
#include "data/account/records/UnitData.h"
#include "data/account/records/UserData.h"
#include "data/master/ConstData.h"
#include "data/master/records/NewsRecords.h"
#include "data/master/records/UnitRecords.h"
#include "parts/drama/CharaGekiLayer.h"
#include "screens/home/HomeDisc.h"
#include "screens/home/HomeNavigator.h"
#include "screens/home/loginbonus/DialogLogInBonus.h"
#include "screens/home/loginbonus/LogInBonusSheet.h"
#include "shell/guide/TutorialOutGame.h"
#include "shell/guide/TutorialRecords.h"
#include "shell/intents/WorldMapIntent.h"
#include "support/GameTest.h"
#include "ui/Ui.h"

using namespace engine;

namespace {

NewsScenario scenario(int32_t newsId, int32_t drama)
{
    NewsScenario row;
    row.info_id = newsId;
    row.scenario_id = drama;
    return row;
}

TEST(HomeNewsDramas, EachUnplayedNewsQueuesItsOwnDramaAndLeftNewsAreForgotten)
{
    using Q = HomeLayer::QueuedScenario;
    // 10 and 11 share drama 5: each is queued by itself, so that each is marked as played when its turn comes.
    const std::vector<NewsScenario> rows{scenario(10, 5), scenario(11, 5), scenario(12, 7), scenario(13, 8)};
    std::vector<int32_t> played{12, 99};
    // 10 and 11 are queued; 12 has been played, 14 has no drama, and 13 is not among the news on
    // show.
    EXPECT_EQ(HomeLayer::queueNewsScenarios({10, 11, 12, 14}, played, rows), (std::vector<Q>{{10, 5}, {11, 5}}));
    EXPECT_EQ(played, std::vector<int32_t>{12});  // 99 is no longer on show

    played = {10, 11};
    // 10 and 11 are on show and already played, so they stay in the list and only 13 is queued.
    EXPECT_EQ(HomeLayer::queueNewsScenarios({13, 10, 11}, played, rows), (std::vector<Q>{{13, 8}}));
    EXPECT_TRUE(HomeLayer::queueNewsScenarios({}, played, rows).empty());
    // With no news on show, the whole played list is forgotten too.
    EXPECT_TRUE(played.empty());
}

TEST(HomeNewsDramas, ThePlayedListIsSavedAsJsonAndAnUnreadableOneIsIgnored)
{
    const std::string text = HomeLayer::writePlayedNewsIds({3, 40});
    // The key belongs to the saved format: text with the list under another key is ignored on
    // reading, as the damaged samples below show.
    EXPECT_NE(text.find("\"scenarioPlayedNewsIdList\""), std::string::npos);
    // The 1 must be gone afterwards, because a successful read replaces the list and does not add
    // to it.
    std::vector<int32_t> read{1};
    HomeLayer::readPlayedNewsIds(text, read);
    EXPECT_EQ(read, (std::vector<int32_t>{3, 40}));
    // Empty text, text that is not JSON, a missing key and a value that is no list: each must
    // leave the ids read before untouched, not clear them.
    for (const char* damaged : {"", "not json", "{\"other\": [1]}", "{\"scenarioPlayedNewsIdList\": \"x\"}"}) {
        HomeLayer::readPlayedNewsIds(damaged, read);
        EXPECT_EQ(read, (std::vector<int32_t>{3, 40})) << damaged;
    }
}

class HomeLayerTest : public support::GameTest {
protected:
    HomeLayerTest()
    {
        std::vector<UnitData> units;
        for (const int32_t id : {1, 2, 3, 4}) {
            UnitData unit;
            unit.m_unit_id = id;
            units.push_back(unit);
        }
        AccountData::getInstance()->setUnitData(std::move(units));
        // Slot n holds unit n + 1, which is why the speech of slot 2 is later compared with unit
        // 3.
        AccountData::getInstance()->setTeamData({TeamData{.team_no = 1, .unit_no = {1, 2, 3, 4}}});
        AccountData::getInstance()->setCurrentTeam(1);
        // A returning player, past every tutorial.
        UserPreferences::getInstance()->setIntegerForKey(tutorial::KEY_STEP, TutorialOutGame::FINISHED_STEP);
        TutorialOutGame::clear();
        TutorialOutGame::setOpeningTutorialFlag(TutorialOutGame::OPENING_LAST_DOWNLOAD, true);
        TutorialOutGame::setTutorialIndividualPlayed(TutorialOutGame::TUTORIAL_MULTI_ROOM_LIST);
        // These fields are static, so an invitation from an earlier test would otherwise decide
        // whether the balloon shows in this one.
        MenuNode::mulitiInviteDrawTimeLimit = 0;
        MenuNode::multiInviteNormalManageId = 0;
        MenuNode::multiInviteLINEParameter.clear();
    }

    /// The home as the scene manager shows it, without its first requests.
    HomeLayer* enterHome()
    {
        // Overwrites `home`, so a test that enters a second time first takes the old layer out of
        // the scene.
        home = create<HomeLayer>();
        show(home);
        EXPECT_TRUE(home->initWithIntent(nullptr, nullptr));
        stepFrames(2);
        return home;
    }

    // Needs enterHome() first, as `home` is null until then.
    Node* node(const std::string& path) const { return home->find("//" + path); }

    HomeLayer* home = nullptr;
};

TEST_F(HomeLayerTest, ACharacterNeverSaysTheSameLineTwiceInARow)
{
    // Each draw is told the one before it, with -1 for none yet. Many rounds are needed because a
    // single pair of draws could differ by chance.
    for (int32_t last = -1, n = 0; n < 200; ++n) {
        const int32_t next = HomeLayer::drawSpeechChoice(last);
        ASSERT_NE(next, last);
        ASSERT_GE(next, 0);
        ASSERT_LE(next, 3);
        last = next;
    }
    const UnitDataBase& unit = *ConstData::getInstance()->getUnitBase(1);
    // Choices 0 to 2 are the unit's speech texts, each with its own voice; choice 3 is the flavor
    // text, with VC_SYS_GET.
    const struct {
        int32_t choice;
        std::string text;
        int32_t voice;
    } lines[] = {{0, unit.textData.speech_text[0], VC_SYS_HOME_A},
                 {1, unit.textData.speech_text[1], VC_SYS_HOME_B},
                 {2, unit.textData.speech_text[2], VC_SYS_HOME_C},
                 {3, unit.textData.flavor_text, VC_SYS_GET}};
    for (const auto& [choice, text, voice] : lines) {
        EXPECT_EQ(HomeLayer::speechOf(unit, choice).text, text);
        EXPECT_EQ(HomeLayer::speechOf(unit, choice).voice, voice);
    }
}

TEST_F(HomeLayerTest, TheFrontCharacterSpeaksUntilTheDiscTurnsAgain)
{
    enterHome();
    Node* comment = node("pq_CharaComment");
    EXPECT_FALSE(comment->isVisible());
    EXPECT_TRUE(home->getNavigator()->isVisible());

    home->onDiscTapped(2);  // as the disc reports a tap, and then the end of the turn
    EXPECT_EQ(home->getFocusedPosition(), 2);
    // The tap only moves the focus. The speech waits for the report that the character has arrived
    // in front.
    EXPECT_FALSE(comment->isVisible());
    home->onDiscAdjustComplete(2);
    EXPECT_TRUE(comment->isVisible());
    // The navigator and the menu buttons give way to the speech, and come back when it ends.
    EXPECT_FALSE(home->getNavigator()->isVisible());
    EXPECT_FALSE(node("mail_button")->isVisible());
    const std::string first = node("pq_SkillDiscription")->getShownText();
    const UnitDataBase& unit = *ConstData::getInstance()->getUnitBase(3);
    // Which line is drawn is not fixed, so any of the four passes.
    const std::vector<std::string> lines{unit.textData.speech_text[0], unit.textData.speech_text[1],
                                         unit.textData.speech_text[2], unit.textData.flavor_text};
    EXPECT_NE(std::ranges::find(lines, first), lines.end()) << first;

    // A tap on the speaking character draws another line at once.
    home->onDiscTapped(2);
    // The character is already in front, so the new line needs no second report from the disc.
    EXPECT_TRUE(comment->isVisible());
    EXPECT_NE(std::ranges::find(lines, node("pq_SkillDiscription")->getShownText()), lines.end());

    // A tap anywhere else ends the speech and the disc turns on.
    tap({320, 100});
    EXPECT_FALSE(comment->isVisible());
    EXPECT_TRUE(home->getNavigator()->isVisible());
    EXPECT_TRUE(node("news_button")->isVisible());
    // The disc's state is read one frame after the tap that ended the speech.
    stepFrames(1);
    EXPECT_EQ(home->getDisc()->getState(), HomeDisc::STATE_AUTO_ROTATION);
}

TEST_F(HomeLayerTest, AnUnknownLoginBonusIsPassedOverAloneAndTheListIsCleared)
{
    AccountData::getInstance()->setUpdateLoginDataList(
        R"({"login_bonus_data": [{"m_login_bonus_id": 1, "day": 3}, {"m_login_bonus_id": 777, "day": 1},
                                 {"m_login_bonus_id": 1, "day": 4}]})");
    // The unknown bonus 777 is still in the list here; it is the home that passes over it, not the
    // reading of the data.
    ASSERT_EQ(AccountData::getInstance()->getUpdateLogin().size(), 3u);
    enterHome();
    std::vector<int32_t> days;
    // Three bonuses need at most three rounds and the loop leaves when no dialog is found; the
    // bound of five stops it if one never closes.
    for (int32_t n = 0; n < 5; ++n) {
        auto* dialog = home->tryFind<DialogLogInBonus>("//" + std::string(HomeLayer::LOGIN_BONUS_NAME));
        if (!dialog)
            break;
        // The last tap leads to the dialog's removal, and this reference keeps it alive until the
        // round is over.
        const Ref<DialogLogInBonus> held = dialog;
        // The index counts from 0, so day 3 is found as 2.
        days.push_back(dialog->getSheet()->getTodayIndex() + 1);
        stepSeconds(0.6f);
        dialog->onTap();  // past the animations
        stepFrames(1);
        dialog->onTap();  // the rewards
        stepSeconds(1);
        dialog->onTap();  // they are taken, and the next bonus comes
        stepSeconds(1);
    }
    // The bonus after the unknown one still shows, so a bad entry does not end the chain.
    EXPECT_EQ(days, (std::vector<int32_t>{3, 4}));
    EXPECT_TRUE(AccountData::getInstance()->getUpdateLogin().empty());
}

TEST_F(HomeLayerTest, TheBackKeyGoesToTheLoginBonusWhileItShows)
{
    AccountData::getInstance()->setUpdateLoginDataList(R"({"login_bonus_data": [{"m_login_bonus_id": 1, "day": 2}]})");
    enterHome();
    // Counted before any key press; a question about the title would add a child.
    const size_t dialogs = node("pq_DialogNode")->getChildCount();
    stepSeconds(0.6f);
    pressBack();  // skips the animations
    stepFrames(1);
    pressBack();  // shows the rewards
    stepSeconds(1);
    pressBack();  // takes them
    stepSeconds(1);
    EXPECT_EQ(home->tryFind("//" + std::string(HomeLayer::LOGIN_BONUS_NAME)), nullptr);
    EXPECT_EQ(node("pq_DialogNode")->getChildCount(), dialogs) << "no question about the title";
}

TEST_F(HomeLayerTest, TheInvitationBalloonCountsDownAndHidesDuringADrama)
{
    ResponseRandomInvite invitation;
    invitation.manage_id = 5;
    AccountData::getInstance()->setRandomInviteList({invitation});
    enterHome();
    Node* balloon = node("pq_window_sell");
    EXPECT_TRUE(balloon->isVisible());
    EXPECT_EQ(node("IinfoImage_0/pq_Text")->getShownText(), HomeLayer::COMMENT_TEXT);
    // The home notes the id it has shown in a static field, by which a later home knows the same
    // invitation again.
    EXPECT_EQ(MenuNode::multiInviteNormalManageId, 5);
    EXPECT_FALSE(node("pq_Diamond")->isVisible());  // no first-time reward to win

    // The home looks at this static flag as frames pass, so each change needs a step before it
    // shows. It has to be false again at the end, or it would carry over into other tests.
    CharaGekiLayer::isCharagekiPlay = true;
    stepFrames(1);
    EXPECT_FALSE(balloon->isVisible());
    CharaGekiLayer::isCharagekiPlay = false;
    stepFrames(1);
    EXPECT_TRUE(balloon->isVisible());

    // The same invitation is not shown again once its time has run out.
    const float limit = MenuNode::mulitiInviteDrawTimeLimit;
    // With no time left the balloon would be gone already, and the wait below would prove nothing.
    ASSERT_GT(limit, 0);
    stepSeconds(limit + 0.5f);
    EXPECT_FALSE(balloon->isVisible());
    // A new home gets the same invitation, 5, but the id and the spent time limit are static and
    // survive the old layer.
    home->removeFromParent();
    enterHome();
    EXPECT_FALSE(node("pq_window_sell")->isVisible());

    // A new one is.
    AccountData::getInstance()->setMultiFirstTimeNum(2);
    // Id 6 differs from the noted 5, so the invitation counts as new and gets time of its own.
    invitation.manage_id = 6;
    AccountData::getInstance()->setRandomInviteList({invitation});
    stepFrames(1);
    home->removeFromParent();
    enterHome();
    EXPECT_TRUE(node("pq_window_sell")->isVisible());
    // With first-time rewards left to win, the diamond shows and the second info image takes the
    // place of the first.
    EXPECT_TRUE(node("pq_Diamond")->isVisible());
    EXPECT_TRUE(node("pq_InfoImage02")->isVisible());
    EXPECT_FALSE(node("pq_InfoImage01")->isVisible());
}

TEST_F(HomeLayerTest, TheBackKeyAsksBeforeGoingBackToTheTitleAndASecondOneCloses)
{
    enterHome();
    pressBack();
    stepSeconds(0.5f);
    // The question just opened is the last child of the dialog node.
    Node* dialog = node("pq_DialogNode")->getChildren().back();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_NE(dialog->find("//pq_Text"), nullptr);
    EXPECT_EQ(dialog->find("//pq_Text")->getShownText(), "Return to the title screen?");
    pressBack();
    stepSeconds(0.5f);
    EXPECT_FALSE(dialog->isVisible());
}

}  // namespace

namespace {

TEST_F(HomeLayerTest, AMenuWindowButtonLetsTheTeamFlyOffAndSwitchesOnce)
{
    enterHome();
    home->onDiscTapped(1);
    home->onDiscAdjustComplete(1);  // a speech with its blocker
    // `go` only records the intents, so no scene is really switched and the calls can be counted.
    std::vector<Intent> switches;
    int32_t prepared = 0;
    const HomeLayer::GoStep go = [&](const Intent& intent) { switches.push_back(intent); };
    // The prepare step runs at once, before the team flies off. It ignores the GoStep it gets
    // here, and the switch still comes at the end of the flight.
    home->menuPopUpSwitch(
        SCENE_WORLD_MAP, [&](HomeLayer::GoStep) { ++prepared; }, go);
    // Dropped, not queued: after the flight there is a single switch, not two.
    home->menuPopUpSwitch(SCENE_WORLD_MAP, {}, go);  // a second button while the first waits
    EXPECT_EQ(prepared, 1);
    EXPECT_TRUE(home->isDiscLocked());
    EXPECT_FALSE(node("pq_CharaComment")->isVisible());
    EXPECT_FALSE(home->getNavigator()->isVisible());

    // Taps on the disc do nothing now.
    home->onDiscTapped(3);
    // The focus stays on slot 1 from before the lock.
    EXPECT_EQ(home->getFocusedPosition(), 1);

    EXPECT_TRUE(switches.empty());
    stepSeconds(1.5f);
    ASSERT_EQ(switches.size(), 1u);
    // The default is false, so an intent without the key fails as well.
    EXPECT_TRUE(engine::valueOr(switches.front(), WorldMapIntent::KEY_AREA, false));

    // A fixed button switches at once, through its prepare step when it has one.
    switches.clear();
    // With no prepare step, `go` is called directly with an empty intent.
    home->menuStaticSwitch(SCENE_MISSION, {}, go);
    home->menuStaticSwitch(
        SCENE_MISSION,
        [&](HomeLayer::GoStep next) {
            // A fixed button leaves the switch to its prepare step: `go` runs once, with the
            // intent passed on here.
            next({{"via", true}});
        },
        go);
    ASSERT_EQ(switches.size(), 2u);
    EXPECT_TRUE(switches[0].empty());
    EXPECT_TRUE(switches[1].contains("via"));
}

}  // namespace

namespace {

TEST_F(HomeLayerTest, AnUnlockFlashesOverItsButtonAndTheBackKeyWaitsMeanwhile)
{
    enterHome();
    Node* button = home->add<Node>();
    button->setPosition({500, 100});
    int32_t continued = 0;
    // Taken before the flash, to show that the back key adds no dialog.
    const size_t dialogs = node("pq_DialogNode")->getChildCount();
    home->ContentsOpenDirection(button, ContentsOpen::OPEN_EVENT, 0, [&] { ++continued; });
    EXPECT_NE(scene()->find("//Rays"), nullptr);  // the flash of ButtonOpen.csb
    // The key must neither cut the flash short, which would run the continuation early, nor open
    // the question about the title.
    pressBack();
    stepSeconds(0.3f);
    EXPECT_EQ(continued, 0);
    EXPECT_EQ(node("pq_DialogNode")->getChildCount(), dialogs);  // no question about the title

    // The menu's button unlocks; without a drama the flow goes on at the end of it.
    stepSeconds(3);
    // Exactly one call: a second would carry the flow on twice.
    EXPECT_EQ(continued, 1);
    EXPECT_TRUE(home->getNavigator()->isVisible());
}

}  // namespace
