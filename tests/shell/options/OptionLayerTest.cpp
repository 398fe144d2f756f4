/*
 * Drives the option screen with simulated touches and direct calls, then compares what the layer
 * shows with what OptionSetting holds, because the two may differ until a change is written. The
 * fixture puts the layer in a real scene, so nodes can be found by path and touched where they are
 * laid out. A test that needs particular values stores them before it opens the layer, which keeps
 * its own copy from then on. The push switch stands apart: its value reaches the settings only
 * when the screen is left.
 */
#include "screens/options/OptionLayer.h"
#include "chrome/MenuNode.h"
#include "chrome/MenuScenes.h"
#include "data/saves/OptionSetting.h"
#include "engine/widgets/Slider.h"
#include "shell/scene/CustomSceneManager.h"
#include "support/GameTest.h"

#include <gmock/gmock.h>

namespace {

using Switch = OptionLayer::Switch;
using Volume = OptionLayer::Volume;

constexpr const char* SE_PLUS = "//SePlusButton/pq_SePlusButton";
constexpr const char* SE_MINUS = "//SeMinusButton/pq_SeMinusButton";

class Options : public support::GameTest {
protected:
    // Each call puts a new layer on the screen and lets `layer` point to it, so use the returned
    // reference only until the next open(). The two frames let the scene change run before a test
    // asks for positions.
    OptionLayer& open()
    {
        layer = engine::create<OptionLayer>();
        EXPECT_TRUE(layer->initWithIntent(nullptr, nullptr));
        CustomSceneManager& scenes = *CustomSceneManager::getInstance();
        scenes.toReplaceSceneDirect(SCENE_OPTION, scenes.genScene(SCENE_OPTION, layer));
        stepFrames(2);
        return *layer;
    }

    // The path must exist, since the node found is used unchecked.
    engine::Vec2 centreOf(const std::string& path) const
    {
        const engine::Node* node = layer->find<engine::Node>(path);
        return node->toScreen(node->getContentSize().center());
    }

    static const OptionParam& saved() { return OptionSetting::getInstance()->getParam(); }

    // Replaces the whole set: a field that the caller doesn't name goes back to its default. A
    // layer that is already open keeps its own values.
    void setSaved(OptionParam param)
    {
        OptionSetting::getInstance()->setParam(param);
        OptionSetting::getInstance()->save(true);
    }

    engine::Ref<OptionLayer> layer;
};

}  // namespace

TEST_F(Options, HoldingPlusStepsOnceAtOnceThenEverySeventyFiveMillisecondsAndStopsAtTheTop)
{
    setSaved({.mSeVolume = 37});
    OptionLayer& options = open();
    // The press itself makes the first step and saves it, from 37 to 38, before any frame has
    // passed.
    touchDown(centreOf(SE_PLUS));
    EXPECT_EQ(options.getVolume(Volume::Se), 38);
    EXPECT_EQ(saved().mSeVolume, 38);

    // Half a second of holding, then 0.075 s a step: a frame of 1/60 s makes that one step in five frames.
    stepFrames(29);
    EXPECT_EQ(options.getVolume(Volume::Se), 38);
    // The 29 frames above last 0.483 s, just short of the half second. Ten more reach 39/60 = 0.65
    // s, which leaves room for two repeats, 38 to 40.
    stepFrames(10);
    EXPECT_EQ(options.getVolume(Volume::Se), 40);
    EXPECT_EQ(saved().mSeVolume, 38);  // saved on release
    // The remaining 60 steps at five frames each take 5 s, so ten seconds run well past the top
    // and show that the value stops at 100.
    stepSeconds(10);
    EXPECT_EQ(options.getVolume(Volume::Se), 100);
    touchUp(centreOf(SE_PLUS));
    EXPECT_EQ(saved().mSeVolume, 100);

    // At the top plus does nothing, and minus steps back.
    tap(centreOf(SE_PLUS));
    EXPECT_EQ(options.getVolume(Volume::Se), 100);
    tap(centreOf(SE_MINUS));
    EXPECT_EQ(options.getVolume(Volume::Se), 99);
    EXPECT_EQ(saved().mSeVolume, 99);
}

TEST_F(Options, ASwitchActsOnlyWhenTheListHasHardlyScrolledAndItChangesSomething)
{
    OptionLayer& options = open();
    const std::string on = "//pq_PlayAlleviationOnButton";
    tap(centreOf(on));
    EXPECT_TRUE(options.getSwitch(Switch::EffectCut));
    EXPECT_EQ(saved().mEffectCutMode, 1);

    // Clears the stored value while the layer still has the switch on. A tap that wrote anyway
    // would bring the 1 back.
    setSaved({});
    tap(centreOf(on));  // on already: nothing is written
    EXPECT_EQ(saved().mEffectCutMode, 0);

    // A drag that starts on the off button scrolls the list instead.
    const engine::Vec2 off = centreOf("//pq_PlayAlleviationOffButton");
    drag(off, off + engine::Vec2{0, 200}, 20);
    EXPECT_TRUE(options.getSwitch(Switch::EffectCut));
}

TEST_F(Options, ThePushNoticesAreSettledWithTheServerOnlyWhenThereIsSomethingToTell)
{
    OptionLayer& options = open();
    EXPECT_FALSE(options.isNecessaryCallDeviceTokenAPI());

    options.setChangButtonValue(Switch::PushNotification, false);
    EXPECT_TRUE(options.isNecessaryCallDeviceTokenAPI());
    EXPECT_EQ(saved().mPushNotification, 1);  // only on leaving

    setSaved({.mPushNotification = 0});
    java().device.pushToken.clear();
    OptionLayer& again = open();
    again.setChangButtonValue(Switch::PushNotification, true);
    EXPECT_FALSE(again.isNecessaryCallDeviceTokenAPI());  // without a token there is nothing to register
    again.backButtonFunc();
    EXPECT_EQ(saved().mPushNotification, 1);
}

TEST_F(Options, TheDefaultsComeBackAndThePushSwitchWaitsForTheLeaving)
{
    // The three volumes differ, so sliders that were mixed up would show.
    setSaved({.mBgmVolume = 10, .mSeVolume = 20, .mVoiceVolume = 30, .mEffectCutMode = 1, .mPushNotification = 0});
    OptionLayer& options = open();
    EXPECT_EQ(options.getVolume(Volume::Bgm), 10);
    EXPECT_EQ(layer->find<engine::Slider>("//pq_VoiceSliderHandle")->getPercent(), 30);

    options.rewind();
    EXPECT_EQ(saved(), OptionParam{});
    EXPECT_EQ(options.getVolume(Volume::Voice), 100);
    EXPECT_FALSE(options.getSwitch(Switch::EffectCut));
    // The stored set equals the defaults as a whole by now, but the layer's own parameters keep
    // the push value it opened with.
    EXPECT_EQ(options.getParam().mPushNotification, 0);
}

TEST_F(Options, LeavingByTheMenuBarSettlesThePushSwitchFirst)
{
    setSaved({.mPushNotification = 0});
    java().device.pushToken.clear();
    OptionLayer& options = open();
    auto* menu = dynamic_cast<MenuNode*>(layer->find<engine::Node>("//pq_MenuNode")->getChildren().front());
    ASSERT_NE(menu, nullptr);

    // The home screen may not be reachable from the menu yet; here it is.
    const bool homeWasMissing = MenuScenes::getMissingScenes().erase(SCENE_HOME) > 0;
    // The set of missing scenes is shared beyond this test, so the entry goes back below if it was
    // there. No fatal assertion may stand in between, or it would stay erased.
    options.setChangButtonValue(Switch::PushNotification, true);
    menu->moveToHome();
    if (homeWasMissing)
        MenuScenes::getMissingScenes().insert(SCENE_HOME);
    EXPECT_EQ(saved().mPushNotification, 1);
}
