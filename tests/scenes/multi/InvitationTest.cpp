/*
 * Drives the two ways a player is asked into a co-op room: the invitation prompt run by
 * JoinInvitedRoom, and the dialog that composes a messenger message with the room's address. The
 * prompt takes its state from static fields of MenuNode and from the account's invitation list, so
 * the fixture sets both before a test starts the prompt. Results are then read from what is
 * visible on screen, from counters filled by callbacks and from the same shared state. The
 * messenger tests need no such state and measure the laid-out text and its scroll view.
 */
#include "parts/invite/JoinInvitedRoom.h"

#include "data/master/records/StageRecords.h"
#include "engine/widgets/ScrollView.h"
#include "screens/lobby/DialogMultiInvateLINE.h"

#include "chrome/MenuNode.h"
#include "data/account/AccountData.h"
#include "data/account/records/UnitData.h"
#include "data/account/records/UserData.h"
#include "data/master/ConstData.h"
#include "data/master/records/PlayerRecords.h"
#include "engine/widgets/Text.h"
#include "support/GameTest.h"
#include "ui/touch/TouchManager.h"

using namespace engine;

namespace {

/// Every text shown under the node, one after the other.
std::string shownTexts(const Node* node)
{
    // A hidden node ends the search for its whole subtree, so a closed dialog gives an empty
    // string even though its texts still exist.
    if (!node || !node->isVisible())
        return "";
    std::string texts;
    // The bar keeps neighbouring texts apart, so a search cannot match a phrase made of the end of
    // one and the start of the next.
    if (const auto* text = dynamic_cast<const Text*>(node))
        texts += text->getShownText() + "|";
    for (const Node* child : node->getChildren())
        texts += shownTexts(child);
    return texts;
}

// Holds one pending random invitation and a joiner that reports to counters. Tests choose the
// remaining display time themselves, then call execute().
class InvitationTest : public support::GameTest {
protected:
    void SetUp() override
    {
        // These fields are static and outlive a test, so values left by an earlier one would
        // otherwise decide whether an invitation waits here.
        MenuNode::mulitiInviteDrawTimeLimit = 0;
        MenuNode::isMulitiInviteLINE = false;
        MenuNode::multiInviteLINEParameter.clear();
        // An empty box keeps the full-box notice from taking the place of the prompt, which the
        // back key test needs to see.
        AccountData::getInstance()->setAccessoryData({});
        ResponseRandomInvite invitation;
        invitation.manage_id = 7;
        invitation.room_no = 12345;
        invitation.stage_id = 30001;
        invitation.host_u_user_id = 4;
        invitation.room_shard = "s1";
        AccountData::getInstance()->setRandomInviteList({invitation});
        parent = show(Node::create());
        joiner = engine::create<JoinInvitedRoom>(parent, nullptr, parent, &lock);
        joiner->setCancelFunc([this] { ++cancels; });
        joiner->setResultFunc([this](JoinInvitedRoom::ErrorDialogType type) { results.push_back(type); });
    }

    // Without this a test that leaves 30 seconds on the clock would hand a waiting invitation to
    // whichever test runs next in the process.
    void TearDown() override { MenuNode::mulitiInviteDrawTimeLimit = 0; }

    // Declared before the joiner that is given its address, so it is destroyed after the fixture's
    // reference to the joiner.
    TouchManager lock;
    Node* parent = nullptr;
    Ref<JoinInvitedRoom> joiner;
    int32_t cancels = 0;
    std::vector<JoinInvitedRoom::ErrorDialogType> results;
};

TEST_F(InvitationTest, AnInvitationWaitsWhileItsDisplayLastsAndAMessengerOneHasItsKey)
{
    struct Case {
        float timeLeft;
        bool isLink;
        std::string key;
        bool waits;
    };
    // Time must be above 0, and a messenger invitation needs a non-empty key as well. So 12
    // seconds with an empty key waits for a random invitation but not for a link, and a key of
    // "abc" does not help once the time is -1.
    for (const Case& example : {Case{0, false, "", false}, Case{12, false, "", true}, Case{12, true, "", false},
                                Case{12, true, "abc", true}, Case{-1, true, "abc", false}}) {
        MenuNode::mulitiInviteDrawTimeLimit = example.timeLeft;
        MenuNode::isMulitiInviteLINE = example.isLink;
        MenuNode::multiInviteLINEParameter = example.key;
        EXPECT_EQ(JoinInvitedRoom::isInvite(), example.waits) << example.timeLeft << " " << example.key;
    }
}

TEST_F(InvitationTest, AnswersAreReadWithoutTrustingThem)
{
    EXPECT_EQ(JoinInvitedRoom::readInviteRoomNo(R"({"result": true, "room_no": 54321})"), 54321);
    EXPECT_EQ(JoinInvitedRoom::readInviteRoomNo("not json"), 0) << "an unreadable answer still asks, for room 0";
    EXPECT_FALSE(JoinInvitedRoom::readRoomInfo(R"({"room_info": false})")) << "a refusal goes no further";
    const auto info = JoinInvitedRoom::readRoomInfo(R"({"room_info": {"room_id": "r1", "room_no": 12345,
        "host_url": "127.0.0.1:5000", "key1": "a", "key2": "b", "key3": "c", "manage_id": 7}})");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->manage_id, 7);

    // The room is built from the invitation alone. The fixture sets no member count there, and the
    // room accordingly shows 0 members.
    const ResponseMultiRoomList room = JoinInvitedRoom::roomOf(AccountData::getInstance()->getRandomInviteList()[0]);
    EXPECT_EQ(room.room_no, 12345);
    EXPECT_EQ(room.manage_id, 7);
    EXPECT_EQ(room.host_u_user_id, 4);
    EXPECT_EQ(room.m_stage_id, 30001);
    EXPECT_EQ(room.member_num, 0);
}

TEST_F(InvitationTest, TheBackKeyDeclinesARandomInvitation)
{
    // A time above 0 is set first so that the later check for 0 proves that declining ended the
    // display.
    MenuNode::mulitiInviteDrawTimeLimit = 30;
    joiner->execute();
    stepSeconds(1);
    EXPECT_NE(shownTexts(parent).find("Join it?"), std::string::npos) << shownTexts(parent);
    pressBack();
    stepSeconds(1);
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(MenuNode::mulitiInviteDrawTimeLimit, 0) << "the invitation's display ends";
    EXPECT_TRUE(AccountData::getInstance()->getRandomInviteList().empty());
    EXPECT_EQ(shownTexts(parent), "") << "and its dialog is gone";
}

TEST_F(InvitationTest, AFullAccessoryBoxOpensOnlyItsNotice)
{
    // The limit comes from the master data, so the box below is filled to exactly that many
    // default records and the test follows a change of the limit.
    const MGameBasicInfo* basics = ConstData::getInstance()->getMGameBasicInfo(1);
    ASSERT_NE(basics, nullptr);
    AccountData::getInstance()->setAccessoryData(std::vector<AccessoryData>(basics->max_accessories));
    MenuNode::mulitiInviteDrawTimeLimit = 30;
    joiner->execute();
    stepSeconds(1);
    const std::string shown = shownTexts(parent);
    EXPECT_EQ(shown.find("Join it?"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Accessory box full"), std::string::npos) << shown;
    // The notice is shown by the joiner itself. The result function is not called for it, so an
    // owner cannot count on hearing of a full box that way.
    EXPECT_TRUE(results.empty());
}

}  // namespace

namespace {

using MessengerInvitation = support::GameTest;

TEST_F(MessengerInvitation, TheMessageShowsAtFullSizeAndScrollsWhenItIsLong)
{
    auto* dialog = show(DialogMultiInvateLINE::create());
    dialog->setup();
    auto* text = dialog->find<Text>("//InviteMessageNode/pq_ScrollView/pq_SendText");
    auto* view = dialog->find<ScrollView>("//InviteMessageNode/pq_ScrollView");
    const StageInfo* stage = ConstData::getInstance()->getStageInfoFromStageID(30001);
    ASSERT_NE(stage, nullptr);
    // Taken before the first opening, as the width that must hold for every message length.
    const float width = text->getContentSize().width;

    // The fixed part of the address has 21 characters, so the three addresses are 41, 68 and 321
    // long: one within a line of 47, one just over it and one long enough to scroll.
    for (const size_t length : {20, 47, 300}) {
        const std::string url = "https://example.test/" + std::string(length, 'k');
        dialog->openDialog(stage, url);
        // The layout is measured only after 30 frames, when the opened dialog has had time to
        // settle.
        stepFrames(30);
        const float height = text->getContentSize().height;
        EXPECT_FLOAT_EQ(text->getRenderer()->getShownFontSize(), text->getFontSize()) << length << ": never shrunk";
        EXPECT_FLOAT_EQ(text->getContentSize().width, width) << length;
        // The view's panel is never shorter than the view itself.
        const float top = std::max(height + 30, view->getContentSize().height);
        EXPECT_FLOAT_EQ(view->getInnerSize().height, top) << length;
        // The text is placed at the panel's height, so the two must change together when a message
        // grows. With a short message that height is the view's own, not the text's height plus
        // 30.
        EXPECT_FLOAT_EQ(text->getPositionY(), top) << length;
        // The search runs from the last "https" to the end, so line breaks earlier in the message
        // are allowed. Only the shown text may be broken, since a break inside the sent address
        // would cut the link.
        EXPECT_EQ(dialog->getMessage().find('\n', dialog->getMessage().rfind("https")), std::string::npos)
            << "the address sent has no breaks";
        if (length == 300) {
            EXPECT_GT(height + 30, view->getContentSize().height) << "a long message scrolls";
        }
    }
}

}  // namespace
