/*
 * Tests two friend widgets by tapping their layout nodes and reading back their state. FriendSort
 * opens the sort dialog, chooses a condition and an order, and leaves by one of several ways to
 * see whether the choice is kept or restored. FriendSearch types into the edit box and follows the
 * digits from there to the shown text, the stored id and the search callback. In both, the touch
 * manager is handed over before the widget is set up.
 */
#include "data/account/AccountData.h"
#include "data/account/records/UserData.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/Text.h"
#include "parts/sort/DialogSortFriend.h"
#include "screens/friend/FriendSearchParts.h"
#include "support/GameTest.h"
#include "ui/nodes/LayoutCache.h"
#include "ui/touch/TouchManager.h"

using namespace engine;

namespace {

using Sort = DialogSortFriend;

class FriendSort : public support::GameTest {
protected:
    FriendSort()
    {
        dialog = show(Sort::create());
        dialog->setTouchManager(&lock);
        dialog->setup();
    }

    void open(bool hideFriendId = false)
    {
        // A full second lets the dialog finish unrolling; the opened callback has run by then and
        // the buttons answer.
        dialog->openDialog(hideFriendId);
        stepSeconds(1);
    }

    /// The shade, beside the window.
    void pressShade()
    {
        tap(Vec2{320, 60});
        stepFrames(2);
    }

    void press(const std::string& path)
    {
        tap(dialog->find("//" + path));
        stepFrames(2);
    }

    TouchManager lock;
    Sort* dialog = nullptr;
};

TEST_F(FriendSort, DecideKeepsTheChoiceAndEveryOtherWayOutRestoresTheOneAtOpening)
{
    EXPECT_EQ(dialog->getCondition(), Sort::CONDITION_RANK);
    EXPECT_TRUE(dialog->isDescending());

    open();
    press("TermsNode/LevelButton/Button");
    press("OrderNode/AscButton/Button");
    EXPECT_EQ(dialog->getCondition(), Sort::CONDITION_LEVEL);
    EXPECT_FALSE(dialog->isDescending());
    pressShade();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->getCondition(), Sort::CONDITION_RANK);
    EXPECT_TRUE(dialog->isDescending());
    EXPECT_EQ(dialog->getStatus(), DialogBase::STATUS_CLOSED);

    int32_t decided = 0;
    // The callback closes the dialog itself, and that close must keep level and ascending, unlike
    // the one that the shade causes.
    dialog->setDecidedFunc([&] {
        ++decided;
        dialog->closeDialog();
    });
    open();
    press("TermsNode/LevelButton/Button");
    press("OrderNode/AscButton/Button");
    press("DecideButton/Button");
    EXPECT_EQ(decided, 1);
    EXPECT_EQ(dialog->getCondition(), Sort::CONDITION_LEVEL);
    EXPECT_FALSE(dialog->isDescending());

    // Reset chooses rank, descending, and leaves the dialog open.
    open();
    press("ResetButton/Button");
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->getCondition(), Sort::CONDITION_RANK);
    EXPECT_TRUE(dialog->isDescending());
}

TEST_F(FriendSort, HidingTheFriendIdLeavesItsChoiceForRankAndRenamesTheLastPlay)
{
    open();
    press("TermsNode/FriendIDButton/Button");
    press("DecideButton/Button");
    // This test sets no decided callback, so it has to close the dialog on its own after the
    // decision.
    dialog->closeDialog(true);
    ASSERT_EQ(dialog->getCondition(), Sort::CONDITION_FRIEND_ID);

    open(true);
    EXPECT_EQ(dialog->getCondition(), Sort::CONDITION_RANK);
    EXPECT_FALSE(dialog->find("//TermsNode/FriendIDButton")->isVisible());
    EXPECT_EQ(dialog->find<Text>("//TermsNode/FinalPlayButton/Text")->getString(), "Last Seen");
    // Rank took the place of the friend id before the value to restore was noted, so leaving by
    // the shade cannot bring the hidden condition back.
    pressShade();
    EXPECT_EQ(dialog->getCondition(), Sort::CONDITION_RANK);  // the value at that opening
}

TEST_F(FriendSort, ClosedWhileItUnrollsItStaysClosedAndTheButtonsAnswerAgain)
{
    for (const bool force : {false, true}) {
        SCOPED_TRACE(force);
        int32_t opened = 0;
        // The lambda refers to the counter of this pass, so each pass sets a new callback before
        // it opens the dialog.
        dialog->setOpenedCallback([&] { ++opened; });
        dialog->openDialog(false);
        // Two frames are far short of the second that open() waits, so the close below falls in
        // the middle of the opening.
        stepFrames(2);
        ASSERT_EQ(dialog->getStatus(), DialogBase::STATUS_OPENING);
        dialog->closeDialog(force);
        stepSeconds(1);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(opened, 0);
        EXPECT_EQ(dialog->getStatus(), DialogBase::STATUS_CLOSED);
        // A touch lock left behind by the broken-off opening would keep the buttons dead when the
        // dialog is opened next.
        EXPECT_FALSE(lock.getIsTouch());

        open();
        EXPECT_EQ(opened, 1);
        press("TermsNode/LevelButton/Button");
        EXPECT_EQ(dialog->getCondition(), Sort::CONDITION_LEVEL);
        dialog->closeDialog(true);
    }
}

class FriendSearch : public support::GameTest {
protected:
    FriendSearch()
    {
        // The id is set before the panel, which is expected to show it without a later refresh.
        AccountData::getInstance()->getUserData().auid = 81234567;
        root = show(LayoutCache::createNode("menu/25_iroiro/ui_25_FriendSearch.csb"));
        panel = make<FriendSearchParts>();
        panel->setTouchManager(&lock);
        panel->initSetup(root);
        panel->searchButtonCallback = [this](std::string id) { searched.push_back(std::move(id)); };
    }

    void enter(const std::string& typed)
    {
        EditBox* box = panel->getEditBox();
        tap(box);
        stepFrames(1);
        type(typed);
        box->endEditing();  // as the return key does
        stepFrames(1);
    }

    void search()
    {
        tap(root->find("InputNode/SearchButton/pq_Button"));
        stepFrames(2);
    }

    TouchManager lock;
    Node* root = nullptr;
    Ref<FriendSearchParts> panel;
    std::vector<std::string> searched;
};

TEST_F(FriendSearch, KeepsOnlyTheDigitsOfWhatWasTypedAndHandsThemOverOnSearch)
{
    EXPECT_EQ(root->find<Text>("UserIDNode/pq_UserIDNum")->getString(), "81234567");
    // A search with nothing entered still calls back, with an empty id. It is the first of the
    // three results compared at the end.
    search();
    enter("12a34");
    EXPECT_EQ(panel->getSearchId(), "1234");
    EXPECT_EQ(root->find<Text>("InputNode/TypeFrame/pq_UserIDNum")->getString(), "1234");
    // The box itself is emptied once the entry is taken; the digits live on in the panel's id and
    // in the text node.
    EXPECT_EQ(panel->getEditBox()->getText(), "");
    search();
    EXPECT_EQ(panel->getEditBox()->getMaxLength(), FriendSearchParts::MAX_DIGITS);

    // An empty entry clears the id taken before.
    enter("");
    EXPECT_EQ(panel->getSearchId(), "");
    search();
    EXPECT_EQ(searched, (std::vector<std::string>{"", "1234", ""}));
}

}  // namespace
