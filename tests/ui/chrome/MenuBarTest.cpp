/*
 * Drives the menu bar and its sliding window with taps, back key presses and stepped frames, on a
 * layout that `build` makes for a given scene. Tests of scene switches install an override that
 * writes to `log` instead of leaving, which shows the target, the intent and whether the button
 * had steps of its own. Slides take frames, so several tests check right after the input and again
 * 30 frames later.
 */
#include "chrome/MenuNode.h"

#include "base/app/GameAppEvent.h"
#include "base/platform/UserPreferences.h"
#include "chrome/ChromeSeams.h"
#include "chrome/MenuScenes.h"
#include "chrome/StatusBarNode.h"
#include "shell/guide/DramaTriggers.h"
#include "shell/guide/GuideSeams.h"
#include "shell/guide/TutorialOutGame.h"
#include "shell/guide/TutorialRecords.h"
#include "shell/scene/CustomSceneManager.h"
#include "support/GameTest.h"
#include "ui/Ui.h"
#include "ui/icons/IconLongPressEvent.h"

using namespace engine;

namespace {

using Window = MenuWindowNode;

/// A screen's layout with the holders that the bar uses, and the bar in it.
class MenuBar : public support::GameTest {
protected:
    // The set of missing scenes is shared by the whole process. The constructor keeps a copy and
    // empties the set, so that no button is dead by default, and the destructor puts the copy back
    // for later tests.
    MenuBar() : _missing(MenuScenes::getMissingScenes())
    {
        MenuScenes::getMissingScenes().clear();
        // A returning player, past every tutorial.
        UserPreferences::getInstance()->setIntegerForKey(tutorial::KEY_STEP, TutorialOutGame::FINISHED_STEP);
        TutorialOutGame::clear();
        TutorialOutGame::setTutorialIndividualPlayed(TutorialOutGame::TUTORIAL_MULTI_ROOM_LIST);
    }
    ~MenuBar() override { MenuScenes::getMissingScenes() = _missing; }

    // Puts the scene in place first, since the bar behaves differently at home, and then builds
    // the layout and the bar. The bar's parent is `holder` and its grandparent is `layout`, which
    // is why tests reach the layout with `getParent()->getParent()`. A second call builds another
    // bar and points `menu` at it.
    MenuNode* build(eSceneID scene = SCENE_MAIL, bool withWindowParent = true)
    {
        CustomSceneManager::getInstance()->toReplaceSceneDirect(scene, Scene::create());
        stepFrames();
        Node* layout = show(Node::create());
        Node* holder = layout->add<Node>();
        Node* window = Node::create();
        layout->addChild(window, 1, "pq_Menuwindow");
        menu = MenuNode::create();
        menu->setTouchManager(&lock);
        menu->windowParentNode = withWindowParent ? window : nullptr;
        menu->isIconLongPress = iconLongPress;
        menu->setup();
        holder->addChild(menu);
        menu->setupMultiInviteIcon(layout->add<Node>());
        stepFrames();
        return menu;
    }

    // Needs a `build` first, as `menu` is null until then; `at`, `tapButton` and `enabled` depend
    // on it too.
    Window* window() const { return menu->getMenuWindowNode(); }
    // Paths start at the window, so parts of the bar itself are looked up through
    // `ui::Element(menu)` instead.
    ui::Element at(const std::string& path) const { return ui::Element(window())[path]; }
    void tapButton(const std::string& path) { tap(at(path).get()); }
    bool enabled(Window::eStaticButton button) const { return window()->getButton(button)->isTouchEnabled(); }

    /// An override as the home screen installs one: it runs the button's own steps with a switch of its own.
    void logSwitches()
    {
        // A button with steps of its own gets `go` as their switch, so the steps decide when to
        // switch and with what intent. Without steps, `go` runs at once on an empty intent. The
        // large button below thus logs `10005(area)`, and the mission button `unpressed 10027`.
        menu->setOverrideSceneSwitchButtonPressedCallback(
            [this](eSceneID scene, const Window::PressedFunc& pressed, const Window::SwitchFunc&) {
                // Holds `scene` by value, so the function stays usable if the button's steps keep
                // it and call it after this callback has returned.
                const Window::SwitchFunc go = [this, scene](Intent* intent) {
                    log += fmt::format("{}{} ", static_cast<int32_t>(scene),
                                       engine::valueOr(*intent, "area", false) ? "(area)" : "");
                };
                if (!pressed)
                    log += "unpressed ";
                if (pressed)
                    return pressed(go);
                Intent intent;
                go(&intent);
            });
    }

    TouchManager lock;
    MenuNode* menu = nullptr;
    bool iconLongPress = true;
    std::string log;

private:
    std::set<eSceneID> _missing;
};

TEST_F(MenuBar, TheGameFillsEveryWayToThePartsAboveTheBarsAndTheGuide)
{
    // An empty one would leave a button that opens nothing, and no test of the button would say why.
    const ChromeSeams& chrome = chromeSeams();
    EXPECT_TRUE(chrome.createBingo && chrome.createShop && chrome.closeInShop);
    EXPECT_TRUE(chrome.isInvitationWaiting && chrome.createInvitationJoin && chrome.startInvitationJoin);
    const GuideSeams& guide = guideSeams();
    EXPECT_TRUE(guide.createDrama && guide.loadDrama && guide.setDramaTrigger && guide.isDramaPlaying);
}

TEST_F(MenuBar, OnTheHomeScreenTheWindowIsOpenForGood)
{
    build(SCENE_HOME);
    EXPECT_TRUE(menu->isHome());
    EXPECT_FALSE(ui::Element(menu)["//menu_bg"].isVisible());
    const Timeline* bar = LayoutCache::getTimelineFromNode(ui::Element(menu)["Layer"]);
    EXPECT_EQ(bar->getCurrentFrame(), bar->getAnimation("open").end);
    EXPECT_TRUE(enabled(Window::STATIC_BUTTON_MISSION));
    EXPECT_TRUE(window()->getButton(Window::POPUP_BUTTON_STAGE_SELECT)->isTouchEnabled());
    EXPECT_TRUE(at("//mission_button/pq_mission_balloon").isVisible());
    EXPECT_FALSE(at("//pq_HomeCloseButton").isVisible());
    EXPECT_FALSE(menu->isDrawMenuWindow());
    // Closing at home must leave the window's content visible.
    window()->close();
    EXPECT_TRUE(at("//TransNode").isVisible());
}

TEST_F(MenuBar, ElsewhereTheMenuButtonSlidesTheWindowInAndTheBackKeyOut)
{
    build();
    EXPECT_FALSE(menu->isHome());
    EXPECT_FALSE(enabled(Window::STATIC_BUTTON_MISSION));
    EXPECT_FALSE(at("//mission_button/pq_mission_balloon").isVisible());
    EXPECT_FALSE(at("//TransNode").isVisible());

    logSwitches();
    tap(ui::Element(menu)["//pq_MenuButton"].get());
    EXPECT_TRUE(menu->isDrawMenuWindow());
    tapButton("//mission_button/pq_mission_button");  // the window is not in yet
    EXPECT_EQ(log, "");
    stepFrames(30);
    EXPECT_TRUE(enabled(Window::STATIC_BUTTON_MISSION));
    EXPECT_FALSE(at("//mission_button/pq_mission_balloon").isVisible());

    // Closing disables the buttons at once, while the content is only expected to be gone after
    // the slide.
    pressBack();
    EXPECT_FALSE(menu->isDrawMenuWindow());
    EXPECT_FALSE(enabled(Window::STATIC_BUTTON_MISSION));
    stepFrames(30);
    EXPECT_FALSE(at("//TransNode").isVisible());
    EXPECT_TRUE(ui::Element(menu)["//pq_MenuButton"]->isVisibleInTree());
}

TEST_F(MenuBar, AClosedWindowTakesNoTouchMeantForTheScreenBeneath)
{
    build();
    lock.touchButtonEnd(nullptr);  // as after a tap on one of the screen's own buttons, which frees them all
    // Each of these buttons is asked at the centre of its own box, where a closed window must
    // still refuse the touch.
    for (const Window::ePopUpButton button :
         {Window::POPUP_BUTTON_STAGE_SELECT, Window::POPUP_BUTTON_EVENT, Window::POPUP_BUTTON_BATTLE,
          Window::POPUP_BUTTON_GACHA, Window::POPUP_BUTTON_UNIT}) {
        const Widget* widget = window()->getButton(button);
        ASSERT_NE(widget, nullptr);
        EXPECT_FALSE(widget->acceptsTouchAt(widget->getScreenBox().center())) << widget->getPath();
    }

    // The same question to an open window shows that the refusal came from the closed state and
    // not from a badly chosen point.
    window()->open();
    stepFrames(30);
    EXPECT_TRUE(window()
                    ->getButton(Window::POPUP_BUTTON_BATTLE)
                    ->acceptsTouchAt(window()->getButton(Window::POPUP_BUTTON_BATTLE)->getScreenBox().center()));
}

TEST_F(MenuBar, TheBackKeyClosesTheDancersLayerBeforeTheWindowAndIsThenLetThrough)
{
    build();
    std::string heard;
    // Stands for the screen beneath, at order -1. The comma expression appends to `heard` and then
    // returns true, so an empty `heard` means that the bar took the press first.
    NodeUtils::addEventListenerBackKey(show(Node::create(), -1), [&] { return heard += "screen ", true; });
    window()->open();
    stepFrames(30);
    tapButton("//BusyoMenu/pq_BusyoImage/pq_Button");
    stepFrames(30);
    EXPECT_TRUE(menu->isOpenedMenuWindowButtonLayer());
    EXPECT_TRUE(at("//list/ListImage/pq_Button").isVisible());

    // One press undoes one level: the first closes the layer and keeps the window, the second
    // closes the window, and the third finds nothing left to close and reaches the listener.
    pressBack();
    stepFrames(30);
    EXPECT_FALSE(menu->isOpenedMenuWindowButtonLayer());
    EXPECT_FALSE(at("//list/ListImage/pq_Button").isVisible());
    EXPECT_TRUE(menu->isDrawMenuWindow());
    pressBack();
    stepFrames(30);
    EXPECT_FALSE(menu->isDrawMenuWindow());
    EXPECT_EQ(heard, "");
    pressBack();
    EXPECT_EQ(heard, "screen ");
}

TEST_F(MenuBar, ALargeButtonSwitchesOnceItHasVanishedAndOnlyOnce)
{
    build();
    logSwitches();
    int32_t taps = 0;
    const Subscription listener = events().subscribe(nsCharaGeki::EVENT_BUTTON_TAPPED, [&](CustomEvent&) { ++taps; });
    window()->open();
    stepFrames(30);

    tapButton("//TransNode/pq_SyutuzinButtonNode/pq_Button");
    // The first tap takes the bar out of control right away, but the switch is logged only once
    // the button has vanished.
    EXPECT_FALSE(menu->isUnderControl());
    EXPECT_FALSE(enabled(Window::STATIC_BUTTON_MISSION));
    EXPECT_EQ(log, "");
    // A tap while the button vanishes must start nothing: two taps give one event and one log
    // entry.
    tapButton("//TransNode/pq_SyutuzinButtonNode/pq_Button");
    stepFrames(30);
    EXPECT_EQ(log, "10005(area) ");
    EXPECT_EQ(taps, 1);

    pressBack();  // swallowed, and nothing more
    EXPECT_TRUE(menu->isDrawMenuWindow());
}

TEST_F(MenuBar, SmallButtonsSwitchAtOnceWithAnEmptyIntent)
{
    build();
    logSwitches();
    window()->open();
    stepFrames(30);
    // This button has no steps of its own, hence `unpressed`, and its switch is logged without a
    // further frame.
    tapButton("//mission_button/pq_mission_button");
    EXPECT_EQ(log, "unpressed 10027 ");
    EXPECT_FALSE(enabled(Window::STATIC_BUTTON_OTHER));
}

TEST_F(MenuBar, AButtonToAScreenNotYetThereDoesNothing)
{
    MenuScenes::getMissingScenes().insert(SCENE_MISSION);
    build();
    logSwitches();
    window()->open();
    stepFrames(30);
    tapButton("//mission_button/pq_mission_button");
    EXPECT_EQ(log, "");
    // Unlike a real switch, the refused tap leaves the bar in control, so the other buttons can
    // still be used.
    EXPECT_TRUE(menu->isUnderControl());
    EXPECT_TRUE(enabled(Window::STATIC_BUTTON_OTHER));
}

TEST_F(MenuBar, TheHomeButtonStopsTheScreensUpdateAndGoesHome)
{
    build();
    logSwitches();
    struct Ticker : Node {
        void update(float) override { ++ticks; }
        int32_t ticks = 0;
    };
    auto* ticker = show(engine::create<Ticker>());
    ticker->scheduleUpdate();
    menu->perFrameNode = ticker;
    stepFrames(2);
    tap(ui::Element(menu)["//pq_home_button"].get());
    // Read after the tap, so the three further frames must add nothing to it.
    const int32_t ticks = ticker->ticks;
    stepFrames(3);
    EXPECT_EQ(ticker->ticks, ticks);
    EXPECT_EQ(log, "unpressed 10001 ");
}

TEST_F(MenuBar, ThePulsesRestOnTheFrameOfTheBeat)
{
    build();
    stepFrames(10);
    for (const char* path : {"//pq_menu_button", "//TransNode/pq_SyutuzinButtonNode/pq_Node/pq_ui_03_text_h04"}) {
        const Timeline* pulse = LayoutCache::getTimelineFromNode(ui::Element(menu->getParent()->getParent())[path]);
        ASSERT_TRUE(pulse) << path;
        EXPECT_FALSE(pulse->isPlaying()) << path;
        EXPECT_GE(pulse->getCurrentFrame(), 0) << path;
        EXPECT_LE(pulse->getCurrentFrame(), 58) << path;
    }
}

TEST_F(MenuBar, AScreenWithoutAWindowParentHasTheWindowAndTheIconReceiverOnTheBar)
{
    build(SCENE_MAIL, false);
    Node* bar = ui::Element(menu)["Layer"];
    EXPECT_EQ(window()->getParent(), bar);
    const auto receivers = bar->findAll<IconLongPressEventReceiver>(".*");
    ASSERT_EQ(receivers.size(), 1u);
    menu->enableIconLongPress(false);
    EXPECT_FALSE(receivers.front()->isVisible());

    // `build` hands this to the new bar, which then has no receiver, neither on the bar nor beside
    // the window.
    iconLongPress = false;
    build();
    EXPECT_TRUE(ui::Element(menu)["Layer"]->findAll<IconLongPressEventReceiver>("//.*").empty());
    EXPECT_TRUE(menu->getMenuWindowNode()->getParent()->findAll<IconLongPressEventReceiver>(".*").empty());
}

TEST_F(MenuBar, TheBackSceneChoosesTheLitMenuButton)
{
    const std::pair<eSceneID, uint32_t> cases[] = {
        {SCENE_MAIL, 0}, {SCENE_LOCAL_MAP, 1}, {SCENE_LIVE_LOCAL_MAP, 1}, {SCENE_USER_INFORMATION, 0}};
    // No case expects 3, so the first one shows that the index is really written.
    MenuNode::tapButtonIdx = 3;
    for (const auto& [scene, index] : cases) {
        CustomSceneManager::getInstance()->toReplaceSceneDirect(scene, Scene::create());
        MenuNode::setBackSceneMenuButtonPosition();
        EXPECT_EQ(MenuNode::tapButtonIdx, index) << scene;
    }
}

TEST_F(MenuBar, ALinkInvitationShowsTheIconOnceAndTheIconHandsOver)
{
    // The link arrives before the bar is built, and its last part, `room-77`, becomes the
    // parameter. The invitation's parameter and time limit are static members, so they carry over
    // from one bar to the next.
    java().openLink("orvn://invite/room-77");
    build();
    EXPECT_TRUE(menu->isInviteActive());
    EXPECT_EQ(MenuNode::multiInviteLINEParameter, "room-77");
    EXPECT_TRUE(MenuNode::isMulitiInviteLINE);
    EXPECT_GT(MenuNode::mulitiInviteDrawTimeLimit, 0);
    stepFrames();
    ASSERT_TRUE(ui::Element(menu->getParent()->getParent())["//pq_button"]->isVisibleInTree());

    int32_t handed = 0;
    // The tap calls this once and ends the invitation on the icon, but leaves the time limit
    // alone.
    menu->multiInviteFunc = [&] { ++handed; };
    tap(ui::Element(menu->getParent()->getParent())["//pq_button"].get());
    EXPECT_EQ(handed, 1);
    EXPECT_FALSE(menu->isInviteActive());
    EXPECT_GT(MenuNode::mulitiInviteDrawTimeLimit, 0);  // the hand-over decides

    // Zeroed by hand, so that a new offer would show as a positive limit.
    MenuNode::mulitiInviteDrawTimeLimit = 0;
    build();  // the same link is not offered again
    EXPECT_LE(MenuNode::mulitiInviteDrawTimeLimit, 0);
    EXPECT_FALSE(menu->isInviteActive());
    EXPECT_FALSE(ui::Element(menu->getParent()->getParent())["//pq_button"]->isVisibleInTree());

    // A named variable, because the event carries a pointer to it that must stay valid during the
    // dispatch.
    const Value foreground = enterForeground;  // coming back from the link offers it again
    events().dispatch(GameAppEvent, &foreground);
    stepFrames(3);
    EXPECT_TRUE(menu->isInviteActive());
    EXPECT_GT(MenuNode::mulitiInviteDrawTimeLimit, 0);
    EXPECT_TRUE(ui::Element(menu->getParent()->getParent())["//pq_button"]->isVisibleInTree());
}

}  // namespace
