/*
 * Plays short drama scripts in a scene and checks what the layer shows, what it waits for and what
 * it reports to its host. Rows are written to a JSON file that the layer loads by number; the
 * tests then let time pass, tap the screen or dispatch events. The end callback and the trigger
 * callback write to one list, so the order of their reports can be checked too. The layer is held
 * weakly because it leaves the scene once its end has been reported.
 */
#include "engine/events/EventDispatcher.h"
#include "engine/services/Misses.h"
#include "parts/drama/CharaGekiLayer.h"
#include "parts/drama/Fukidashi.h"
#include "parts/drama/GekiNode.h"
#include "parts/drama/InputBlocker.h"
#include "parts/drama/TapFinger.h"
#include "support/GameTest.h"
#include "support/ScratchAssets.h"
#include "ui/Ui.h"

#include <gmock/gmock.h>

using namespace engine;
using namespace nsCharaGeki;
using testing::ElementsAre;

namespace {

constexpr int32_t DRAMA = 90001;
constexpr Vec2 ANYWHERE{320, 900};

// One script entry. The speaker's name and the voice have no member here, as play writes both
// empty.
struct Row {
    std::string cmd;
    std::string msg = "";
    std::string wait = "";
};

class DramaLayer : public support::GameTest {
protected:
    /// Plays a drama of these rows, and notes what it reports.
    CharaGekiLayer* play(const std::vector<Row>& rows)
    {
        std::string entries;
        for (const Row& row : rows) {
            // Doubled braces are fmt's escape for literal ones. The texts go in without JSON
            // escaping, so a row must not contain a double quote or a backslash; the scripts quote
            // with ' instead.
            entries += fmt::format(R"({}{{"cmd": "{}", "name": "", "msg": "{}", "voice": "", "wait": "{}"}})",
                                   entries.empty() ? "" : ",", row.cmd, row.msg, row.wait);
        }
        assets.write(fmt::format("dat/chara_geki/chara_geki_{}.json", DRAMA), "[" + entries + "]");
        return playNumber(DRAMA);
    }

    CharaGekiLayer* playNumber(int32_t number)
    {
        layer = CharaGekiLayer::playOn(
            scene(), number, [this] { reports.push_back("finished"); },
            [this](TriggerType type, const void* data) {
                // The data pointer is untyped and only the trigger type tells what it points to: a
                // PanRequest for Pan, a string for the other triggers raised here. A trigger with
                // another payload needs its own branch, or the cast is undefined behaviour.
                if (type == TriggerType::Pan) {
                    const auto* pan = static_cast<const PanRequest*>(data);
                    reports.push_back(fmt::format("pan {} {} {}", pan->x, pan->y, pan->duration));
                } else {
                    reports.push_back(*static_cast<const std::string*>(data));
                }
            });
        stepFrames();
        // Null if the layer has already gone, as after a drama that ran to its end within these
        // frames.
        return layer.get();
    }

    // Wants exactly one report, so an end that is reported twice fails as well.
    bool finished() const { return std::ranges::count(reports, "finished") == 1; }
    Node* skipButton() const { return scene()->tryFind("//pq_SkipButton/Button"); }

    // Taps the skip button and then the second button of what it opens, with half a second after
    // each for things to settle. The skip button must be there, since skipButton gives null
    // without it.
    void skip()
    {
        tap(skipButton());
        stepSeconds(0.5f);
        tap(scene()->find("//pq_Button2/Button"));
        stepSeconds(0.5f);
    }

    support::ScratchAssets assets;
    // Turns null when the layer is destroyed, which is how tests see that it went away.
    Weak<CharaGekiLayer> layer;
    std::vector<std::string> reports;
};

TEST_F(DramaLayer, APageWaitsForOneTapOnTheShadeAndForgetsEarlierOnes)
{
    play({{"[影 0.5][待機 0.5]"}, {"", "First"}, {"", "Second"}});
    tap(ANYWHERE);  // during the wait for time
    // Gets past the wait of 0.5 seconds. Had the tap during it been kept, the first page would be
    // turned already and "Second" would show.
    stepSeconds(0.6f);
    ASSERT_TRUE(layer->isWaitingTap());
    EXPECT_EQ(layer->getBalloon()->getMessageText()->getString(), "First");
    tap(ANYWHERE);
    stepFrames();
    EXPECT_EQ(layer->getBalloon()->getMessageText()->getString(), "Second");
    EXPECT_FALSE(finished());
    tap(ANYWHERE);
    stepFrames();
    EXPECT_TRUE(finished());
    EXPECT_FALSE(CharaGekiLayer::isCharagekiPlay);
    EXPECT_FALSE(layer);  // the host took it away
}

TEST_F(DramaLayer, OnlyTheBeginningOfADragEndsTheWaitForIt)
{
    play({{"", "Drag her", "ドラッグ開始待ち"},
          {"", "", "ドラッグ終了待ち"},
          {"[飛ぶ good ドラッグ成功][トリガー bad]"},
          {"[飛ぶ end][ラベル good][トリガー good][ラベル end]"}});
    // Neither result may end the wait for the beginning or be remembered for the later wait. Only
    // the failure sent after the beginning counts: the jump that needs a success is not taken,
    // "bad" is reported, and the jump to the last label passes over "good".
    events().dispatch(EVENT_DRAG_SUCCEEDED);
    events().dispatch(EVENT_DRAG_FAILED);
    stepFrames();
    EXPECT_TRUE(layer->isWaitingDragBegin());
    events().dispatch(EVENT_DRAG_BEGAN);
    stepFrames();
    EXPECT_FALSE(layer->isWaitingDragBegin());
    events().dispatch(EVENT_DRAG_FAILED);
    stepFrames();
    EXPECT_THAT(reports, ElementsAre("bad", "finished"));
}

TEST_F(DramaLayer, ADragThatSucceededTakesTheJump)
{
    play({{"", "", "ドラッグ開始待ち"},
          {"", "", "ドラッグ終了待ち"},
          {"[飛ぶ good ドラッグ成功][トリガー bad][飛ぶ end]"},
          {"[ラベル good][トリガー good][ラベル end][パン 10 -20 0.5][遷移 10005 extra][トリガー a b '' c]"}});
    events().dispatch(EVENT_DRAG_BEGAN);
    stepFrames();
    events().dispatch(EVENT_DRAG_SUCCEEDED);
    stepFrames();
    // 遷移 reports its first parameter alone, so "extra" is dropped. トリガー joins its words with
    // spaces up to the first empty one, which turns a b '' c into "a b".
    EXPECT_THAT(reports, ElementsAre("good", "pan 10 -20 0.5", "10005", "a b", "finished"));
}

TEST_F(DramaLayer, ABlackFadeCoversTheScreenAndGoesAfterwards)
{
    play({{"[黒アウト][待機 0.6]"}, {"", "Dark", "改頁"}, {"[黒イン][待機 0.6]"}, {"", "Light", "改頁"}});
    // Finds the fade among the layer's children by its type and its z-order. Without such a panel
    // the result is nullopt, which keeps a fade that was removed apart from one that is merely
    // transparent.
    const auto fadeOpacity = [this] {
        for (Node* child : layer->getChildren()) {
            if (auto* fade = dynamic_cast<Panel*>(child); fade && child->getLocalZOrder() == 99999)
                return std::optional<int32_t>(fade->getFill().a);
        }
        return std::optional<int32_t>();
    };
    stepSeconds(0.25f);
    // About half of 255 is expected here, with a margin for the frames that play has already run.
    // A missing fade gives -1 and fails the lower bound.
    EXPECT_THAT(fadeOpacity().value_or(-1), testing::AllOf(testing::Gt(100), testing::Lt(155)));
    stepSeconds(0.5f);
    EXPECT_EQ(fadeOpacity(), 255);
    tap(ANYWHERE);
    stepSeconds(0.7f);
    EXPECT_EQ(fadeOpacity(), std::nullopt);
}

TEST_F(DramaLayer, SkippingAWaitingDramaRunsItOutWithoutJumpsOrSounds)
{
    play({{"[SE SE_SYS_OK]"},
          {"", "Drag her", "ドラッグ開始待ち"},
          {"[飛ぶ back][トリガー after][待機 5]"},
          {"[ラベル back][トリガー jumped]"}});
    ASSERT_TRUE(layer->isWaitingDragBegin());
    skip();
    // A jump that was taken would pass over "after", so its report shows that skipping ignores
    // jumps. The wait of 5 seconds is cut short too, as the end arrives within the time that skip
    // lets pass.
    EXPECT_THAT(reports, ElementsAre("after", "jumped", "finished"));
}

TEST_F(DramaLayer, AStopInSkippingWaitsAgain)
{
    play({{"", "One"}, {"[スキップ中断]", "Two"}, {"", "Three"}});
    skip();
    EXPECT_FALSE(finished());
    EXPECT_EQ(layer->getBalloon()->getMessageText()->getString(), "Two");
    EXPECT_TRUE(layer->isWaitingTap());
}

TEST_F(DramaLayer, ADramaThatCannotBeReadStopsAndOnlyTheSkipButtonEndsIt)
{
    // The drama must stay halted and unreported until it is skipped. An ASSERT inside this lambda
    // returns from the lambda alone, so the test goes on with the next drama after such a failure.
    const auto expectStuck = [this] {
        stepSeconds(1);
        ASSERT_TRUE(layer);
        EXPECT_TRUE(layer->isHalted());
        EXPECT_FALSE(finished());
        ASSERT_TRUE(skipButton());
        skip();
        EXPECT_TRUE(finished());
    };
    playNumber(90009);
    expectStuck();
    EXPECT_EQ(Misses::take().size(), 1);

    // finished() counts reports, so the one from the drama before has to go first.
    reports.clear();
    play({{"[ラベル loop][SE SE_SYS_OK][飛ぶ loop]"}});  // would loop for ever within one frame
    expectStuck();

    reports.clear();
    play({{"[スキップボタンオフ][飛ぶ nowhere]"}});  // even one without a skip button is left through it
    expectStuck();
}

TEST_F(DramaLayer, ADramaThatTurnsTheSkipButtonOffFirstHasNone)
{
    play({{"[スキップボタンオフ]", "One"}, {"", "Two"}, {"[スキップボタンオン]", "Three"}});
    EXPECT_FALSE(skipButton());
    tap(ANYWHERE);
    stepFrames();
    // Turning the page does not bring the button back; it takes the command in the third row.
    EXPECT_FALSE(skipButton());
    tap(ANYWHERE);
    stepFrames();
    EXPECT_TRUE(skipButton());
}

TEST_F(DramaLayer, TheBackKeyIsSwallowedWhileItPlays)
{
    bool backed = false;
    // Listens on the scene itself and would set the flag if the key got past the layer.
    NodeUtils::addEventListenerBackKey(scene(), [&] {
        backed = true;
        return true;
    });
    play({{"", "One"}});
    pressBack();
    EXPECT_FALSE(backed);
}

TEST_F(DramaLayer, ObjectsComeByNameAndTheCurrentOneTakesTheCommands)
{
    // A newly added object becomes the current one, so 移動 moves the lantern, and Mina has to be
    // selected again before she is scaled. The third number of 位置 is the z-order. An unknown name
    // adds nothing and does not stop the script.
    play({{"[追加 Mina][位置 -150 40 3][追加 nobody][追加 lantern][移動 100 200][選択 Mina][スケール 1.5]"},
          {"[テキスト 'Hello there'][テキスト Sign sign][フェード 0.5]", "Hi", "改頁"}});
    GekiNode* mina = layer->getObject("Mina");
    ASSERT_TRUE(dynamic_cast<GekiChara*>(mina));
    EXPECT_EQ(static_cast<GekiChara*>(mina)->getUnitId(), 1);
    EXPECT_NEAR(mina->getPositionX(), -150, 0.01f);
    EXPECT_EQ(mina->getLocalZOrder(), 3);
    EXPECT_FLOAT_EQ(mina->getScale(), 1.5f);
    EXPECT_FALSE(layer->getObject("nobody"));
    ASSERT_TRUE(dynamic_cast<GekiImage*>(layer->getObject("lantern")));
    EXPECT_EQ(layer->getObject("lantern")->getPosition(), Vec2(100, 200));
    // A text without a second parameter is filed under its own words, one with it under that name.
    ASSERT_TRUE(dynamic_cast<GekiText*>(layer->getObject("Hello there")));
    auto* sign = dynamic_cast<GekiText*>(layer->getObject("sign"));
    ASSERT_TRUE(sign);
    EXPECT_EQ(layer->getCurrentObject(), sign);
    // The fade went to the text added last: 0.5 of 255 is 127.5, cut to 127.
    EXPECT_EQ(sign->getText()->getOpacity(), 127);
}

TEST_F(DramaLayer, AVoiceIsTheSpeakersOrInNarrationTheNarrators)
{
    // Players are looked up by cue and owner together. Each cue is played once in the script, so a
    // player found under an owner shows who spoke it.
    const auto heard = [](const char* cue, int32_t owner) { return SoundUtils::getVoicePlayer(cue, owner) != nullptr; };
    play({{"[追加 Mina][音声 vc_sys_home][音声 vc_sys_get Sora][音声 vc_sys_title マスコット]"},
          {"[ナレーション][音声 vc_sys_home_a][音声 vc_sys_home_b ナレーション][音声 vc_sys_home_c nobody]"}});
    EXPECT_TRUE(heard("vc_sys_home", 1));      // Mina's own
    EXPECT_TRUE(heard("vc_sys_get", 2));       // Sora's, who is not on stage
    EXPECT_TRUE(heard("vc_sys_title", 9001));  // the mascot's
    EXPECT_TRUE(heard("vc_sys_home_a", 9000));
    // Mina is still on stage, but in narration a cue without a name no longer goes to her.
    EXPECT_FALSE(heard("vc_sys_home_a", 1));
    EXPECT_TRUE(heard("vc_sys_home_b", 9000));
    EXPECT_FALSE(heard("vc_sys_home_c", 9000));
}

TEST_F(DramaLayer, TheHandPointsAndShowsADragOverAndOver)
{
    // The hand starts 10 right of the centre and is drawn to 110 within 0.5 seconds. After 0.55
    // seconds a hand that moved just once would rest at 110, so a place below 40 shows that the
    // drag began anew.
    play({{"[ポインタ表示 10 20 45][ドラッグ指示 110 20 0.5]", "Drag", "改頁"}});
    const Vec2 centre = visibleSize().center();
    Node* hand = layer->getPointingHand();
    ASSERT_TRUE(hand);
    EXPECT_FLOAT_EQ(hand->getRotation(), 45);
    stepSeconds(0.25f);
    EXPECT_GT(hand->getPositionX(), centre.x + 10);
    stepSeconds(0.3f);  // it starts again from where it began
    EXPECT_LT(hand->getPositionX(), centre.x + 40);
    EXPECT_FLOAT_EQ(hand->getPositionY(), centre.y + 20);
}

TEST_F(DramaLayer, ALayerThatDiesUnfinishedNoLongerCountsAsPlaying)
{
    play({{"", "One"}});
    EXPECT_TRUE(CharaGekiLayer::isCharagekiPlay);
    layer->removeFromParent();
    stepFrames();
    // The flag is static and outlives the layer, so the layer's going has to clear it even when
    // the drama never reached its end.
    EXPECT_FALSE(CharaGekiLayer::isCharagekiPlay);
}

TEST_F(DramaLayer, ALayerWhoseEndNobodyHeardNoLongerCountsAsPlayingOnceItGoes)
{
    assets.write(fmt::format("dat/chara_geki/chara_geki_{}.json", DRAMA),
                 R"([{"cmd": "", "name": "", "msg": "", "voice": "", "wait": ""}])");
    // Made directly and not through playOn, which would hand it an end callback.
    Weak<CharaGekiLayer> silent = show(CharaGekiLayer::create());
    silent->load(DRAMA);
    stepFrames();
    ASSERT_TRUE(silent->hasEnded());
    EXPECT_TRUE(CharaGekiLayer::isCharagekiPlay);  // without a listener the end is not reported
    silent->removeFromParent();
    stepFrames();
    EXPECT_FALSE(silent);
    EXPECT_FALSE(CharaGekiLayer::isCharagekiPlay);
}

TEST_F(DramaLayer, TheShadeOpensAHoleForTheScreenBelow)
{
    int32_t taps = 0;
    auto* below = show(NodeUtils::createTouchLayout(), -1);
    below->setOnClick([&] { ++taps; });
    play({{"[影 0.6][穴位置 0 -200][穴サイズ 200 100]", "Tap below", "ボタン待ち"}});
    stepSeconds(0.2f);
    const Vec2 centre = visibleSize().center();
    // The hole is 200 by 100 around this point, so this tap reaches the node below, while the one
    // at +200 lands on the shade.
    tap(centre + Vec2(0, -200));
    tap(centre + Vec2(0, 200));
    EXPECT_EQ(taps, 1);
    // 0.6 of 255 is 153.
    EXPECT_EQ(layer->getInputBlocker()->getShadeOpacity(), 153);
    // ボタン待ち is ended by this event, which the script's host has to send.
    events().dispatch(EVENT_BUTTON_TAPPED);
    stepFrames();
    EXPECT_TRUE(finished());
}

}  // namespace
