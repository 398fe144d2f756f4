/*
 * Drives the sort and filter dialog through its own buttons and checks the working choice, the
 * output and the button tints. Each test has one dialog: openWith builds it on first use and
 * afterwards only hands over new parameters and opens it again, while press taps a node found by
 * its layout path. Presses change the working values; what the dialog gives back is read after
 * deciding or closing.
 */
#include "parts/sort/DialogStrainAndSort.h"
#include "screens/accessory/AccessoryLayer.h"
#include "support/GameTest.h"
#include "ui/Ui.h"

using namespace engine;

namespace {

using Parameters = DialogStrainAndSort::Parameters;
using Kind = DialogStrainAndSort::IgnitionButtonTextIdentifier;

class StrainAndSortTest : public support::GameTest {
protected:
    DialogStrainAndSort* openWith(const Parameters& input)
    {
        // Building once lets a test close the dialog and open it again with the same callbacks and
        // counters. The parameters go in before openDialog, and the half second brings it to
        // Step::Open before the first tap.
        if (!dialog) {
            dialog = show(DialogStrainAndSort::create());
            dialog->setTouchManager(&lock);
            dialog->setup();
            dialog->decidedFunc = [this] { ++decided; };
            dialog->cancelledFunc = [this] { ++cancelled; };
        }
        dialog->setArg(input);
        dialog->openDialog();
        stepSeconds(0.5f);
        return dialog;
    }

    void press(const std::string& path)
    {
        Node* node = dialog->getLayout()->tryFind(path);
        // A failed ASSERT leaves only this helper, not the calling test, but it keeps a null node
        // from reaching tap.
        ASSERT_NE(node, nullptr) << path;
        tap(node);
        stepFrames(2);
    }

    Rgb tintOf(const std::string& path) const { return dialog->getLayout()->find(path)->getColor(); }

    TouchManager lock;
    DialogStrainAndSort* dialog = nullptr;
    int32_t decided = 0;
    int32_t cancelled = 0;
};

TEST_F(StrainAndSortTest, WithoutAKeyItOpensOnNewestFirstAndDecidesThat)
{
    openWith({});
    EXPECT_EQ(dialog->getStep(), DialogStrainAndSort::Step::Open);
    EXPECT_EQ(dialog->getWorkingKey(), DialogStrainAndSort::KEY_ACQUISITION);
    EXPECT_EQ(dialog->getWorkingOrder(), DialogStrainAndSort::ORDER_DESCENDING);
    EXPECT_EQ(tintOf("//GetButton"), Rgb(255, 255, 255));
    EXPECT_EQ(tintOf("//HPButton"), Rgb(127, 127, 127));
    press("//DecideButton/BgButton");
    EXPECT_EQ(decided, 1);
    EXPECT_EQ(dialog->getOutput()._category._type, 4);
    EXPECT_EQ(dialog->getOutput()._direction._type, 1);
}

TEST_F(StrainAndSortTest, TheLastRarityAndTheLastAbilityChoiceStayOn)
{
    openWith({});
    press("//NarrowDownButton");
    press("//Rank1Button/Button");
    press("//Rank2Button/Button");
    press("//Rank3Button/Button");
    // With ranks 1 and 2 off, the press on rank 3 is refused, as it would leave no rarity on. The
    // second ability choice below is held in the same way.
    EXPECT_FALSE(dialog->getWorkingToggle(DialogStrainAndSort::RARITY_1));
    EXPECT_FALSE(dialog->getWorkingToggle(DialogStrainAndSort::RARITY_2));
    EXPECT_TRUE(dialog->getWorkingToggle(DialogStrainAndSort::RARITY_3));
    press("//HaveButton/Button");
    press("//NoneButton/Button");
    EXPECT_FALSE(dialog->getWorkingToggle(DialogStrainAndSort::HAS_ABILITY));
    EXPECT_TRUE(dialog->getWorkingToggle(DialogStrainAndSort::VANILLA));
    EXPECT_EQ(tintOf("//Rank1Button"), Rgb(127, 127, 127));
}

TEST_F(StrainAndSortTest, CancellingGivesBackWhatItWasGivenAndResetWaitsForDecide)
{
    Parameters input;
    input._isToggledOn_rarity2 = false;
    input._category._type = 9;
    input._direction._type = 0;
    openWith(input);
    press("//PowerButton/Button");
    press("//ResetButton/BgButton");
    // Reset changes the working values alone: rarity 2 is on again here, yet closing still returns
    // key 9, order 0 and rarity 2 off.
    EXPECT_EQ(dialog->getWorkingKey(), DialogStrainAndSort::KEY_ACQUISITION);
    EXPECT_TRUE(dialog->getWorkingToggle(DialogStrainAndSort::RARITY_2));
    press("//CloseButton");
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(dialog->getOutput(), input);
}

TEST_F(StrainAndSortTest, TheKeysOfSwitchedOffFlowsAreDarkAndDoNothing)
{
    openWith({});
    EXPECT_EQ(tintOf("//EvolutionButton"), Rgb(63, 63, 63));
    EXPECT_EQ(tintOf("//StrengthenButton"), Rgb(63, 63, 63));
    press("//EvolutionButton/Button");
    EXPECT_EQ(dialog->getWorkingKey(), DialogStrainAndSort::KEY_ACQUISITION);

    press("//CloseButton");
    // The flag is static and outlives the fixture, so the test sets it back at its end.
    DialogAccessoryDetail2::evolveEnabled = true;
    openWith({});
    press("//EvolutionButton/Button");
    EXPECT_EQ(dialog->getWorkingKey(), DialogStrainAndSort::KEY_EVOLUTION);
    DialogAccessoryDetail2::evolveEnabled = false;
}

TEST_F(StrainAndSortTest, TheSortButtonAlternatesBetweenTheNoticeAndTheKeyWhileSomethingIsFiltered)
{
    openWith({});
    Parameters everything;
    everything._category._type = DialogStrainAndSort::KEY_HP;
    // None of the checks expects SORT_KEY, so a call that left next unwritten would show.
    Kind::Enum next = Kind::SORT_KEY;
    EXPECT_EQ(dialog->getTextForIgnitionButton(everything, Kind::NARROWED, &next), "HP order");
    EXPECT_EQ(next, Kind::KEY_AFTER_NARROWED);

    Parameters narrowed = everything;
    narrowed._isToggledOn_vanilla = false;
    EXPECT_EQ(dialog->getTextForIgnitionButton(narrowed, Kind::NARROWED, &next), "Filtered");
    EXPECT_EQ(next, Kind::KEY_AFTER_NARROWED);
    // Feeding next back in walks the cycle: NARROWED gives the notice, then KEY_AFTER_NARROWED
    // gives the key and leads to NARROWED again.
    EXPECT_EQ(dialog->getTextForIgnitionButton(narrowed, next, &next), "HP order");
    EXPECT_EQ(next, Kind::NARROWED);
}

}  // namespace
