#include "chrome/ScreenChrome.h"

#include "chrome/MenuNode.h"
#include "chrome/MenuScenes.h"
#include "net/call/ServerAPICall.h"
#include "shell/scene/CustomSceneManager.h"
#include "shell/scene/SceneBaseLayer.h"
#include "support/GameTest.h"
#include "ui/Ui.h"
#include "ui/chrome/BackButton.h"
#include "ui/chrome/TitleBand.h"
#include "ui/dialogs/UtilDialogManager.h"

using namespace engine;

namespace {

constexpr int32_t TITLE = 80014;  // "Other", the title of a screen of the sample game

/// A screen's layout with every holder that the chrome fills.
class ScreenChrome : public support::GameTest {
protected:
    ScreenChrome() : _missing(MenuScenes::getMissingScenes())
    {
        MenuScenes::getMissingScenes().clear();
        GameApp::getSceneManager()->toReplaceSceneDirect(SCENE_IROIRO, Scene::create());
        stepFrames();
        layer = engine::create<SceneBaseLayer>();
        layout = Node::create();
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
    band->pause();
    show(layer.get());  // on a scene that stands already, the entrance ends at once
    EXPECT_TRUE(band->isPlaying());

    pressBack();
    EXPECT_EQ(backs, 1);
}

TEST_F(ScreenChrome, LeavesOutWhatTheSpecDoesNotAskFor)
{
    Node* placed = layout;
    const ui::Chrome chrome =
        ui::placeChrome(layer, layout, {.lock = &lock, .placed = placed, .menu = false, .titleOnEntrance = false});
    EXPECT_TRUE(chrome.dialogs);
    EXPECT_FALSE(chrome.menu || chrome.back || chrome.title);
    EXPECT_EQ(layer->getPosition(), Vec2());
    show(layer.get());
    pressBack();
    EXPECT_EQ(backs, 0);
}

}  // namespace
