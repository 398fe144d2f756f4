/*
 * Runs LoadingLayer through whole scene switches with scripted screens as targets, and checks what
 * it asks of them, in which order, and where it ends. startLoading puts a ScriptedLoading into the
 * loading scene; the screens that it makes log their calls in the fixture's Script and take their
 * outcomes from it. arrive then steps until another scene stands. Preloading runs on a worker
 * thread, so the workers are waited for before the script is judged or destroyed.
 */
#include "screens/boot/LoadingLayer.h"
#include "base/sound/SoundUtils.h"
#include "engine/services/Misses.h"
#include "net/call/ServerAPICall.h"
#include "shell/intents/IntentFields.h"
#include "support/GameTest.h"
#include "ui/Ui.h"

#include <gmock/gmock.h>

#include <thread>

using testing::ElementsAre;

namespace {

/// What the screens of one switch are to do, and what was asked of them.
struct Script {
    // Shared by the screens of one switch: after a fallback the title's calls follow those of the
    // screen that failed.
    std::vector<std::string> calls;
    eSceneID missingScene = SCENE_NONE;
    eSceneID failingScene = SCENE_NONE;  ///< made, but its set-up fails
    bool givesUpRequests = false;
    int32_t preinitFrames = 1;
    std::thread::id preloadThread;
};

struct ScriptedScreen : SceneBaseLayer {
    ScriptedScreen(Script* script, eSceneID id) : script(*script), id(id) {}

    bool requestInitConnection(ServerAPICall* call, const engine::HttpClient::Completion& onDone) override
    {
        script.calls.push_back("requests");
        // The flag is used up by the first screen that asks. The title, which comes next, finds it
        // cleared and returns false, so the loading goes on without a request.
        if (!std::exchange(script.givesUpRequests, false))
            return false;
        // The callback is set before the call is given up, so that there is something to report
        // the end to.
        call->setCallback(onDone, 0);
        call->giveUp();
        return true;
    }

    void preloadFile(const Intent*, engine::Object*) override
    {
        script.calls.push_back("preload");
        script.preloadThread = std::this_thread::get_id();
    }

    bool preinit(const Intent*, engine::Object*) override
    {
        script.calls.push_back("preinit");
        // Starting from 3, the third call is the first to return true. The count is shared and
        // keeps falling, so a title that follows sees -1 or less; the test is therefore <= 0, not
        // == 0.
        return --script.preinitFrames <= 0;
    }

    bool initWithIntent(const Intent* intent, engine::Object*) override
    {
        // A dash stands for a missing intent or word, which shows in the log whether the caller's
        // intent reached this screen.
        script.calls.push_back("init " + intents::get<std::string>(intent, "word").value_or("-"));
        return id != script.failingScene;
    }

    Script& script;
    eSceneID id;
};

struct ScriptedLoading : LoadingLayer {
    explicit ScriptedLoading(Script* script) : script(script) {}
    using LoadingLayer::updateTipsSkillText;

    SceneBaseLayer* genTargetLayer(eSceneID id) override
    {
        return id == script->missingScene ? nullptr : engine::create<ScriptedScreen>(script, id);
    }

    Script* script;
};

class Loading : public support::GameTest {
protected:
    // A worker may still be writing to the script, which is destroyed once this body has run.
    ~Loading() override { engine::WorkerThread::waitForAll(); }

    void startLoading(eSceneID target, bool isQuick = false)
    {
        const Intent intent = {{"word", "hello"}};
        auto* layer = engine::create<ScriptedLoading>(&script);
        layer->setRoute({SCENE_HOME, target, TRANSITION_NONE, isQuick});
        layer->initWithIntent(&intent, nullptr);
        scenes.toReplaceSceneDirect(SCENE_LOADING, scenes.genScene(SCENE_LOADING, layer));
        stepFrames(2);
    }

    eSceneID arrive()
    {
        // Frames alone do not bring the worker's task to an end, so it is waited for at every
        // step.
        stepUntil([this] {
            engine::WorkerThread::waitForAll();
            return scenes.getCurrentSceneID() != SCENE_LOADING;
        });
        return scenes.getCurrentSceneID();
    }

    Script script;
    CustomSceneManager& scenes = *CustomSceneManager::getInstance();
};

}  // namespace

TEST_F(Loading, PreparesTheScreenInOrderAndStartsItsMusic)
{
    script.preinitFrames = 3;
    startLoading(SCENE_LOCAL_MAP);

    EXPECT_EQ(arrive(), SCENE_LOCAL_MAP);
    EXPECT_THAT(script.calls, ElementsAre("requests", "preload", "preinit", "preinit", "preinit", "init hello"));
    EXPECT_NE(script.preloadThread, std::this_thread::get_id());
    EXPECT_NE(SoundUtils::getBgmPlayer(BGM_MAP), nullptr);
}

// The quick form leaves out preinit along with the preloading, and a few frames are enough to
// arrive.
TEST_F(Loading, TheQuickFormSkipsPreloading)
{
    startLoading(SCENE_RESULT, true);
    stepFrames(2);

    EXPECT_EQ(scenes.getCurrentSceneID(), SCENE_RESULT);
    EXPECT_THAT(script.calls, ElementsAre("requests", "init hello"));
}

TEST_F(Loading, GivingUpTheFirstRequestsLeadsToTheTitle)
{
    script.givesUpRequests = true;
    startLoading(SCENE_MISSION);

    EXPECT_EQ(arrive(), SCENE_TITLE);
    // The mission's screen gets no further than its requests; the other four calls are the
    // title's, whose "init -" shows that the word was not handed on.
    EXPECT_THAT(script.calls, ElementsAre("requests", "requests", "preload", "preinit", "init -"));
}

TEST_F(Loading, AScreenThatCannotBeMadeLeadsToTheTitle)
{
    script.missingScene = SCENE_MISSION;
    startLoading(SCENE_MISSION);
    EXPECT_EQ(arrive(), SCENE_TITLE);
}

TEST_F(Loading, AScreenWhoseSetUpFailsGivesWayToTheTitle)
{
    script.failingScene = SCENE_STAGE;
    startLoading(SCENE_STAGE);
    EXPECT_EQ(arrive(), SCENE_TITLE);
    EXPECT_THAT(script.calls, ElementsAre("requests", "preload", "preinit", "init hello", "requests", "preload",
                                          "preinit", "init -"));
}

TEST_F(Loading, EveryTapShowsAnotherTip)
{
    // Keeps the loading scene up during the taps, since preinit does not report ready before its
    // thousandth call.
    script.preinitFrames = 1000;
    startLoading(SCENE_TITLE);
    const auto* title = scene()->find("//tips/title");
    ASSERT_NE(title, nullptr);

    for (int taps = 0; taps < 12; ++taps) {
        const std::string before = title->getShownText();
        tap({320, 300});
        EXPECT_NE(title->getShownText(), before);
    }
}

namespace {

TEST_F(Loading, ASkillTipShowsTheFaceOfEachOfItsCharactersWithTheirMarksAndNoLevel)
{
    // Drops what earlier work has recorded, so that the check at the end speaks for this tip
    // alone.
    engine::Misses::take();
    const ui::Element tip = ui::load("built_in/loading/ui_30_Loading3.csb", scene());
    ASSERT_TRUE(tip);
    ScriptedLoading::updateTipsSkillText(tip);

    int32_t shown = 0;
    for (engine::Node* label : NodeUtils::findChildren(tip, "node/tips/label0.*")) {
        if (!label->isVisible())
            continue;
        ++shown;
        const ui::Element icon = ui::Element(label)["label01/icon"];
        EXPECT_TRUE(icon["OptionNode"]->isVisible());
        EXPECT_TRUE(icon["OptionNode/Atribute"]->isVisible());
        EXPECT_FALSE(icon["OptionNode/LvInfoNode"]->isVisible());
        EXPECT_FALSE(ui::Element(label)["label01/name"]->getShownText().empty());
    }
    // Without a visible label the loop would have checked nothing and the test would pass.
    EXPECT_GT(shown, 0);
    EXPECT_TRUE(engine::Misses::take().empty());
}

}  // namespace
