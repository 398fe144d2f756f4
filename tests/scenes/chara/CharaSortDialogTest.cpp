/*
 * Tests the sort and narrow-down dialog for characters in three steps: its button groups alone,
 * the whole dialog with its stored settings, and the label that reports them. A narrowing group
 * holds a bit mask, a sort group a single chosen id. Presses change the current choice at once,
 * but it reaches UserPreferences through the decide button; closing without it brings the stored
 * choice back. The dialog reads the store while it is set up, so a stored value has to be written
 * before make is called.
 */
#include "base/platform/UserPreferences.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Text.h"
#include "parts/sort/ConditionShowButtonText.h"
#include "parts/sort/DialogSortCharacter.h"
#include "parts/sort/DialogSortCharacterAppendSortByNumber.h"
#include "support/GameTest.h"
#include "ui/Ui.h"
#include "ui/touch/TouchManager.h"
#include "ui/widgets/dropdown/SkillDropDownListNode.h"

using namespace engine;

namespace {

using Narrow = DialogSortBase::NarrowButtonGroup;
using Sort = DialogSortBase::SortButtonGroup;

// Both prefixes end in a slash and lack the leading "//", which press adds and direct calls of
// find have to add themselves.
constexpr const char* NARROW = "pq_NarrowDownTab/ScrollView/";
constexpr const char* CONDITIONS = "pq_SortTab/ConditionsNode/pq_ScrollView/";

class CharaSortDialog : public support::GameTest {
protected:
    // The callback captures the fixture, so the count is a member and outlives this call. The
    // touch manager is handed over before setup.
    DialogSortCharacter* make(eEffectiveIconEnableFlag flags = EffectiveIconEnable_All)
    {
        auto* dialog = show(DialogSortCharacter::create());
        dialog->setTouchManager(&lock);
        dialog->setup(flags, [this] { ++decided; });
        return dialog;
    }

    void open(DialogSortBase* dialog)
    {
        // Half a second lets the opening play out before a test taps anything.
        dialog->openScrollDialog();
        stepSeconds(0.5f);
    }

    void press(DialogSortBase* dialog, const std::string& path)
    {
        Node* node = dialog->find(std::string("//") + path);
        // A failed ASSERT returns from press alone: the failure is recorded, the tap is skipped
        // and the calling test goes on.
        ASSERT_NE(node, nullptr) << path;
        tap(node);
        stepFrames(2);
    }

    // The dialog is given the address of this manager, so it cannot be a local of make.
    TouchManager lock;
    int32_t decided = 0;
};

// The two group tests use no fixture and pass null for the buttons, so a group has to keep its
// state right with no nodes attached.
TEST(SortButtonGroups, NarrowingKeepsItsLeastAndErasingLeavesTheButtonDim)
{
    Narrow group;
    Narrow::InitializeData data;
    for (const uint32_t bit : {1u, 2u, 4u})
        data.add(bit, nullptr, nullptr);
    group.setup(data);  // no default: all on
    EXPECT_EQ(group.getCurrentFlags(), 7u);
    EXPECT_FALSE(group.isNarrowed());
    // A press toggles its bit: 7 becomes 6, then 4.
    group.press(1);
    group.press(2);
    EXPECT_EQ(group.getCurrentFlags(), 4u);
    group.press(4);  // the last one stays
    EXPECT_EQ(group.getCurrentFlags(), 4u);
    EXPECT_TRUE(group.isNarrowed());

    group.reset();
    // The bit leaves the current and the default flags alike, 7 to 5 in both. If only the current
    // flags lost it, the group would count as narrowed without any press.
    group.erase(2);  // not narrowed before, so not after
    EXPECT_EQ(group.getCurrentFlags(), 5u);
    EXPECT_EQ(group.getDefaultFlags(), 5u);
    EXPECT_FALSE(group.isNarrowed());

    Narrow free;
    Narrow::InitializeData none;
    none.add(1, nullptr, nullptr);
    none.minimumCount = 0;
    // With hasDefault set and no default bits given, the group starts at 0 and not with all on.
    // The first press makes it 1 and the second 0 again, which a minimum of one would refuse.
    none.hasDefault = true;
    free.setup(none);
    free.press(1);
    free.press(1);
    EXPECT_EQ(free.getCurrentFlags(), 0u);
}

TEST(SortButtonGroups, ErasingTheCurrentSortMovesOnAndTheLastLeavesNothing)
{
    Sort group;
    Sort::InitializeData data;
    data.add(3, nullptr, nullptr, "Level");
    data.add(5, nullptr, nullptr, "Luck");
    group.setup(data, 3);
    group.setButtonEnable(9);  // not held: nothing changes
    EXPECT_EQ(group.getCurrentId(), 3);
    // The choice falls to a button that is still held, here 5. Once none is left the id is -1 and
    // the text is empty, so a caller has to reckon with -1.
    group.erase(3);
    EXPECT_EQ(group.getCurrentId(), 5);
    EXPECT_EQ(group.getCurrentButtonText(), "Luck");
    group.erase(5);
    EXPECT_EQ(group.getCurrentId(), -1);
    EXPECT_EQ(group.getCurrentButtonText(), "");
}

TEST_F(CharaSortDialog, FirstUseOrdersByRarityDescendingWithNothingNarrowed)
{
    DialogSortCharacter* dialog = make();
    EXPECT_EQ(dialog->getChoiceSortCondition(), SORT_RARITY);
    EXPECT_TRUE(dialog->getIsOrderDesc());
    // Full masks are the resting state here: 31 for five rarities, 15 for four attributes, 7 for
    // three roles, 3 for two awakening states. The event mask rests at 0 instead, so a mask that
    // is not full does not by itself mean narrowed.
    EXPECT_EQ(dialog->getNallowBitFlagRarity(), 31u);
    EXPECT_EQ(dialog->getNallowBitFlagAttribute(), 15u);
    EXPECT_EQ(dialog->getNallowBitFlagRole(), 7u);
    EXPECT_EQ(dialog->getNallowBitFlagEffectiveEvent(), 0u);
    EXPECT_EQ(dialog->getNallowBitFlagAwakeStatus(), 3u);
    EXPECT_EQ(dialog->getChoiceSkillNallowId(), -1);
    EXPECT_FALSE(dialog->isNarrowed());
    EXPECT_EQ(dialog->getSortButtonText(DialogSortCharacter::SORT_GROUP_CONDITION), "Rarity order");

    // The variant that can sort by number has defaults of its own, number and ascending.
    auto* list = show(DialogSortCharacterAppendSortByNumber::create());
    list->setup({});
    EXPECT_EQ(list->getSortId(DialogSortCharacter::SORT_GROUP_CONDITION),
              DialogSortCharacterAppendSortByNumber::SORT_NUMBER);
    EXPECT_FALSE(list->getIsOrderDesc());
}

TEST_F(CharaSortDialog, DecidingSavesUnderItsKeysAndClosingWithoutDropsTheChange)
{
    DialogSortCharacter* dialog = make();
    open(dialog);
    press(dialog, std::string(CONDITIONS) + "LevelButton/Button");
    press(dialog, "pq_SortTab/DisplayOrderNode/AscendingOrderButton/Button");
    press(dialog, "NarrowDownButton");
    // The lowest rarity is switched off, so 31 becomes 30, the value looked for in the store and
    // again after the second closing.
    press(dialog, std::string(NARROW) + "RarityNode/Rank1Button/Button");
    press(dialog, "DecideButton/BgButton");
    EXPECT_EQ(decided, 1);
    EXPECT_FALSE(dialog->isVisible());
    UserPreferences& store = *UserPreferences::getInstance();
    // The fallback -9 stands for a key that was never written; 0 and -1 could not, since both are
    // stored here.
    EXPECT_EQ(store.getIntegerForKey("unit_sort_saved_val_cond", -9), SORT_LEVEL);
    EXPECT_EQ(store.getIntegerForKey("unit_sort_saved_val_order", -9), 0);
    EXPECT_EQ(store.getIntegerForKey("unit_sort_saved_val_nallow_rare", -9), 30);
    // The character list keeps its own, but for the skill category.
    EXPECT_EQ(store.getIntegerForKey("unit_list_layer_sort_saved_val_cond", -9), -9);
    EXPECT_EQ(store.getIntegerForKey("unit_sort_saved_val_nallow_skill", -9), -1);

    open(dialog);
    press(dialog, std::string(CONDITIONS) + "LuckButton/Button");
    // Reset touches only the current choice, not the store. Closing without deciding then puts the
    // saved level order and the mask 30 back over it.
    press(dialog, "ResetButton/BgButton");
    EXPECT_EQ(dialog->getChoiceSortCondition(), SORT_RARITY);
    dialog->closeScrollDialog();
    EXPECT_EQ(dialog->getChoiceSortCondition(), SORT_LEVEL);
    EXPECT_EQ(dialog->getNallowBitFlagRarity(), 30u);
    EXPECT_TRUE(dialog->isNarrowed());
}

TEST_F(CharaSortDialog, ClosedContentsGreyTheirEventButtonsAndTheGetOrderGoes)
{
    UserPreferences::getInstance()->setIntegerForKey("unit_sort_saved_val_cond", SORT_ACQUISITION);
    DialogSortCharacter* dialog = make(EffectiveIconEnable_Live);
    const uint32_t before = dialog->getNallowBitFlagEffectiveEvent();
    open(dialog);
    press(dialog, "NarrowDownButton");
    for (const char* button : {"DescentButton", "Rank3Button"})
        press(dialog, std::string(NARROW) + "TokkouNode/" + button + "/Button");
    // Only the live button is allowed by the flags; the other two do nothing.
    EXPECT_EQ(dialog->getNallowBitFlagEffectiveEvent(), before);
    EXPECT_EQ(dialog->find(std::string("//") + NARROW + "TokkouNode/DescentButton")->getColor(),
              DialogSortBase::ColorChangeableNode::DISABLE_COLOR);

    EXPECT_EQ(dialog->getChoiceSortCondition(), SORT_ACQUISITION);  // stored, and still there
    // Taking away the button of the current choice makes the choice move on, as erase does in the
    // group. The load below must not bring it back, just as the group ignored the id 9 it did not
    // hold.
    dialog->setGetOrderButtonDisplayOff();
    EXPECT_NE(dialog->getChoiceSortCondition(), SORT_ACQUISITION);
    dialog->load();  // a stored 0 is no longer held
    EXPECT_NE(dialog->getChoiceSortCondition(), SORT_ACQUISITION);
}

TEST_F(CharaSortDialog, HidingTheAwakeningTwiceIsHidingItOnce)
{
    DialogSortCharacter* dialog = make();
    auto* view = dialog->find<ScrollView>(std::string("//") + "pq_NarrowDownTab/ScrollView");
    ASSERT_TRUE(view);
    Node* rarity = dialog->find(std::string("//") + NARROW + "RarityNode");
    const float height = view->getInnerSize().height;
    const float y = rarity->getPositionY();
    // Hiding moves the layout by one frame height, so the second call has to notice that the part
    // is already hidden. Otherwise the height would shrink twice, and the single call with true
    // below would give back only half.
    dialog->setEnableAwakeStatusSelect(false);
    dialog->setEnableAwakeStatusSelect(false);
    const float frame = dialog->find(std::string("//") + NARROW + "KakuseiNode/BgFrame")->getContentSize().height;
    EXPECT_FLOAT_EQ(view->getInnerSize().height, height - frame);
    EXPECT_FLOAT_EQ(rarity->getPositionY(), y - frame);
    dialog->setEnableAwakeStatusSelect(true);
    EXPECT_FLOAT_EQ(rarity->getPositionY(), y);
}

TEST_F(CharaSortDialog, TheLabelTakesTurnsWithTheNoticeOnlyWhileNarrowedAndStandsStillWhileOpen)
{
    DialogSortCharacter* dialog = make();
    auto* text = show(Text::create());
    auto* label = show(ConditionShowButtonText::create());
    label->setup(text, dialog, DialogSortCharacter::SORT_GROUP_CONDITION);
    EXPECT_EQ(text->getString(), "Rarity order");
    // Two seconds are enough for a turn once something is narrowed, as shown below, so the text
    // stays here only because nothing is.
    label->update(1.0f);
    label->update(1.0f);
    EXPECT_EQ(text->getString(), "Rarity order");  // nothing narrowed

    dialog->renewNarrowButtonGroup(DialogSortCharacter::NARROW_ROLE, 1);
    // Time passed before the narrowing does not make the notice due at once: after one second the
    // condition still stands, after two the notice has replaced it.
    label->update(1.0f);
    EXPECT_EQ(text->getString(), "Rarity order");
    label->update(1.0f);
    EXPECT_EQ(text->getString(), "Filtered");
    // Being visible is enough to hold the label, so the dialog need not be opened. Five seconds
    // are well past the time that brought the notice, so a running label would have moved on.
    dialog->setVisible(true);
    label->update(5.0f);
    EXPECT_EQ(text->getString(), "Filtered");
}

}  // namespace
