/*
 * Follows a disc power up through its three dialogs: the choice with sliders, the confirmation and
 * the result. They share a dancer and a disc stock prepared before each test, whose numbers put
 * the power slider's limit at the discs held and the HP slider's at the top of the bonus. Each
 * dialog gets the touch lock, is set up and then fed with values, and it is read once it reports
 * that it is open or visible. Texts and buttons are found by their path in the layout.
 */
#include "base/logic/GameLogic.h"
#include "data/account/AccountData.h"
#include "data/account/records/UnitData.h"
#include "data/account/records/UserData.h"
#include "engine/services/Misses.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/Widget.h"
#include "screens/strengthen/DialogCharaDisk.h"
#include "support/GameTest.h"

using namespace engine;

namespace {

constexpr int32_t MINA = 1;
constexpr int32_t POWER_DISC = 11;   // five points a disc
constexpr int32_t VIGOUR_DISC = 12;  // ten HP a disc

// Mina starts with a power bonus of 10 and an HP bonus of 1000, holding three power discs and nine
// vigour discs.
class DiscPowerUpTest : public support::GameTest {
protected:
    void SetUp() override
    {
        UnitData mina{.m_unit_id = MINA, .unit_level = 20};
        mina.power_bonus = 10;
        mina.hp_bonus = 1000;  // already at the hundredth step of ten
        AccountData::getInstance()->setUnitData({mina});
        // Runs on the stored record, after setUnitData, so that the dialogs read values that
        // already include the bonuses.
        GameLogic::calcUnitData(AccountData::getInstance()->getUnitDataFromUBID(MINA), false, true);
        AccountData::getInstance()->setItemData(
            {ItemData{.id = POWER_DISC, .num = 3}, ItemData{.id = VIGOUR_DISC, .num = 9}});
    }

    // Turns each recorded miss into a failure, so a lookup that finds nothing fails the test even
    // if no expectation touches it.
    void TearDown() override
    {
        for (const engine::Miss& miss : engine::Misses::all())
            ADD_FAILURE() << miss.kind << ' ' << miss.name;
    }

    const UnitData* mina() const { return AccountData::getInstance()->getUnitDataFromUBID(MINA); }
    // The path has to lead to a Text below root.
    static std::string textOf(const Node* root, const char* path) { return root->find<Text>(path)->getString(); }

    TouchManager lock;
};

TEST_F(DiscPowerUpTest, TheSlidersStopAtTheDiscsHeldAndDecideWaitsForOne)
{
    auto* choice = show(DialogCharaDiskPowerUpChoice::create());
    choice->setTouchManager(&lock);
    choice->setup();
    int32_t decided = 0;
    choice->setDecidedFunc([&] { ++decided; });
    // The three kinds are filled before opening, each from the same unit.
    choice->setPowerParameter(mina());
    choice->setHPParameter(mina());
    choice->setHealParameter(mina());
    choice->openDialog();
    ASSERT_TRUE(stepUntil([&] { return choice->getStatus() == DialogBase::STATUS_OPENED; }));

    auto* decide = choice->find<Widget>("//OkButton/BgButton");
    EXPECT_FALSE(decide->isEnabled()) << "nothing is chosen yet";
    auto* plus = choice->find<Widget>("//PowerNode/pq_FaderNode_power/PlusButton/pq_PlusButton");
    // Five taps against three discs, so the last two must change nothing.
    for (int32_t i = 0; i < 5; ++i)
        tap(plus);
    EXPECT_EQ(choice->powerParam.useDiskNum, 3) << "three discs held";
    // The bonus of 10 plus three discs at 5 points gives 25, and the balloon shows the gain of 15
    // alone.
    EXPECT_EQ(textOf(choice, "//PowerNode/pq_PowerCountText"), "25");
    EXPECT_EQ(textOf(choice, "//PowerNode/ParameterBalloonNode/pq_Number"), "+15");
    EXPECT_EQ(textOf(choice, "//PowerNode/NeedRiceNode/pq_DiskCountText"), "3");
    EXPECT_TRUE(decide->isEnabled());

    // A bonus at its top step cannot move, whatever is held.
    tap(choice->find<Widget>("//HPNode/pq_FaderNode_power/PlusButton/pq_PlusButton"));
    EXPECT_EQ(choice->hpParam.useDiskNum, 0);
    EXPECT_EQ(textOf(choice, "//HPNode/ParameterBalloonNode/pq_Number"), "+0");

    // Deciding reports once and hides the dialog without a further call.
    tap(decide);
    EXPECT_EQ(decided, 1);
    EXPECT_FALSE(choice->isVisible());
}

TEST_F(DiscPowerUpTest, TheConfirmShowsTheNewValueOnlyForTheKindsUsed)
{
    auto* confirm = show(DialogCharaDiskUseConfirm::create());
    confirm->setTouchManager(&lock);
    confirm->setup();
    // Three power discs and none of the other two kinds.
    confirm->setUseDiskParameter(mina(), 3, 0, 0);
    confirm->openDialog();
    ASSERT_TRUE(stepUntil([&] { return confirm->getStatus() == DialogBase::STATUS_OPENED; }));
    EXPECT_EQ(textOf(confirm, "//PowerNode/pq_PowerCountText"), "25");
    EXPECT_EQ(textOf(confirm, "//PowerNode/pq_ParameterBalloon/pq_Number"), "+15");
    EXPECT_TRUE(confirm->find<Node>("//PowerNode/pq_ParameterBalloon")->isVisible());
    // With no disc used, the balloon stays hidden and the count shows the present bonus of 1000.
    EXPECT_FALSE(confirm->find<Node>("//HpNode/pq_ParameterBalloon")->isVisible());
    EXPECT_EQ(textOf(confirm, "//HpNode/pq_HpCountText"), "1000");

    int32_t canceled = 0;
    confirm->setCanceledFunc([&] { ++canceled; });
    tap(confirm->find<Widget>("//pq_CancelButton/Button"));
    EXPECT_EQ(canceled, 1);
}

TEST_F(DiscPowerUpTest, TheResultColoursWhatRoseAgainstTheCopyBefore)
{
    auto* result = show(DialogCharaDiskPowerUpResult::create());
    result->setTouchManager(&lock);
    result->initSetup();
    // A copy, so lowering its power bonus leaves the account alone. Power then rises from 0 to 10
    // and is coloured, while HP is equal on both sides and stays white.
    UnitData before = *mina();
    before.power_bonus = 0;
    result->openDialog(MINA, &before);
    ASSERT_TRUE(stepUntil([&] { return result->isVisible(); }));
    const Text* power = result->find<Text>("//status/PowerNode/PowerParameter/PowerText_PM");
    const Text* hp = result->find<Text>("//status/HpNode/HpParameter/HpText_PM");
    EXPECT_EQ(power->getTextColor(), Rgba(0, 180, 237, 255));
    EXPECT_EQ(hp->getTextColor(), Rgba(colors::white));
}

}  // namespace
