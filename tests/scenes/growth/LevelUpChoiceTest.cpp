/*
 * Checks the level up choice, its shortage notice and the result shown afterwards, together with
 * the digit grouping they display. The base fixture puts one dancer partway into level 20 and
 * prepares the choice dialog, and the result fixture builds on it. Opening goes through one helper
 * that derives the reachable level from the jewels, fills the dialog in a fixed order and waits
 * until it is open. Expected costs come from the same cost functions the helper uses, so no
 * experience figures are written out here.
 */
#include "base/logic/GameLogic.h"
#include "data/account/AccountData.h"
#include "data/account/records/UnitData.h"
#include "data/account/records/UserData.h"
#include "data/master/ConstData.h"
#include "data/master/records/UnitRecords.h"
#include "engine/services/Misses.h"
#include "engine/widgets/Widget.h"
#include "screens/strengthen/DialogCharaLevelUpChoice.h"
#include "screens/strengthen/DialogCharaStrengthResult.h"
#include "screens/strengthen/LevelUpCost.h"
#include "support/GameTest.h"

using namespace engine;

namespace {

constexpr int32_t MINA = 1;  // a water dancer
constexpr int32_t WATER = 1;

class LevelUpChoiceTest : public support::GameTest {
protected:
    void SetUp() override
    {
        const ConstData& master = *ConstData::getInstance();
        const UnitDataBase* base = master.getUnitBase(MINA);
        UnitData mina{.m_unit_id = MINA, .unit_level = 20};
        // Seven points past the start of level 20, so the next level costs seven less than the
        // full step.
        mina.unit_exp = master.getUnitExperienceInfo(base->exp_type, 20)->total_exp + 7;
        AccountData::getInstance()->setUnitData({mina});
        // Works on the stored record, so it has to follow setUnitData.
        GameLogic::calcUnitData(AccountData::getInstance()->getUnitDataFromUBID(MINA), false, true);
        // The highest level that the slider and the dialog text are given later.
        top = GameLogic::getMaxLevel(MINA);

        dialog = show(DialogCharaLevelUpChoice::create());
        dialog->setTouchManager(&lock);
        dialog->setup();
        // Set once for the test, and kept when the dialog is closed and filled again.
        dialog->setDecidedFunc([this] { ++decisions; });
    }

    /// The layouts ask for nothing that the content lacks.
    void TearDown() override
    {
        for (const engine::Miss& miss : engine::Misses::all())
            ADD_FAILURE() << miss.kind << ' ' << miss.name;
    }

    // Refers to the account's own record. Copy it before changing the account if the old values
    // are needed.
    const UnitData& mina() const { return *AccountData::getInstance()->getUnitDataFromUBID(MINA); }

    /// Fills and opens it as the screen does, for the jewels held.
    void open(int32_t jewels)
    {
        // Replaces all jewels, leaving only the dancer's own colour.
        AccountData::getInstance()->setUserExpData({ItemData{.id = WATER, .num = jewels}});
        // Equals the present level when the jewels do not pay for the next one.
        const int32_t reachable = LevelUpCost::reachableLevel(mina(), jewels);
        dialog->setUnitData(MINA);
        dialog->setDialogText("Level Up", 21, top, jewels, 0);
        // The range starts at 21, the level after the present one, even when reachable is only 20.
        dialog->setFaderParam(1, 21, top, reachable);
        // Comes after the filling, which clears a grey button left from an earlier opening.
        if (reachable == mina().unit_level)
            dialog->setConfirmButtonGrayout();
        dialog->openDialog();
        // A failure here leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(stepUntil([&] { return dialog->getStatus() == DialogBase::STATUS_OPENED; }));
    }

    Widget* button(const char* path) const { return dialog->find<Widget>(path); }

    TouchManager lock;
    DialogCharaLevelUpChoice* dialog = nullptr;
    int32_t top = 0;
    int32_t decisions = 0;
};

TEST_F(LevelUpChoiceTest, TheSliderStopsAtTheLastAffordableLevelAndTheCostFollowsIt)
{
    // Exactly enough for level 22, which puts the limit one step above the starting choice.
    open(LevelUpCost::jewelsTo(mina(), 22));
    // The slider starts at 21, so the cost of one level is due before anything is touched.
    EXPECT_EQ(dialog->consumeJewelNum, LevelUpCost::jewelsTo(mina(), 21));

    tap(button("//PlusButton/pq_PlusButton"));
    EXPECT_EQ(dialog->getTargetLevel(), 22);
    EXPECT_EQ(dialog->consumeJewelNum, LevelUpCost::jewelsTo(mina(), 22));
    // A second tap would ask for 23, which the jewels do not cover, so both the target and the
    // cost stay.
    tap(button("//PlusButton/pq_PlusButton"));
    EXPECT_EQ(dialog->getTargetLevel(), 22) << "the jewels pay for no more";
    EXPECT_EQ(dialog->find<Text>("//KobanNode/pq_Numerator")->getString(),
              LevelUpCost::grouped(LevelUpCost::jewelsTo(mina(), 22)));

    tap(button("//OKButton/BgButton"));
    EXPECT_EQ(decisions, 1);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(LevelUpChoiceTest, AGreyDecideCannotBePressedAndTheNextFillingClearsIt)
{
    // No jewels leave the reachable level at 20, the present one, so the button is greyed.
    open(0);
    EXPECT_FALSE(button("//OKButton/BgButton")->isEnabled());
    tap(button("//OKButton/BgButton"));
    EXPECT_EQ(decisions, 0);

    // Closed from outside, as the back key does, and filled again for jewels that pay for a level.
    dialog->closeDialog(false);
    open(LevelUpCost::jewelsTo(mina(), 21));
    // The helper never enables the button itself, so this shows that filling the dialog does.
    ASSERT_TRUE(button("//OKButton/BgButton")->isEnabled());
    tap(button("//OKButton/BgButton"));
    EXPECT_EQ(decisions, 1);
}

TEST_F(LevelUpChoiceTest, ASecondFingerOnTheShadeLeavesTheHeldDecideButtonItsPress)
{
    open(LevelUpCost::jewelsTo(mina(), 21));
    const Widget* decide = button("//OKButton/BgButton");
    // The button's centre in screen coordinates, which is what the touch calls take.
    const Vec2 at = decide->toScreen(decide->getContentSize().center());
    const Vec2 shade{320, 60};

    touchDown(at, 0);
    ASSERT_TRUE(lock.getIsTouch());
    // The second finger lands while the first still holds the button. It must neither free the
    // lock nor cancel the press.
    touchDown(shade, 1);
    EXPECT_TRUE(lock.getIsTouch()) << "the decide button still holds the lock";
    touchUp(at, 0);
    EXPECT_EQ(decisions, 1);
    // The decision hides the dialog with the second finger still down. Lifting that finger
    // afterwards has to leave the lock free.
    EXPECT_FALSE(dialog->isVisible());
    touchUp(shade, 1);
    EXPECT_FALSE(lock.getIsTouch());
}

TEST_F(LevelUpChoiceTest, TheErrorShowsItsTextsAndTheJewelsOfEveryColour)
{
    // Only two colours are held. Jewel id 1 shows in the fourth place and id 3 in the first, so
    // the places do not follow the ids.
    AccountData::getInstance()->setUserExpData({ItemData{.id = WATER, .num = 1234}, ItemData{.id = 3, .num = 5}});
    auto* error = show(DialogCharaLevelUpChoiceError::create());
    error->setTouchManager(&lock);
    error->setup();
    int32_t acknowledged = 0;
    error->setDialogText("Short", "Not enough", "Fine");
    error->setDecidedFunc([&] { ++acknowledged; });
    error->openDialog();
    ASSERT_TRUE(stepUntil([&] { return error->getStatus() == DialogBase::STATUS_OPENED; }));

    EXPECT_EQ(error->find<Text>("//pq_Text")->getString(), "Not enough");
    EXPECT_EQ(error->find<Text>("//JewelNode04/pq_Jewel04Text")->getString(), "1,234") << "water comes last";
    EXPECT_EQ(error->find<Text>("//JewelNode01/pq_Jewel01CountText")->getString(), "5") << "fire comes first";
    tap(error->find<Widget>("//OKButton/BgButton"));
    EXPECT_EQ(acknowledged, 1);
    EXPECT_FALSE(error->isVisible());
}

TEST(LevelUpCostFormat, DigitsAreGroupedByThree)
{
    EXPECT_EQ(LevelUpCost::grouped(0), "0");
    EXPECT_EQ(LevelUpCost::grouped(999), "999");
    EXPECT_EQ(LevelUpCost::grouped(1000), "1,000");
    EXPECT_EQ(LevelUpCost::grouped(1234567), "1,234,567");
    // The sign does not count as a digit: -12345 has five digits and gets a single comma.
    EXPECT_EQ(LevelUpCost::grouped(-12345), "-12,345");
}

}  // namespace

namespace {

// Inherits the prepared dancer at level 20. The choice dialog is set up as well but stays
// unopened.
class StrengthResultTest : public LevelUpChoiceTest {
protected:
    DialogCharaStrengthResult* result()
    {
        // This local name hides the choice dialog held by the base fixture.
        auto* dialog = show(DialogCharaStrengthResult::create());
        dialog->setTouchManager(&lock);
        dialog->initSetup();
        dialog->setClosedCallback([this] { ++closings; });
        return dialog;
    }

    /// Mina as the account now holds her.
    void reach(int32_t level)
    {
        // Changes a copy and stores it, then recalculates, so that the attack and the other
        // derived values fit the new level.
        UnitData now = mina();
        now.unit_level = level;
        AccountData::getInstance()->setUnitData({now});
        GameLogic::calcUnitData(AccountData::getInstance()->getUnitDataFromUBID(MINA), false, true);
    }

    static Rgba colorOf(const Node* text) { return static_cast<const Text*>(text)->getTextColor(); }

    int32_t closings = 0;
};

TEST_F(StrengthResultTest, TheNewLevelAndTheValuesThatRoseShowInBlue)
{
    // Has to be a copy, because reach replaces the record that mina() refers to.
    const UnitData before = mina();
    reach(23);
    auto* dialog = result();
    dialog->openDialog(MINA, &before);
    ASSERT_TRUE(stepUntil([&] { return dialog->getStatus() == DialogBase::STATUS_OPENED; }));

    const Node* level = dialog->find("//LvParameter/LvText_PM");
    EXPECT_EQ(static_cast<const Text*>(level)->getString(), "23");
    // The colour depends on the new and the old value. The next check makes sure that a rise looks
    // different from no change, or this one would prove little.
    EXPECT_EQ(colorOf(level), DialogBase::getParameterTextColor(23, 20));
    EXPECT_NE(colorOf(level), DialogBase::getParameterTextColor(20, 20));
    EXPECT_EQ(colorOf(dialog->find("//PowerParameter/PowerText_PM")),
              DialogBase::getParameterTextColor(mina().attack, before.attack));
    EXPECT_FALSE(dialog->find("//LvParameter/MaxText")->isVisible());

    tap(dialog->find<Widget>("//OKButton/BgButton"));
    EXPECT_EQ(closings, 1);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(StrengthResultTest, AtLevelAHundredTheMarkStandsBesideTheLevel)
{
    const UnitData before = mina();
    reach(100);
    auto* dialog = result();
    dialog->openDialog(MINA, &before);
    ASSERT_TRUE(stepUntil([&] { return dialog->getStatus() == DialogBase::STATUS_OPENED; }));
    EXPECT_TRUE(dialog->find("//LvParameter/MaxText")->isVisible());
    // The plain level text gives way to the mark and a text of its own.
    EXPECT_FALSE(dialog->find("//LvParameter/LvText_PM")->isVisible());
    EXPECT_EQ(dialog->find<Text>("//LvParameter/pq_LvMax")->getString(), "100");

    // The next result below the top shows the plain number again.
    reach(30);
    // The same dialog is opened again, so what level 100 switched on has to be undone by the
    // opening itself.
    dialog->openDialog(MINA, &before);
    ASSERT_TRUE(stepUntil([&] { return dialog->getStatus() == DialogBase::STATUS_OPENED; }));
    EXPECT_TRUE(dialog->find("//LvParameter/LvText_PM")->isVisible());
    EXPECT_FALSE(dialog->find("//LvParameter/MaxText")->isVisible());
}

}  // namespace
