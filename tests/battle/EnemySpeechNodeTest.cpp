/*
 * Plays a boss's lines in an EnemySpeechNode and checks which balloons stand at a given time, what
 * moves it on and when it leaves the scene. The fixture builds a stage controller with one boss as
 * the enemy team, and the node is set up with it before messages are pushed. A node takes itself
 * out of its parent once it is done, so tests hold it in a Ref and ask for the parent.
 */
#include "screens/battle/view/EnemySpeechNode.h"
#include "battle/engine/controller/StageController.h"
#include "engine/Engine.h"
#include "support/GameTest.h"

#include <gtest/gtest.h>

namespace {

class EnemySpeech : public support::GameTest {
protected:
    EnemySpeech()
    {
        controller = engine::make<StageController>();
        controller->init();
        StageUserDataSet* enemies = controller->allocEnemyDataSet();
        // The cast relies on the enemy data set handing out boss units.
        auto* boss = static_cast<StageBossUnitData*>(enemies->allocStageUnitData(0));
        boss->attribute = 3;
        enemies->allocTeamData()->units = {boss};
    }

    // The message is pushed before the node is shown, and the push has to be accepted.
    EnemySpeechNode* speak(const st_boss_msg& message, eBossMessageType type)
    {
        EnemySpeechNode* node = EnemySpeechNode::create();
        node->setup(controller.get(), true);
        EXPECT_TRUE(node->pushMessage(type, &message));
        return show(node);
    }

    /// The texts shown in balloons, newest last.
    std::vector<std::string> balloons(const engine::Node* node) const
    {
        std::vector<std::string> texts;
        for (const engine::Text* text : node->findAll<engine::Text>("//boss_text"))
            texts.push_back(text->getString());
        return texts;
    }

    engine::Ref<StageController> controller;
};

TEST_F(EnemySpeech, LinesWaitForATapAndStackTwoBalloonsAtMost)
{
    st_boss_msg message;
    message.display = st_boss_msg::BalloonsAndFace;
    message.count = 3;
    message.texts = {"One", "Two", "Three"};
    engine::Ref<EnemySpeechNode> node = speak(message, eBossMessageType::Prologue);
    bool lastShown = false;
    // Accepted because lines are already queued; a node with nothing queued returns false, as the
    // last test shows.
    EXPECT_TRUE(node->setLastMessageCallback([&] { lastShown = true; }));

    stepSeconds(2);
    EXPECT_EQ(balloons(node.get()), std::vector<std::string>{"One"});
    EXPECT_NE(node->find<engine::Node>("//pq_chara"), nullptr);
    stepSeconds(2);
    EXPECT_EQ(balloons(node.get()), std::vector<std::string>{"One"});  // still waiting

    pressBack();
    stepSeconds(1);
    EXPECT_EQ(balloons(node.get()), (std::vector<std::string>{"One", "Two"}));
    EXPECT_FALSE(lastShown);
    // This tap brings up the third line. The callback fires as that line appears, not when it is
    // tapped away, and "One" goes because two balloons are the limit.
    tap(engine::Vec2{320, 568});
    stepSeconds(1);
    EXPECT_TRUE(lastShown);
    EXPECT_EQ(balloons(node.get()), (std::vector<std::string>{"Two", "Three"}));

    tap(engine::Vec2{320, 568});
    stepSeconds(2);
    EXPECT_EQ(node->getParent(), nullptr);  // all is said
}

TEST_F(EnemySpeech, InARoomALineStaysItsTimeAndGoesOnByItself)
{
    st_boss_msg message;
    message.display = st_boss_msg::Balloons;
    message.count = 1;
    message.texts = {"Only"};
    EnemySpeechNode* node = EnemySpeechNode::create();
    node->setup(controller.get(), false);
    node->setAutoAdvance(true);
    // With a wait of 2 seconds the node is still there at 1.5 and gone by 3.5, without a tap.
    node->setWaitTime(2);
    ASSERT_TRUE(node->pushMessage(eBossMessageType::Lose, &message));
    engine::Ref<EnemySpeechNode> held = show(node);
    stepSeconds(1.5f);
    EXPECT_NE(held->getParent(), nullptr);
    stepSeconds(2);
    EXPECT_EQ(held->getParent(), nullptr);
}

TEST_F(EnemySpeech, ACardShowsItsTextsAndNothingIsQueuedForAHiddenMessage)
{
    st_boss_msg card;
    card.display = st_boss_msg::Balloons;
    // A card uses its texts by place: the first is the name and the fifth the address. It needs no
    // count, unlike the spoken lines above.
    card.texts = {"Madam Ember", "Keeper", "Troupe", "Dance.", "Lantern Row"};
    engine::Ref<EnemySpeechNode> node = speak(card, eBossMessageType::Card);
    stepSeconds(1);
    const auto* name = node->find<engine::Text>("//label_name");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getString(), "Madam Ember");
    EXPECT_EQ(node->find<engine::Text>("//label_address")->getString(), "Lantern Row");

    // Two ways to have nothing to say: a message whose display is left at its default, and one
    // that may show balloons but has no lines. Both are refused, so no last line exists for a
    // callback to wait on.
    st_boss_msg hidden;
    EnemySpeechNode* silent = EnemySpeechNode::create();
    EXPECT_FALSE(silent->pushMessage(eBossMessageType::Prologue, &hidden));
    st_boss_msg empty;
    empty.display = st_boss_msg::Balloons;
    EXPECT_FALSE(silent->pushMessage(eBossMessageType::Prologue, &empty));
    EXPECT_FALSE(silent->setLastMessageCallback([] {}));
}

}  // namespace
