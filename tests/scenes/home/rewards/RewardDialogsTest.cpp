/*
 * Checks the two reward dialogs and the popup that explains a single reward. Each dialog test
 * follows the same order: create and show, set up, set the arguments, open, then step half a
 * second so that the opening has finished before anything is read. The same dialog is often shown
 * twice, because marks, rows and icons of the first showing must not spoil the second. Layout
 * numbers are checked without opening anything.
 */
#include "base/sound/SoundManager.h"
#include "base/sound/SoundPlayer.h"
#include "base/sound/SoundUtils.h"
#include "data/account/records/MissionData.h"
#include "parts/rewards/DialogLargeReceiveRewards.h"
#include "parts/rewards/DialogReceiveRewards.h"
#include "support/GameTest.h"
#include "ui/Ui.h"
#include "ui/dialogs/DialogIconDetail.h"

#include <functional>

using namespace engine;

namespace {

constexpr int32_t ITEM = 5;

// Repeats one and the same reward, which is enough where only the number of icons matters.
std::vector<MissionRewardData> charms(int32_t count)
{
    return std::vector<MissionRewardData>(count, MissionRewardData{"", ITEM, 25, 1});
}

using RewardDialogsTest = support::GameTest;

TEST_F(RewardDialogsTest, SmallDialogsPutThreeARowAndLargeOnesFive)
{
    auto* small = DialogReceiveRewards::create();
    EXPECT_EQ(small->innerHeightFor(0), 26);
    // Seven icons at three a row need 3 rows: 3 * 150 + 26 = 476. Icon 6 starts the third row, two
    // steps of 150 down, and icon 4 stands second in its row, 144 to the right.
    EXPECT_EQ(small->innerHeightFor(7), 476);
    EXPECT_EQ(small->iconPosition(6, 476), Vec2(112, 476 - 88 - 2 * 150));
    EXPECT_EQ(small->iconPosition(4, 476), Vec2(112 + 144, 476 - 88 - 150));

    auto* large = DialogLargeReceiveRewards::create();
    EXPECT_EQ(large->innerHeightFor(0), 22);
    // Twelve icons at five a row need 3 rows: 3 * 94 + 22 = 304. Icon 5 is the first of the second
    // row.
    EXPECT_EQ(large->innerHeightFor(12), 304);
    EXPECT_EQ(large->iconPosition(5, 304), Vec2(57, 304 - 58 - 94));
}

TEST_F(RewardDialogsTest, ARewardIsNewOnlyTheFirstTimeItIsShown)
{
    auto* dialog = show(DialogReceiveRewards::create());
    TouchManager lock;
    dialog->setTouchManager(&lock);
    dialog->setup();
    int32_t closed = 0;
    dialog->closedFunc = [&] { ++closed; };
    // Counts the icons whose own "new" mark is switched on. Every child of the container has to be
    // an icon with that part in its layout.
    const auto newMarks = [&] {
        int32_t marks = 0;
        for (Node* icon : dialog->getIconContainer()->getChildren())
            marks += ui::Element(icon)["OptionNode/New_Move"].isVisible() ? 1 : 0;
        return marks;
    };

    // The second charm of one showing is no longer new either.
    const std::vector<MissionRewardData> first{{"", ITEM, 25, 1}, {"", ITEM, 1, 1}, {"", ITEM, 25, 1}};
    dialog->setArg(DialogReceiveRewards::MODE_CONGRATULATION, first, nullptr);
    dialog->openDialog();
    stepSeconds(0.5f);
    ASSERT_EQ(dialog->getState(), ReceiveRewardsDialogBase::State::Open);
    // Two marks for three icons: item 25 and item 1 are new, and the repeated 25 is not.
    EXPECT_EQ(newMarks(), 2);

    dialog->closeDialog();  // from outside: nothing happens
    stepFrames(2);
    EXPECT_EQ(dialog->getState(), ReceiveRewardsDialogBase::State::Open);

    // The back key and the call right after it both ask for closing, yet the closed function may
    // run only once.
    pressBack();
    EXPECT_TRUE(dialog->closeSomething());
    stepSeconds(0.5f);
    EXPECT_EQ(closed, 1);

    // Item 25 was shown before, so this second showing has no mark although the dialog has been
    // closed and filled anew.
    dialog->setArg(DialogReceiveRewards::MODE_CONGRATULATION, charms(1), nullptr);
    dialog->openDialog();
    stepSeconds(0.5f);
    EXPECT_EQ(newMarks(), 0);
}

TEST_F(RewardDialogsTest, ALongListShowsOnlyTheRowsNearTheTop)
{
    auto* dialog = show(DialogLargeReceiveRewards::create());
    TouchManager lock;
    dialog->setTouchManager(&lock);
    dialog->setup();
    // Forty icons at five a row make 8 rows, numbered 0 to 7. Just after opening only the first
    // five are shown.
    dialog->setArg(DialogLargeReceiveRewards::MODE_CONGRATULATION, charms(40), nullptr);
    dialog->openDialog();
    stepSeconds(0.5f);
    EXPECT_EQ(dialog->getShownRows(), (std::vector<int32_t>{0, 1, 2, 3, 4}));
    // About row 3 the window runs from one row before it to row 7, the last. Rows outside are
    // hidden but stay in the located list, so they can be shown again.
    dialog->showRowsAbout(3);
    EXPECT_EQ(dialog->getShownRows(), (std::vector<int32_t>{2, 3, 4, 5, 6, 7}));
    EXPECT_FALSE(dialog->getLocated().rows[0].front()->isVisible());
    EXPECT_TRUE(dialog->getLocated().rows[7].back()->isVisible());

    // A later, shorter showing places only its own icons.
    EXPECT_TRUE(dialog->closeSomething());
    stepSeconds(0.5f);
    dialog->setArg(DialogLargeReceiveRewards::MODE_CONGRATULATION, charms(7), nullptr);
    dialog->openDialog();
    stepSeconds(0.5f);
    // Seven icons make 2 rows. Nothing of the forty before may remain in the list, and each icon
    // must be in the container and visible, even if its row was hidden earlier.
    ASSERT_EQ(dialog->getLocated().icons.size(), 7u);
    EXPECT_EQ(dialog->getLocated().rows.size(), 2u);
    EXPECT_EQ(dialog->getShownRows(), (std::vector<int32_t>{0, 1}));
    for (const auto& located : dialog->getLocated().icons) {
        EXPECT_EQ(located.node->getParent(), dialog->getIconContainer());
        EXPECT_TRUE(located.node->isVisible());
    }
}

// The large dialog stands its icons 94 apart at 0.82: every kind of reward that it can show keeps clear of its
// neighbour, the count and the marks included.
TEST_F(RewardDialogsTest, NeighbouringRewardsOfEveryKindDoNotTouch)
{
    auto* dialog = show(DialogLargeReceiveRewards::create());
    TouchManager lock;
    dialog->setTouchManager(&lock);
    dialog->setup();
    // Five rewards fill exactly one row, so each icon has its neighbour beside it. The large
    // counts make the number text wide.
    const std::vector<MissionRewardData> row{{"", ServerObjectType_Unit, 1, 1},
                                             {"", ServerObjectType_Piece, 1, 5},
                                             {"", ServerObjectType_Accessory, 1, 1},
                                             {"", ServerObjectType_Chip, 0, 1300},
                                             {"", ITEM, 25, 1300}};
    dialog->setArg(DialogLargeReceiveRewards::MODE_CONGRATULATION, row, nullptr);
    dialog->openDialog();
    stepSeconds(0.5f);
    ASSERT_EQ(dialog->getLocated().icons.size(), row.size());

    // What is drawn of an icon: the boxes of its visible parts that have a size.
    const std::function<void(const Node&, Rect&)> extend = [&](const Node& node, Rect& drawn) {
        // A node without a size adds nothing itself, but its children are still visited. The first
        // box replaces the empty rectangle, since uniting with it could stretch the result to the
        // origin. Hidden children are skipped with all that is below them.
        const Rect box = node.getScreenBox();
        if (box.size.width > 0 && box.size.height > 0)
            drawn = drawn.isEmpty() ? box : drawn.united(box);
        for (const Node* child : node.getChildren())
            if (child->isVisible())
                extend(*child, drawn);
    };
    std::vector<Rect> drawn;
    for (const auto& located : dialog->getLocated().icons) {
        drawn.emplace_back();
        extend(*located.node, drawn.back());
    }
    // Compares the right edge of each icon with the left edge of the next, with half a unit
    // allowed for rounding.
    for (size_t k = 1; k < drawn.size(); ++k)
        EXPECT_LE(drawn[k - 1].maxX(), drawn[k].minX() + 0.5f) << "icon " << k << " touches the one before it";
}

TEST(IconDetailKinds, EveryOwnedThingButDancersAndAccessoriesHasAPopup)
{
    // The kinds are given as bare numbers, so the table also holds the enum values in place. Kinds
    // 6 and 13 share one popup type, and TYPE_NONE means that there is no popup.
    const std::pair<int32_t, DialogIconDetail::Type> kinds[] = {
        {1, DialogIconDetail::TYPE_NONE},           {2, DialogIconDetail::TYPE_NONE},
        {3, DialogIconDetail::TYPE_DIAMOND},        {4, DialogIconDetail::TYPE_CHIP},
        {5, DialogIconDetail::TYPE_ITEM},           {6, DialogIconDetail::TYPE_MISCELLANEOUS},
        {7, DialogIconDetail::TYPE_MEDAL},          {8, DialogIconDetail::TYPE_SOUL},
        {9, DialogIconDetail::TYPE_TITLE},          {12, DialogIconDetail::TYPE_JOIN_PROOF},
        {13, DialogIconDetail::TYPE_MISCELLANEOUS}, {31, DialogIconDetail::TYPE_UNIT_EXP_ITEM},
        {10, DialogIconDetail::TYPE_NONE},
    };
    for (const auto& [type, kind] : kinds)
        EXPECT_EQ(DialogIconDetail::serverObjectType2DialogType(static_cast<eServerObjectType>(type)), kind) << type;
    EXPECT_FALSE(DialogIconDetail::isSupportType(ServerObjectType_Unit));
    EXPECT_EQ(DialogIconDetail::titleMessageOf(DialogIconDetail::TYPE_ITEM), 80023);
    EXPECT_EQ(DialogIconDetail::titleMessageOf(DialogIconDetail::TYPE_SOUL), 80027);
    EXPECT_EQ(DialogIconDetail::titleMessageOf(DialogIconDetail::TYPE_CHIP), 80028);
}

using IconDetailTest = support::GameTest;

TEST_F(IconDetailTest, AnUnknownThingOpensWithAnEmptyHolderAndKeepsTheTexts)
{
    std::string name = "before", comment = "kept";
    // An unknown id gives no icon and leaves the name as it was. The known item 25 gives one even
    // with a count of 0, and its name overwrites the text.
    EXPECT_EQ(DialogIconDetail::getIconAndNameAndComment(DialogIconDetail::TYPE_ITEM, ServerObjectType_Item, 9999, 1,
                                                         false, name, comment),
              nullptr);
    EXPECT_EQ(name, "before");
    EXPECT_NE(DialogIconDetail::getIconAndNameAndComment(DialogIconDetail::TYPE_ITEM, ServerObjectType_Item, 25, 0,
                                                         false, name, comment),
              nullptr);
    EXPECT_EQ(name, "Rainbow Charm");

    auto* dialog = show(DialogIconDetail::create());
    dialog->setup();
    // A type without content must not block the dialog: it opens with nothing in the icon holder
    // and can be closed as usual.
    dialog->setArg(DialogIconDetail::TYPE_UNSUPPORTED_9, 1, 1, false);
    dialog->openDialog();
    stepSeconds(0.5f);
    EXPECT_EQ(dialog->getState(), DialogIconDetail::State::Open);
    EXPECT_EQ(dialog->getLayout()->find("//pq_ItemIconNode")->getChildCount(), 0u);
    EXPECT_TRUE(dialog->closeSomething());
    stepSeconds(0.5f);
    EXPECT_EQ(dialog->getState(), DialogIconDetail::State::Closed);
}

TEST_F(IconDetailTest, ItsCloseButtonAndTheShadeBesideItCloseItWithTheCancelSound)
{
    // The sound has to be set up first, or there would be no player for the cancel sound to find.
    // A missing player counts as not heard.
    GameApp::getSoundManager()->initialize("sound/", "ORVN");
    SoundUtils::setupMenuMode("", false);
    const auto cancelHeard = [] {
        SoundPlayer* player = SoundUtils::getSePlayer(SE_SYS_CANSEL);
        return player && player->isPlaying();
    };
    auto* dialog = show(DialogIconDetail::create());
    dialog->setup();
    const Node* button = dialog->getLayout()->find("//CloseButton");
    const Vec2 beside(20, 20);  // on the shade, away from the scroll
    for (const bool byButton : {true, false}) {
        dialog->setArg(DialogIconDetail::TYPE_ITEM, 25, 1, false);
        dialog->openDialog();
        stepFrames(2);
        // After two frames the dialog is still on its way, which shows that opening takes time;
        // half a second later it is open, without any cancel sound.
        ASSERT_NE(dialog->getState(), DialogIconDetail::State::Open);
        stepSeconds(0.5f);
        ASSERT_EQ(dialog->getState(), DialogIconDetail::State::Open);
        EXPECT_FALSE(cancelHeard());

        byButton ? tap(button) : tap(beside);
        EXPECT_TRUE(cancelHeard()) << byButton;
        // The second is also needed for the sound to end. Otherwise the next round could pass on
        // what is left of this one.
        stepSeconds(1);
        EXPECT_EQ(dialog->getState(), DialogIconDetail::State::Closed) << byButton;
        EXPECT_FALSE(cancelHeard());
    }
}

}  // namespace
