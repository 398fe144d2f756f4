/*
 * Drives the status bar through account, device and scene state and reads the result back from its
 * named nodes. A test writes that state, calls build() to hang a new bar in a screen-like tree,
 * and then run() to step frames, since the bar takes up most changes in its update. build() has to
 * come before run() and before the node lookups, because they work on the bar it stores. The last
 * tests also play the stamina recovery, during which the bar counts by itself and stops following
 * the account.
 */
#include "chrome/StatusBarNode.h"

#include "base/app/GameAppEvent.h"
#include "base/platform/UserPreferences.h"
#include "chrome/StaminaRecoverEffectNode.h"
#include "data/account/AccountData.h"
#include "net/connection/HttpContext.h"
#include "shell/guide/TutorialOutGame.h"
#include "shell/guide/TutorialRecords.h"
#include "shell/scene/CustomSceneManager.h"
#include "support/GameTest.h"
#include "support/MasterData.h"
#include "ui/Ui.h"

using namespace engine;

namespace {

constexpr int32_t LEVEL_ONE_STAMINA = 30;  // 29 + the level, in the sample game

class StatusBar : public support::GameTest {
protected:
    StatusBar()
    {
        // setStamina() counts back from START_DATE, so the server clock has to stand there too for
        // the countdown to come out at a known value.
        HttpContext::getInstance()->setServerTime(START_DATE);
        // A returning player, past the first-time tutorial, to whom the shop is offered.
        UserPreferences::getInstance()->setIntegerForKey(tutorial::KEY_STEP, TutorialOutGame::FINISHED_STEP);
        TutorialOutGame::clear();
    }

    /// Where screens put it: under a menu bar, in a holder of a layout that has a dialog node.
    StatusBarNode* build()
    {
        Node* layout = show(Node::create());
        layout->addChild(Node::create(), 0, "pq_DialogNode");
        Node* holder = Node::create();
        layout->addChild(holder, 0, "pq_MenuNode");
        Node* menu = holder->add<Node>();
        auto* bar = StatusBarNode::create();
        menu->addChild(bar);
        _bar = bar;
        return bar;
    }

    /// The menu bar drives the status bar's update.
    void run(float seconds)
    {
        // Steps whole frames until the time is used up, so even the shortest positive duration
        // gives one: run(frameTime) is exactly one frame and one update.
        for (float elapsed = 0; elapsed < seconds; elapsed += frameTime) {
            stepFrames();
            _bar->update(frameTime);
        }
    }

    // Writes only the account; the bar shows it after a later run(). sinceRecovery is in seconds
    // and puts the recovery time that far before START_DATE.
    void setStamina(int32_t stamina, int64_t sinceRecovery = 0)
    {
        UserData& user = AccountData::getInstance()->getUserData();
        user.level = 1;
        user.stamina = stamina;
        user.stamina_max = LEVEL_ONE_STAMINA;
        user.recoverUnixTime = static_cast<int32_t>(START_DATE - sinceRecovery);
    }

    ui::Element node(const std::string& path) const { return ui::Element(_bar)[path]; }
    std::string textOf(const std::string& holder) const { return node(holder + "/Text")->getShownText(); }
    // Pips are named with two digits, so pip 7 is looked up as //stamina/07/ON.
    bool lit(int32_t pip) const { return node(fmt::format("//stamina/{:02d}/ON", pip)).isVisible(); }

    StatusBarNode* _bar = nullptr;
};

TEST_F(StatusBar, PipsLightUpToTheStaminaAndTheOverflowIsCounted)
{
    // 32 points on a gauge of 30: all the pips up to the last are lit, and the 2 left over are
    // told as text.
    setStamina(LEVEL_ONE_STAMINA + 2);
    build();
    run(0.1f);
    EXPECT_TRUE(lit(1));
    EXPECT_TRUE(lit(LEVEL_ONE_STAMINA));
    EXPECT_FALSE(node("//stamina/30/OFF").isVisible());
    EXPECT_TRUE(node("//stamina/value").isVisible() && node("//stamina/value/Text").isVisible());
    EXPECT_EQ(textOf("//stamina/value"), "+2");
    EXPECT_FALSE(node("//stamina/31/ON").isVisible());  // past the gauge's end

    // Exactly full is the boundary: there is no overflow to count and no next point to wait for,
    // so both texts are hidden.
    setStamina(LEVEL_ONE_STAMINA);
    run(0.1f);
    EXPECT_FALSE(node("//stamina/value/Text").isVisible());
    EXPECT_FALSE(node("//stamina/time").isVisible());

    setStamina(7);
    run(0.1f);
    EXPECT_TRUE(lit(7));
    EXPECT_FALSE(lit(8));
    EXPECT_TRUE(node("//stamina/08/OFF").isVisible());
}

TEST_F(StatusBar, TheCountdownShowsTheMinutesAndSecondsToTheNextPoint)
{
    support::MasterData master;
    master.patch("m_game_basic_info", {R"("id": 1, "stamina_recover_minutes": 5)"}).load();
    setStamina(23, 80);  // seven points of five minutes to go, 80 s into the first: 2020 s to full
    build();
    run(0.1f);
    EXPECT_TRUE(node("//stamina/time").isVisible());
    // Of the 2020 s to full, six whole points take 6 x 300 = 1800 s, which leaves 220 s for the
    // next one: 3 minutes 40.
    EXPECT_EQ(textOf("//stamina/time/pq_text"), "03:40");

    // Turning the timed update off hides the countdown within the call; no frame is run before the
    // check.
    _bar->setStaminaUpdateFromTime(false);
    EXPECT_FALSE(node("//stamina/time").isVisible());
}

TEST_F(StatusBar, WithoutARecoveryIntervalThereIsNoCountdown)
{
    support::MasterData master;
    // 27 points are missing here, yet an interval of zero gives no time to count down to. The pips
    // must still follow the account.
    master.patch("m_game_basic_info", {R"("id": 1, "stamina_recover_minutes": 0)"}).load();
    setStamina(3, 80);
    build();
    run(0.5f);
    EXPECT_FALSE(node("//stamina/time").isVisible());
    EXPECT_TRUE(lit(3));
}

TEST_F(StatusBar, BatteryAndConnectionFollowTheDevice)
{
    build();
    // Level 10057 while charging reads as 57%, and levels outside 0 to 100 are held to the nearer
    // end: 130 gives 100% and -4 gives 0%. Connection 2 shows the wifi mark, 0 and 1 show "02",
    // and -1 and 3 both fall to "no".
    const struct {
        int32_t battery, connection;
        bool charging;
        const char* text;
        const char* mark;
    } cases[] = {
        {10057, 2, true, "57%", "wifi"}, {130, 0, false, "100%", "02"}, {-4, 1, false, "0%", "02"},
        {45, -1, false, "45%", "no"},    {45, 3, false, "45%", "no"},
    };
    for (const auto& [battery, connection, charging, text, mark] : cases) {
        java().device.batteryLevel = battery;
        java().device.connectionType = connection;
        // The bar is already built and showing the case before, so each case runs a little over
        // five seconds for the changed device values to be taken up.
        run(5.1f);
        EXPECT_EQ(node("//pq_batterycharge").isVisible(), charging) << battery;
        EXPECT_EQ(node("//battery/pq_text/Text").isVisible(), !charging) << battery;
        // The text is written even while charging hides it, so it can be compared in both states.
        EXPECT_EQ(textOf("//battery/pq_text"), text) << battery;
        for (const char* shown : {"wifi", "02", "no"})
            EXPECT_EQ(node(std::string("//signal/") + shown).isVisible(), std::string(shown) == mark) << connection;
    }
    EXPECT_FLOAT_EQ(node("//battery/pq_gauge").as<LoadingBar>()->getPercent(), 45);
}

TEST_F(StatusBar, CurrenciesAreWrittenWithCommasUpToTheirLimits)
{
    UserData& user = AccountData::getInstance()->getUserData();
    // Nine digits, above what the bar writes for chips: it is cut to 99,999,999. The free and
    // purchased disks are added up instead, 1200 + 34 = 1,234.
    user.chips = 123456789;
    user.disks_free = 1200;
    user.disks_purchased = 34;
    build();
    run(0.1f);
    EXPECT_EQ(textOf("//DiamondNode/DiamondValue"), "1,234");
    EXPECT_EQ(textOf("//OvalNode/OvalValue"), "99,999,999");

    // The sum is now 1200 + 200000 = 201,200, and it is the sum that is held to the limit.
    user.disks_purchased = 200000;  // the sample game holds at most 99,999
    run(0.1f);
    EXPECT_EQ(textOf("//DiamondNode/DiamondValue"), "99,999");
    EXPECT_TRUE(node("//DiamondNode/ShopButton").isVisible());
}

TEST_F(StatusBar, ResultsShowNoCurrencyAndTheWaitingRoomNoShop)
{
    // For each scene, whether the currency node is shown and then whether the shop button is.
    const std::pair<eSceneID, std::pair<bool, bool>> cases[] = {
        {SCENE_RESULT, {false, false}}, {SCENE_STAGE, {false, false}}, {SCENE_MULTI_STANDBY, {true, false}}};
    for (const auto& [scene, shown] : cases) {
        // The scene is replaced and a frame stepped before build(), so that each new bar is made
        // with the scene under test already current.
        CustomSceneManager::getInstance()->toReplaceSceneDirect(scene, Scene::create());
        stepFrames();
        build();
        stepFrames();
        EXPECT_EQ(node("//CurrencyNode").isVisible(), shown.first) << scene;
        // Asked of the whole tree, since a button under a hidden parent is not on screen whatever
        // its own flag says.
        EXPECT_EQ(node("//DiamondNode/ShopButton")->isVisibleInTree(), shown.second) << scene;
    }
}

TEST_F(StatusBar, RestoredStaminaFliesInAndCountsUpThreeAtATime)
{
    setStamina(10);
    build();
    run(0.1f);
    ASSERT_EQ(_bar->getDisplayedStamina(), 10);

    // No frame is run between this and play(), so the account already holds 17 while the bar still
    // shows 10, the value the count starts from.
    setStamina(17);  // a recovery of seven
    Node* source = show(Node::create());
    source->setPosition(320, 400);
    auto* effect = show(StaminaRecoverEffectNode::create());
    ASSERT_TRUE(effect->setup(7, source, _bar));
    effect->play();
    // Seven points at three to a spark make three sparks, carrying 3, 3 and 1.
    EXPECT_EQ(effect->getChildCount(), 3u);
    EXPECT_TRUE(_bar->isStaminaRecovering());

    std::vector<int32_t> shown{_bar->getDisplayedStamina()};
    // Goes frame by frame and notes a value only when it changes. The check follows the update, so
    // the value left by the frame that ends the recovery is noted as well; two seconds bound the
    // wait.
    for (float elapsed = 0; elapsed < 2 && _bar->isStaminaRecovering(); elapsed += frameTime) {
        run(frameTime);
        if (_bar->getDisplayedStamina() != shown.back())
            shown.push_back(_bar->getDisplayedStamina());
    }
    // The steps are 10 + 3, + 3 and + 1, then the gauge's maximum as the recovery ends. The next
    // run brings the bar back to the account's 17.
    EXPECT_EQ(shown, (std::vector<int32_t>{10, 13, 16, 17, LEVEL_ONE_STAMINA}));
    run(0.1f);
    EXPECT_EQ(_bar->getDisplayedStamina(), 17);
    EXPECT_TRUE(lit(17));
    EXPECT_FALSE(lit(18));
}

TEST_F(StatusBar, GoingToTheBackgroundShowsTheAccountsStaminaAtOnce)
{
    setStamina(10);
    build();
    run(0.1f);
    // Puts the bar into recovery with no effect node to feed it. It therefore holds at 10 for the
    // whole run, although the account has moved to 20.
    _bar->playStaminaRecoverEffect(4);
    setStamina(20);
    run(0.5f);
    EXPECT_EQ(_bar->getDisplayedStamina(), 10);

    const Value background = enterBackground;
    // The checks follow with no run() between, so the bar has to give up the recovery and redraw
    // its pips inside the event handler.
    events().dispatch(GameAppEvent, &background);
    EXPECT_EQ(_bar->getDisplayedStamina(), 20);
    EXPECT_TRUE(lit(20));
    EXPECT_FALSE(lit(21));
}

TEST_F(StatusBar, SkippingTheEffectRemovesEverySparkAtOnce)
{
    setStamina(20);
    build();
    run(0.1f);
    setStamina(29);
    Node* source = show(Node::create());
    auto* effect = show(StaminaRecoverEffectNode::create());
    ASSERT_TRUE(effect->setup(9, source, _bar));
    // Without a source node there is nowhere for the sparks to start from, and setup() refuses.
    EXPECT_FALSE(StaminaRecoverEffectNode::create()->setup(9, nullptr, _bar));
    effect->play();
    run(0.2f);
    EXPECT_EQ(effect->getChildCount(), 3u);
    effect->skip();
    run(0.05f);
    EXPECT_EQ(effect->getChildCount(), 0u);
    // Skipping clears the sparks but does not end the bar's recovery by that moment; the two
    // finish separately.
    EXPECT_TRUE(_bar->isStaminaRecovering());
}

}  // namespace
