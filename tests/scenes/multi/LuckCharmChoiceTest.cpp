/*
 * Checks two dialogs for choosing a luck charm: one that is told the luck by its owner, and an
 * older one that adds it up from the team. Charms come from the account's item list, which must be
 * filled before a dialog is set up because the entries are made from it then. Touches travel
 * through the dialog's buttons to three callbacks, which the fixture records as lists of ids and a
 * count of closes. Tests compare those records with the texts, marks and positions that the dialog
 * shows.
 */
#include "parts/luck/DialogMultiStandbyLuckupItemChoice.h"

#include "data/account/AccountData.h"
#include "data/account/records/UnitData.h"
#include "data/account/records/UserData.h"
#include "engine/widgets/LoadingBar.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Text.h"
#include "support/GameTest.h"
#include "ui/Ui.h"
#include "ui/icons/objects/ItemIconNode.h"

using namespace engine;

namespace {

/// The sample's charms: four of one colour each, then the rainbow one.
constexpr int32_t CHARMS[] = {21, 22, 23, 24, 25};
// Kept under a name because its id is checked in callbacks and its display name, "Rainbow Charm",
// in the label.
constexpr int32_t RAINBOW = 25;

// Supplies the touch manager and the recorders behind the dialog's callbacks. The usual order is
// hold(), make(), then openAndSettle().
class LuckCharmChoiceTest : public support::GameTest {
protected:
    // Replaces the whole item list, so ids from an earlier call are no longer held. A count of 0
    // still makes a record, which lets a test tell an item with none left from one that is absent.
    void hold(const std::vector<std::pair<int32_t, int32_t>>& counts)
    {
        std::vector<ItemData> items;
        for (const auto& [id, num] : counts)
            items.push_back({id, num});
        AccountData::getInstance()->setItemData(items);
    }

    // Sets the dialog up and shows it but does not open it. The touch manager goes in before
    // setup(), and the entries can be read as soon as this returns.
    DialogMultiStandbyLuckupItemChoice* make()
    {
        auto* dialog = DialogMultiStandbyLuckupItemChoice::create();
        dialog->setTouchManager(&lock);
        dialog->setup();
        show(dialog);
        dialog->decidedFunc = [this](int32_t id) { decided.push_back(id); };
        dialog->closeFunc = [this] { ++closes; };
        dialog->highlightFunc = [this](int32_t id) { highlighted.push_back(id); };
        return dialog;
    }

    // Opens with a luck of 560 and a gain of 400, the figures expected in the labels, then waits a
    // second so that touches meet a dialog that has finished opening.
    void openAndSettle(DialogMultiStandbyLuckupItemChoice* dialog, int32_t itemId)
    {
        dialog->openDialog(1, 560, 400, itemId);
        stepSeconds(1);
    }

    float innerHeight(const DialogMultiStandbyLuckupItemChoice* dialog) const
    {
        return dialog->find<ScrollView>("//pq_ScrollView")->getInnerSize().height;
    }

    TouchManager lock;
    std::vector<int32_t> decided;
    std::vector<int32_t> highlighted;
    int32_t closes = 0;
};

// The cell for no charm comes first, so n charms take n + 1 cells: four charms fill one row of
// five, and a fifth begins a second row.
TEST_F(LuckCharmChoiceTest, TheCharmsHeldFillRowsOfFiveAfterTheNoneCell)
{
    struct Case {
        std::vector<std::pair<int32_t, int32_t>> held;
        size_t entries;
        int32_t rows;
    };
    const std::vector<Case> cases = {
        {{}, 0, 1},
        {{{21, 1}, {22, 1}, {23, 1}, {24, 1}}, 4, 1},
        {{{21, 1}, {22, 1}, {23, 1}, {24, 1}, {25, 1}}, 5, 2},
        {{{21, 0}, {31, 9}, {25, 3}}, 1, 1},  // none held, and a material, are not charms to choose
    };
    for (const Case& c : cases) {
        hold(c.held);
        DialogMultiStandbyLuckupItemChoice* dialog = make();
        ASSERT_EQ(dialog->getEntries().size(), c.entries);
        // A short list starts at the top of the view.
        const float top = innerHeight(dialog) - 11 - 45.92f;
        // Two rows need at least 224 of inner height. It is a lower bound because a short list
        // still fills the view.
        EXPECT_GE(innerHeight(dialog), c.rows * 112.f);
        for (size_t k = 0; k < c.entries; ++k) {
            // Cell 0 is the one without a charm, so entry k lies in cell k + 1. The fifth charm, k
            // = 4, is in cell 5: row 1, column 0, at x 56.92 and 93.84 below the first row.
            const int32_t cell = static_cast<int32_t>(k) + 1;
            EXPECT_NEAR(dialog->getEntries()[k].icon->getPosition().y, top - (cell / 5) * 93.84f, 0.01f);
            EXPECT_NEAR(dialog->getEntries()[k].icon->getPosition().x, 56.92f + (cell % 5) * 93.84f, 0.01f);
        }
        // Removed before the next case builds its own dialog, so that only one is on the screen at
        // a time.
        dialog->removeFromParent();
    }
}

TEST_F(LuckCharmChoiceTest, ACountAbove999ShowsAs999)
{
    hold({{RAINBOW, 1500}});
    DialogMultiStandbyLuckupItemChoice* dialog = make();
    ASSERT_EQ(dialog->getEntries().size(), 1u);
    const Text* count = dialog->getEntries()[0].icon->tryFind<Text>("//OptionNode/ParaNum");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->getString(), "999");
}

TEST_F(LuckCharmChoiceTest, TouchingACharmShowsItAndAsksTheOwnerForTheLuck)
{
    hold({{21, 2}, {RAINBOW, 2}});
    DialogMultiStandbyLuckupItemChoice* dialog = make();
    openAndSettle(dialog, 0);
    EXPECT_EQ(dialog->find<Text>("//pq_LuckIncenseName")->getString(), "No charm");
    EXPECT_EQ(dialog->find<Text>("//pq_LuckCountText")->getString(), "560");
    EXPECT_EQ(dialog->find<Text>("//ConfirmNode/pq_ConfirmNum")->getString(), "*1");
    EXPECT_EQ(dialog->find<Text>("//pq_ParameterBalloon/pq_Number")->getString(), "+400");

    // Clears whatever opening may have recorded, so the check below sees the call made by the tap
    // alone.
    highlighted.clear();
    // Entries follow the order of the held items, so index 1 is the rainbow charm, after item 21.
    tap(dialog->getEntries()[1].icon->getButton());
    EXPECT_EQ(highlighted, std::vector{RAINBOW});
    EXPECT_TRUE(dialog->getEntries()[1].icon->find("//pq_Icon_Exclamation")->isVisible());
    EXPECT_FALSE(dialog->getEntries()[0].icon->find("//pq_Icon_Exclamation")->isVisible());
    EXPECT_EQ(dialog->find<Text>("//pq_LuckIncenseName")->getString(), "Rainbow Charm");
    // The dialog has only reported the highlighted id. The test now plays the owner and hands back
    // the new luck, which updates the sure drops.
    dialog->updateLuckNum(1199, 0);
    EXPECT_EQ(dialog->find<Text>("//ConfirmNode/pq_ConfirmNum")->getString(), "*2");
    // The figures follow steps of 400: 1199 is two full steps and 399 more, so "*2" and 399 / 400
    // = 99.75 percent. Exactly 400 is one full step with 0 percent towards the next.
    EXPECT_FLOAT_EQ(DialogMultiStandbyLuckupItemChoice::progressPercent(1199), 99.75f);
    EXPECT_FLOAT_EQ(DialogMultiStandbyLuckupItemChoice::progressPercent(400), 0.f);
    EXPECT_EQ(DialogMultiStandbyLuckupItemChoice::sureDropsText(400), "*1");

    tap(dialog->find("//pq_SendButton/Button"));
    EXPECT_EQ(decided, std::vector{RAINBOW});
    // Deciding does not run the close function, so an owner must end the choice from its decided
    // function.
    EXPECT_EQ(closes, 0);
}

TEST_F(LuckCharmChoiceTest, ACharmNoLongerHeldIsNamedButMarksNoEntry)
{
    hold({{21, 2}});
    DialogMultiStandbyLuckupItemChoice* dialog = make();
    openAndSettle(dialog, RAINBOW);
    EXPECT_EQ(dialog->find<Text>("//pq_LuckIncenseName")->getString(), "Rainbow Charm");
    // The id stays highlighted although no entry stands for it. Code that looks up the entry of
    // the highlighted id must therefore cope with finding none.
    EXPECT_EQ(dialog->getHighlightedItemId(), RAINBOW);
    const Node* mark = dialog->getEntries()[0].icon->tryFind("//pq_Icon_Exclamation");
    ASSERT_NE(mark, nullptr);
    EXPECT_FALSE(mark->isVisible());
}

TEST_F(LuckCharmChoiceTest, TheBackKeyClosesWithoutTheCloseFunction)
{
    hold({{21, 2}});
    DialogMultiStandbyLuckupItemChoice* dialog = make();
    openAndSettle(dialog, 0);
    // The back key hides the dialog silently, while the cancel button further down runs the close
    // function once. An owner that needs to know of both cannot rely on that function alone.
    pressBack();
    stepSeconds(1);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(closes, 0);
    pressBack();  // hidden: nothing more
    EXPECT_EQ(closes, 0);

    openAndSettle(dialog, 0);
    tap(dialog->find("//pq_CancelButton/Button"));
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(decided.empty());
}

TEST_F(LuckCharmChoiceTest, TheOlderFormReckonsTheTeamsLuckItself)
{
    hold({{RAINBOW, 2}});
    std::vector<UnitData> units;
    // Four units with a luck of 40 make the 160 expected when no charm is chosen.
    for (int32_t n = 1; n <= 4; ++n) {
        UnitData unit;
        unit.m_unit_id = n;
        unit.unit_level = 10;
        unit.luck = 40;
        units.push_back(unit);
    }
    AccountData::getInstance()->setUnitData(std::move(units));
    AccountData::getInstance()->setTeamData({{.team_no = 1, .team_name = "Team 1", .unit_no = {1, 2, 3, 4}}});
    // Both connect values must give the same 160, so the plain sum does not depend on the mode.
    for (const int32_t connect : {0, DialogLuckupItemChoice::CONNECT_MULTI}) {
        auto* dialog = DialogLuckupItemChoice::create();
        dialog->setTouchManager(&lock);
        dialog->setup(0, connect);
        show(dialog);
        Text* count = dialog->find<Text>("//LuckNode/pq_LuckCountText");
        ASSERT_NE(count, nullptr);
        dialog->openDialog(1);
        stepSeconds(1);
        const int32_t without = std::stoi(count->getString());
        EXPECT_EQ(without, 160);
        EXPECT_FALSE(dialog->find("//LuckNode/pq_ParameterBalloon")->isVisible()) << "no gain without a charm";

        tap(dialog->getEntries()[0].icon->getButton());
        const int32_t with = std::stoi(count->getString());
        // Only a rise is checked, since the size of the gain comes from the charm's own data.
        EXPECT_GT(with, without);
        EXPECT_TRUE(dialog->find("//LuckNode/pq_ParameterBalloon")->isVisible());
        EXPECT_EQ(count->getColor(), DialogLuckupItemChoice::GAIN_COLOR);
        dialog->removeFromParent();
    }
}

}  // namespace
