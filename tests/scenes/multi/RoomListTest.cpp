/*
 * Covers how the lobby presents rooms: which listed rooms get a row and in what order, how a
 * server answer becomes a list, how an address is broken for display, and how the dialog for a new
 * room keeps its choices. The list and text checks call static functions on plain values, with
 * friends taken from the account data. The dialog checks send touches and back keys and count what
 * the two callbacks hear. Those callbacks are state of the dialog that some ways of closing clear,
 * so the order of opening, closing and setting them matters.
 */
#include "screens/lobby/DialogMultiInvateLINE.h"
#include "screens/lobby/DialogMultiLobbyRoomSetting.h"
#include "screens/lobby/MultiLobbyLayer_RoomList.h"

#include "data/account/AccountData.h"
#include "data/account/records/FriendData.h"
#include "support/GameTest.h"
#include "ui/Ui.h"
#include "ui/dialogs/Dialogs.h"

#include <fmt/format.h>

using namespace engine;

namespace {

// Shared by the rooms that should be listed. The stray rooms use stage 110 instead.
constexpr int32_t STAGE = 30001;

// Makes a room that differs only in what the choice of rows looks at. The minute is padded to two
// digits, so the dates sort the same as text and as times; it must stay within 0 to 59.
ResponseMultiRoomList room(int32_t number, int32_t host, int32_t stage, int32_t minute)
{
    ResponseMultiRoomList listed;
    listed.room_no = number;
    listed.host_u_user_id = host;
    listed.m_stage_id = stage;
    listed.create_date = fmt::format("2026-01-10 12:{:02}:00", minute);
    return listed;
}

using RoomListTest = support::GameTest;

TEST_F(RoomListTest, FriendsRoomsComeFirstThenTheNewestUpToTwenty)
{
    // 25 rooms of the stage, a minute apart; the hosts of rooms 3, 10 and 20 are friends, by their auids. Two rooms
    // of another stage never show.
    std::vector<ResponseMultiRoomList> rooms;
    for (int32_t n = 1; n <= 25; ++n)
        rooms.push_back(room(n, 1000 + n, STAGE, n));
    // Both are newer than the 25 others, and 91 even has a friend, 1003, as its host. Only their
    // stage can keep them out.
    rooms.push_back(room(90, 2000, 110, 59));
    rooms.push_back(room(91, 1003, 110, 58));
    std::vector<FriendData> friends;
    // A friend is matched by comparing its auid with the room's host_u_user_id, so 1003 marks room
    // 3.
    for (const int32_t host : {1003, 1010, 1020}) {
        FriendData other;
        other.auid = host;
        friends.push_back(other);
    }
    AccountData::getInstance()->setFriendData(friends);

    std::vector<int32_t> shown;
    // The rows come back as indexes into the given list, so that list must not be reordered before
    // they are used.
    for (const size_t index : MultiLobbyLayer_RoomList::chooseRows(rooms, STAGE))
        shown.push_back(rooms[index].room_no);
    // Friends' rooms are themselves sorted newest first. The other 17 places run down from 25,
    // skipping these three, and end at room 7, so rooms 6, 5, 4, 2 and 1 are left out.
    std::vector<int32_t> expected{20, 10, 3};
    for (int32_t n = 25; expected.size() < 20; --n) {
        if (n != 20 && n != 10 && n != 3)
            expected.push_back(n);
    }
    EXPECT_EQ(shown, expected);
    EXPECT_TRUE(MultiLobbyLayer_RoomList::chooseRows(rooms, 0).empty()) << "no stage, no rows";
}

TEST_F(RoomListTest, ARoomWithoutAllItsMembersMakesTheListUnreadable)
{
    const std::string whole = R"({"room_no": 12345, "manage_id": 7, "room_type": 1, "stance": 1,
        "unit_info": {"m_unit_id": 3, "unit_level": 20}, "m_stage_id": 30001, "host_u_user_id": 4,
        "room_shard": "s1", "member_num": 2, "name": "Mika", "create_date": "2026-01-10 12:00:00"})";
    const auto read = ResponseMultiRoomList::readList(R"({"room_list": [)" + whole + "]}");
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->size(), 1u);
    EXPECT_EQ(read->front().unit_info.m_unit_id, 3);
    EXPECT_EQ(read->front().name, "Mika");

    // The comma and space go with the member, so the text is still valid JSON and the refusal can
    // only come from the absent value.
    std::string missing = whole;
    missing.erase(missing.find(R"("member_num": 2, )"), std::string(R"("member_num": 2, )").size());
    // One incomplete room spoils the entire answer: the whole room before it is not returned on
    // its own.
    EXPECT_FALSE(ResponseMultiRoomList::readList(R"({"room_list": [)" + whole + "," + missing + "]}"));
    EXPECT_FALSE(ResponseMultiRoomList::readList("not json"));
    // A list under another name counts as unreadable, not as an empty list, so callers can tell
    // the two apart.
    EXPECT_FALSE(ResponseMultiRoomList::readList(R"({"rooms": []})"));
}

TEST_F(RoomListTest, TheShownAddressBreaksAfterEvery47Characters)
{
    const std::string a47(47, 'a');
    const std::string b47(47, 'b');
    // Exactly 47 characters get no break, so a full line does not end in an empty one.
    EXPECT_EQ(DialogMultiInvateLINE::breakLines(a47), a47);
    EXPECT_EQ(DialogMultiInvateLINE::breakLines(a47 + b47), a47 + "\n" + b47) << "two lines of 47";
    // With 95 characters there is still a single break, and the last character stays on the second
    // line, which then holds 48.
    EXPECT_EQ(DialogMultiInvateLINE::breakLines(a47 + b47 + "c"), a47 + "\n" + b47 + "c");
    EXPECT_EQ(DialogMultiInvateLINE::eventTitleOf(30001), "Lantern Jam Nights");
    EXPECT_EQ(DialogMultiInvateLINE::eventTitleOf(101), "") << "a stage of no co-op schedule";
}

// Builds the dialog with both callbacks counted. Tests open it themselves, since several depend on
// what is left over from an earlier opening.
class RoomSettingTest : public support::GameTest {
protected:
    DialogMultiLobbyRoomSetting* make()
    {
        auto* dialog = ui::addDialog<DialogMultiLobbyRoomSetting>(show(Node::create()), &lock);
        dialog->setDecidedFunc([this] { ++decisions; });
        dialog->setClosedFunc([this] { ++closings; });
        return dialog;
    }

    void open(DialogMultiLobbyRoomSetting* dialog)
    {
        dialog->openDialog();
        stepSeconds(1);
    }

    TouchManager lock;
    int32_t decisions = 0;
    int32_t closings = 0;
};

TEST_F(RoomSettingTest, TheChoicesStayAndTheirTintsShowThem)
{
    DialogMultiLobbyRoomSetting* dialog = make();
    // The policy before any touch is BEGINNERS, which is why that button is the one to look grey
    // later.
    EXPECT_EQ(dialog->getRoomPolicy(), DialogMultiLobbyRoomSetting::BEGINNERS);
    open(dialog);
    tap(dialog->find("//RelaxButton/Button"));
    tap(dialog->find("//FriendOnlyButton/Button"));
    // Closed and opened again so that the checks cover choices kept by the dialog, not just the
    // state right after the touches.
    dialog->closeDialog(true);
    open(dialog);
    EXPECT_EQ(dialog->getRoomPolicy(), DialogMultiLobbyRoomSetting::RELAXED);
    EXPECT_EQ(dialog->getInvitation(), DialogMultiLobbyRoomSetting::FRIENDS_ONLY);
    // The chosen button keeps full white while the one not chosen is tinted down to 100. The
    // colour is on the outer node, not on the inner button that takes the touch.
    EXPECT_EQ(dialog->find("//RelaxButton")->getColor(), (Rgb{255, 255, 255}));
    EXPECT_EQ(dialog->find("//BeginnersButton")->getColor(), (Rgb{100, 100, 100}));
    EXPECT_EQ(DialogMultiLobbyRoomSetting::roomTypeOf(dialog->getInvitation()), 4);

    // The room type is not the choice plus one throughout: choice 1 becomes 4, while 2 and 3 stay
    // as they are. A choice must go through roomTypeOf() before it is used as a type.
    const std::vector<std::pair<int32_t, int32_t>> types = {{0, 1}, {1, 4}, {2, 2}, {3, 3}};
    for (const auto& [choice, type] : types)
        EXPECT_EQ(DialogMultiLobbyRoomSetting::roomTypeOf(choice), type);

    tap(dialog->find("//PartyCreateButton/Button"));
    EXPECT_EQ(decisions, 1);
}

// Clipping is switched off from touch down until the touch ends, so that the held button can be
// drawn past the list's edge.
TEST_F(RoomSettingTest, AHeldPolicyIsNotCutByTheEdgeOfItsList)
{
    DialogMultiLobbyRoomSetting* dialog = make();
    open(dialog);
    auto* list = dialog->find<ScrollView>("//PartyPolicyNode/pq_ScrollView");
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->isClippingEnabled());
    const Node* button = dialog->find("//WalkthroughButton/Button");
    // Touches are given in screen coordinates, so the button's own centre has to be converted
    // first.
    const Vec2 middle = button->toScreen(button->getContentSize().center());
    touchDown(middle);
    EXPECT_FALSE(list->isClippingEnabled()) << "while held";
    touchMove(middle);
    EXPECT_FALSE(list->isClippingEnabled());
    touchUp(middle);
    EXPECT_TRUE(list->isClippingEnabled()) << "once released";
    EXPECT_EQ(dialog->getRoomPolicy(), DialogMultiLobbyRoomSetting::WALKTHROUGH);

    // A cancelled touch has no release, so it needs its own way back to clipping. Otherwise the
    // list would go on drawing outside its frame.
    touchDown(middle);
    touchCancel(middle);
    EXPECT_TRUE(list->isClippingEnabled()) << "once the touch is cancelled";
}

TEST_F(RoomSettingTest, CancellingForgetsTheClosedFunctionAndAnOutsideCloseRunsIt)
{
    DialogMultiLobbyRoomSetting* dialog = make();
    open(dialog);
    dialog->closeDialog(false);  // a close from outside, as after recruiting
    EXPECT_EQ(closings, 1);

    open(dialog);
    // The button clears the closed function before closing, so the count stays at 1. The next
    // opening does not bring the function back, and the owner has to set it anew.
    tap(dialog->find("//CancelButton/Button"));
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(closings, 1) << "cancel clears it first";
    open(dialog);
    dialog->closeDialog(false);
    EXPECT_EQ(closings, 1) << "until it is set again";

    dialog->setClosedFunc([this] { ++closings; });
    open(dialog);
    pressBack();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(closings, 1) << "the back key clears it too";
    pressBack();  // hidden: nothing
    EXPECT_EQ(closings, 1);
}

}  // namespace
