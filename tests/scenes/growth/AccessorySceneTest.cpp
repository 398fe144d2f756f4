/*
 * Opens the accessory scene through the scene manager and follows the back key through it, first
 * with a notice open and then without one. The fixture starts the sound, enters the scene and
 * waits until its layer is idle; helpers find the layer and an open notice in the node tree.
 * Resources missed by the engine fail the test at teardown.
 */
#include "screens/accessory/AccessoryLayer.h"

#include "base/app/GameApp.h"
#include "base/sound/SoundManager.h"
#include "base/sound/SoundUtils.h"
#include "engine/services/Misses.h"
#include "engine/services/WorkerThread.h"
#include "shell/scene/CustomSceneManager.h"
#include "support/GameTest.h"
#include "ui/dialogs/DialogResult.h"

namespace {

class AccessoryScene : public support::GameTest {
protected:
    void SetUp() override
    {
        GameApp::getSoundManager()->initialize("sound/", "ORVN");
        SoundUtils::setupMenuMode("", false);
    }

    void TearDown() override
    {
        for (const engine::Miss& miss : engine::Misses::all())
            ADD_FAILURE() << miss.kind << ' ' << miss.name;
    }

    // Waits for the layer to exist and to be idle, since input is tested from that state. If the
    // wait fails, the result may be null or a layer that is not yet idle.
    AccessoryLayer* enter()
    {
        scenes.toReplaceScene(SCENE_ACCESSORY, nullptr);
        AccessoryLayer* layer = nullptr;
        EXPECT_TRUE(stepUntil([&] {
            engine::WorkerThread::waitForAll();
            layer = shown();
            return layer && layer->getMainState() == AccessoryLayer::Step::Idle;
        }));
        return layer;
    }

    AccessoryLayer* shown() const
    {
        for (engine::Node* child : scene()->getChildren()) {
            if (auto* layer = dynamic_cast<AccessoryLayer*>(child))
                return layer;
        }
        return nullptr;
    }

    // Searches depth first, beginning with the node itself, and returns the first notice found or
    // null.
    static DialogResult* findNotice(engine::Node* node)
    {
        if (auto* notice = dynamic_cast<DialogResult*>(node))
            return notice;
        for (engine::Node* child : node->getChildren()) {
            if (DialogResult* notice = findNotice(child))
                return notice;
        }
        return nullptr;
    }

    CustomSceneManager& scenes = *CustomSceneManager::getInstance();
};

TEST_F(AccessoryScene, BackOnANoticeClosesItAtOnceWithTheCancelSoundAndTheNextBackLeaves)
{
    AccessoryLayer* layer = enter();
    ASSERT_NE(layer, nullptr);
    // Holds a reference because the layer's state is still read while the scene is being left.
    const engine::Ref<AccessoryLayer> held = layer;
    ASSERT_EQ(layer->getCurrentPanel(), AccessoryLayer::PANEL_SALE);
    const engine::Node* ok = layer->tryFind("//OkButton/BgButton");
    ASSERT_NE(ok, nullptr);
    tap(ok);  // nothing picked
    DialogResult* notice = findNotice(layer);
    ASSERT_NE(notice, nullptr);
    // Back is pressed only after the notice has fully opened, so the test does not catch it
    // halfway through its opening.
    ASSERT_TRUE(stepUntil([&] { return notice->isVisible() && notice->getStatus() == DialogBase::STATUS_OPENED; }));

    SoundUtils::removeSePlayers(true);
    pressBack();
    // No frame is stepped after the key press, so the notice must be hidden within the press
    // itself.
    EXPECT_FALSE(notice->isVisible()) << "closed without its closing animation";
    EXPECT_NE(SoundUtils::getSePlayer(SE_SYS_CANSEL), nullptr);
    EXPECT_EQ(SoundUtils::getSePlayer(SE_SYS_OK), nullptr) << "the scene answers, not the notice";
    ASSERT_TRUE(stepUntil([&] { return layer->getMainState() == AccessoryLayer::Step::Idle; }));
    // A few more frames give a wrongly triggered departure time to show before the scene is
    // checked.
    stepFrames(5);
    EXPECT_EQ(scenes.getCurrentSceneID(), SCENE_ACCESSORY) << "one back closes only the notice";

    pressBack();
    EXPECT_TRUE(stepUntil([&] { return layer->getMainState() == AccessoryLayer::Step::Left; }))
        << "the idle sale panel leaves";
}

}  // namespace
