/*
 * Checks how `placeChrome` turns a spec into the parts around a screen: dialogs, menu bar, back
 * button and title band, each put into a named holder of the screen's layout. The fixture provides
 * a layer and a layout with those holders, and a test varies the spec and then looks at parents,
 * orders, positions or the band's timeline. The last tests cover the helpers beside it: the list
 * of layouts to preload, leaving a scene with or without a fade, and the design origin.
 */
#include "chrome/ScreenChrome.h"

#include "chrome/MenuNode.h"
#include "chrome/MenuScenes.h"
#include "chrome/StatusBarNode.h"
#include "net/call/ServerAPICall.h"
#include "shell/scene/CustomSceneManager.h"
#include "shell/scene/Leave.h"
#include "shell/scene/SceneBaseLayer.h"
#include "support/GameTest.h"
#include "ui/Ui.h"
#include "ui/chrome/BackButton.h"
#include "ui/chrome/ChromePreload.h"
#include "ui/chrome/TitleBand.h"
#include "ui/dialogs/UtilDialogManager.h"

#include <gmock/gmock.h>

using namespace engine;

namespace {

constexpr int32_t TITLE = 80014;  // "Other", the title of a screen of the sample game

/// A screen's layout with every holder that the chrome fills.
class ScreenChrome : public support::GameTest {
protected:
    // Empties the process-wide set of missing scenes after keeping a copy, which the destructor
    // restores. Then it puts a scene in place and runs a frame, because the layer is to be created
    // while a scene stands.
    ScreenChrome() : _missing(MenuScenes::getMissingScenes())
    {
        MenuScenes::getMissingScenes().clear();
        CustomSceneManager::getInstance()->toReplaceSceneDirect(SCENE_IROIRO, Scene::create());
        stepFrames();
        layer = engine::create<SceneBaseLayer>();
        layout = Node::create();
        // The chrome finds its places by these names. A spec that asks for fewer parts can do with
        // fewer holders, as some tests below show.
        for (const char* holder : {"pq_DialogNode", "pq_Menuwindow", "pq_MenuNode", "pq_BackButtonNode",
                                   "pq_TitleBandNode", "pq_MultiInvite"})
            layout->addChild(Node::create(), 0, holder);
        layer->addChild(layout);
    }
    ~ScreenChrome() override { MenuScenes::getMissingScenes() = _missing; }

    Ref<SceneBaseLayer> layer;  // made once the scene stands, as a screen is
    Node* layout = nullptr;
    TouchManager lock;
    int32_t backs = 0;

private:
    std::set<eSceneID> _missing;
};

TEST_F(ScreenChrome, BuildsEachPieceInItsHolder)
{
    const ui::Chrome chrome = ui::placeChrome(
        layer, layout,
        {.lock = &lock, .callZ = 5, .menuWindowZ = 3, .dialogHolderZ = 2, .back = [this] { ++backs; }, .title = TITLE});
    const ui::Element root(layout);
    ASSERT_TRUE(chrome.dialogs && chrome.menu && chrome.back && chrome.title);
    EXPECT_EQ(chrome.dialogs->getParent(), root["pq_DialogNode"].get());
    EXPECT_EQ(chrome.menu->getParent(), root["pq_MenuNode"].get());
    EXPECT_EQ(chrome.menu->getMenuWindowNode()->getParent(), root["pq_Menuwindow"].get());
    // `menuWindowZ` orders the window inside its holder, while `dialogHolderZ` orders the dialog
    // holder itself among its siblings. The window's holder therefore keeps its 0.
    EXPECT_EQ(chrome.menu->getMenuWindowNode()->getLocalZOrder(), 3);
    EXPECT_FALSE(root["pq_MultiInvite"]->getChildren().empty());
    EXPECT_EQ(chrome.back->getParent(), root["pq_BackButtonNode"].get());
    EXPECT_EQ(chrome.title->getParent(), root["pq_TitleBandNode"].get());
    EXPECT_EQ(root["pq_DialogNode"]->getLocalZOrder(), 2);
    EXPECT_EQ(root["pq_Menuwindow"]->getLocalZOrder(), 0);
    EXPECT_EQ(layer->getServerAPICall()->getParentNode(), layer.get());
    EXPECT_EQ(layer->getServerAPICall()->getZOrder(), 5);

    const Size visible = GameApp::getVisibleSize();
    const Size design = GameApp::getDesignSize();
    // Without `placed` in the spec the layer itself moves to the design origin. A visible width of
    // 720 and a design width of 640, for example, would give an x of 40.
    EXPECT_EQ(layer->getPosition(), Vec2((visible.width - design.width) / 2, (visible.height - design.height) / 2));
    const Size safe = GameApp::getSafeAdjustSize();
    EXPECT_EQ(chrome.title->getPosition(), Vec2(safe.width, safe.height));
}

TEST_F(ScreenChrome, TheBandPlaysOnceTheEntranceEndsAndTheBackKeyRunsTheBackAction)
{
    const ui::Chrome chrome =
        ui::placeChrome(layer, layout, {.lock = &lock, .back = [this] { ++backs; }, .title = TITLE});
    ASSERT_FALSE(chrome.title->getChildren().empty());
    Timeline* band = ui::Element(chrome.title->getChildren().front()).getTimeline();
    ASSERT_TRUE(band);
    // Stopped by hand, so that a band that plays after `show` was started by the entrance.
    band->pause();
    show(layer.get());  // on a scene that stands already, the entrance ends at once
    EXPECT_TRUE(band->isPlaying());

    pressBack();
    EXPECT_EQ(backs, 1);
}

/// A screen that states its back press as its stack.
class StackedScreen : public SceneBaseLayer {
public:
    using SceneBaseLayer::_back;
    using SceneBaseLayer::withChromeLayouts;
};

TEST_F(ScreenChrome, TheBackButtonAndTheKeyPressTheScreensStack)
{
    Ref<StackedScreen> screen = engine::create<StackedScreen>();
    layer->addChild(screen.get());
    bool open = true;
    int32_t leaves = 0;
    // `std::exchange` answers the old value, so the closer reports true on the first press and
    // false afterwards. False lets the press go on to `leave`, which makes the count 0, 1 and 2
    // over the three presses.
    screen->_back.closeWith([&open] { return std::exchange(open, false); }).leave([&leaves] { ++leaves; });
    const ui::Chrome chrome = ui::placeChrome(screen.get(), layout, {.lock = &lock, .backStack = &screen->_back});
    ASSERT_TRUE(chrome.back);
    show(layer.get());

    pressBack();  // closes what is open first
    EXPECT_FALSE(open);
    EXPECT_EQ(leaves, 0);
    pressBack();
    EXPECT_EQ(leaves, 1);
    // The screen's own back function goes through the same stack as the key.
    screen->backButtonFunc();
    EXPECT_EQ(leaves, 2);
}

TEST_F(ScreenChrome, LeavesOutWhatTheSpecDoesNotAskFor)
{
    Node* placed = layout;
    // Another node is named as the one to place, so the layer stays where it was. The spec gives
    // neither a title nor a back action, so band and button are left out and the back key runs
    // nothing of this screen.
    const ui::Chrome chrome =
        ui::placeChrome(layer, layout, {.lock = &lock, .placed = placed, .menu = false, .titleOnEntrance = false});
    EXPECT_TRUE(chrome.dialogs);
    EXPECT_FALSE(chrome.menu || chrome.back || chrome.title);
    EXPECT_EQ(layer->getPosition(), Vec2());
    show(layer.get());
    pressBack();
    EXPECT_EQ(backs, 0);
}

TEST_F(ScreenChrome, TheBandWaitsForItsDelayOrForTheScreen)
{
    const ui::Chrome delayed =
        ui::placeChrome(layer, layout, {.lock = &lock, .menu = false, .title = TITLE, .titleDelay = 0.5f});
    Timeline* band = ui::Element(delayed.title->getChildren().front()).getTimeline();
    ASSERT_TRUE(band);
    band->pause();
    show(layer.get());
    // 0.4 seconds fall short of the delay of 0.5, and the 0.2 that follow go past it.
    stepSeconds(0.4f);
    EXPECT_FALSE(band->isPlaying());
    stepSeconds(0.2f);
    EXPECT_TRUE(band->isPlaying());

    Node* other = Node::create();
    // With `menu` off and no back action, the dialog and title holders are enough.
    for (const char* holder : {"pq_DialogNode", "pq_TitleBandNode"})
        other->addChild(Node::create(), 0, holder);
    layer->addChild(other);
    const ui::Chrome byHand = ui::placeChrome(layer, nullptr, other,
                                              {.lock = &lock, .menu = false, .title = TITLE, .titleOnEntrance = false});
    Timeline* second = ui::Element(byHand.title->getChildren().front()).getTimeline();
    second->pause();
    // A whole second passes without the band starting, as `titleOnEntrance` set to false leaves
    // that to `playTitle`.
    stepSeconds(1);
    EXPECT_FALSE(second->isPlaying());
    byHand.playTitle();
    EXPECT_TRUE(second->isPlaying());
    ui::Chrome().playTitle();  // without a band, nothing to play
}

TEST_F(ScreenChrome, TheStatusBarShowsItsBackgroundAndTheMenuBarHidesItsOwnUnlessAsked)
{
    // Answers first whether the menu bar's own background is visible and then whether the status
    // bar's is. The default spec gives false and true, and the second spec below asks for the
    // reverse.
    const auto backgrounds = [](const ui::Chrome& chrome) {
        const ui::Element status(static_cast<Node*>(chrome.menu->statusBarNode));
        return std::pair(chrome.menu->backgroundNode->isVisible(), status["//status_bg_01"]->isVisible());
    };
    EXPECT_EQ(backgrounds(ui::placeChrome(layer, layout, {.lock = &lock})), std::pair(false, true));
    // A second set of holders, as the first already carries a chrome.
    Node* other = Node::create();
    for (const char* holder : {"pq_DialogNode", "pq_Menuwindow", "pq_MenuNode", "pq_MultiInvite"})
        other->addChild(Node::create(), 0, holder);
    EXPECT_EQ(
        backgrounds(ui::placeChrome(
            layer, nullptr, other, {.lock = &lock, .place = false, .menuBackground = true, .statusBackground = false})),
        std::pair(true, false));
}

TEST_F(ScreenChrome, TheChromesLayoutsAreBuiltAheadAndTheKitsOrdersPutDialogsOverTheWindow)
{
    EXPECT_THAT(ui::chromeLayouts(), testing::Contains(MenuNode::CSB_FILE_NAME));
    EXPECT_GT(ui::DIALOG_Z, ui::MENU_WINDOW_Z);

    // A screen's own layouts, the chrome's, then its parts', in that order.
    std::vector<std::string> wanted = {"own.csb"};
    // The chrome's list is copied in rather than spelled out, so the test still holds when those
    // layouts change.
    std::ranges::copy(ui::chromeLayouts(), std::back_inserter(wanted));
    wanted.insert(wanted.end(), {"part.csb", "other.csb", "last.csb"});
    EXPECT_EQ(StackedScreen::withChromeLayouts({"own.csb"}, {{"part.csb", "other.csb"}, {"last.csb"}}), wanted);
    EXPECT_EQ(StackedScreen::withChromeLayouts(), ui::chromeLayouts());
}

TEST_F(ScreenChrome, LeavingFadesIntoTheNextScreen)
{
    CustomSceneManager& scenes = *CustomSceneManager::getInstance();
    ASSERT_TRUE(ui::leave(SCENE_OPTION));
    // The switch may go through the loading scene, in which case the target is the scene that
    // loading leads to.
    const bool loading = scenes.getCurrentSceneID() == SCENE_LOADING;
    EXPECT_EQ(loading ? scenes.getLoadingNextSceneID() : scenes.getCurrentSceneID(), SCENE_OPTION);
    stepFrames();
    EXPECT_TRUE(director().isChangingScene());  // a switch without the fade is over by now
}

TEST_F(ScreenChrome, LeavingWithoutTheFadeSwitchesAtOnceUnlessAFadeWasAskedFor)
{
    CustomSceneManager& scenes = *CustomSceneManager::getInstance();
    ASSERT_TRUE(ui::leaveWithoutFade(SCENE_OPTION));
    const bool loading = scenes.getCurrentSceneID() == SCENE_LOADING;
    EXPECT_EQ(loading ? scenes.getLoadingNextSceneID() : scenes.getCurrentSceneID(), SCENE_OPTION);
    stepFrames();
    EXPECT_FALSE(director().isChangingScene());

    // A fade asked for beforehand survives `leaveWithoutFade`, so the director is still changing
    // scenes one frame later.
    scenes.setTransitionMode(TRANSITION_FADE);
    ASSERT_TRUE(ui::leaveWithoutFade(SCENE_IROIRO));
    stepFrames();
    EXPECT_TRUE(director().isChangingScene());
    // Without a scene to go to, the call reports false.
    EXPECT_FALSE(ui::leaveWithoutFade(SCENE_NONE));
}

TEST_F(ScreenChrome, TheDesignAreasOriginIsHalfOfWhatTheScreenShowsBeyondIt)
{
    const Size visible = GameApp::getVisibleSize();
    const Size design = GameApp::getDesignSize();
    EXPECT_EQ(ui::designOrigin(), Vec2((visible.width - design.width) / 2, (visible.height - design.height) / 2));
    ui::placeAtDesignOrigin(layout);
    // Compared in world coordinates, so the positions of the layout's parents count as well.
    EXPECT_EQ(layout->toWorld({}), ui::designOrigin());
}

}  // namespace
