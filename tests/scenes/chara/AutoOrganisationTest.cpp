/*
 * Checks how the auto-organisation dialog picks a team of four from the owned dancers, and how its
 * window opens, decides and closes. The fixture shows and sets up one dialog per test; own then
 * hands a new list of dancers to the AccountData singleton, so the dialog has to read them later
 * than its setup. The team follows from two settings kept in the dialog, a bit mask of attributes
 * and a condition to order by. The last two tests drive the window with frames, taps and the back
 * key and count the callbacks that run.
 */
#include "data/account/AccountData.h"
#include "data/account/records/UnitData.h"
#include "data/master/ConstData.h"
#include "data/master/records/UnitRecords.h"
#include "screens/organization/DialogOrganizationRequest.h"
#include "support/GameTest.h"

using namespace engine;

namespace {

using Request = DialogOrganizationRequest;
using Team = std::array<int32_t, 4>;

class AutoOrganisation : public support::GameTest {
protected:
    AutoOrganisation()
    {
        dialog = show(Request::create());
        dialog->setup();
    }

    /// Owns the given dancers with the given luck; the rest of their values rise with their id.
    static void own(const std::vector<std::pair<int32_t, int32_t>>& units)
    {
        std::vector<UnitData> owned;
        for (const auto& [id, luck] : units) {
            UnitData unit;
            unit.m_unit_id = id;
            unit.unit_level = id;
            unit.luck = luck;
            // Dancer 5 gets 500 and dancer 9 gets 900, a step of 400 between neighbours of one
            // attribute. Luck stays at or below 100 in these tests, so it cannot overturn the hp
            // order in a sum of the two.
            unit.hp = 100 * id;
            owned.push_back(unit);
        }
        AccountData::getInstance()->setUnitData(std::move(owned));
    }

    // The master record is used without a null check, so an id must exist in the sample; the tests
    // stay within 1 to 24.
    static bool leads(int32_t id) { return ConstData::getInstance()->getUnitBase(id)->getIsRoleTypeLeader(); }
    static int32_t attribute(int32_t id) { return ConstData::getInstance()->getUnitBase(id)->attribute; }

    Request* dialog = nullptr;
};

TEST_F(AutoOrganisation, TheLuckiestLeaderOfTheChosenAttributesLeadsAndTheLuckiestOthersFollow)
{
    // Water dancers of the sample are 1, 5, 9, 13, 17 and 21; the others must never be picked.
    std::vector<std::pair<int32_t, int32_t>> units;
    // 37 and 101 share no factor, so all 24 lucks differ and the expected order has no ties. The
    // water dancers 1, 5, 9, 13, 17 and 21 get 37, 84, 30, 77, 23 and 70.
    for (int32_t id = 1; id <= 24; ++id)
        units.emplace_back(id, (id * 37) % 101);
    own(units);
    dialog->updateNallowBitFlagAttribute(2, false, false);
    dialog->updateNallowBitFlagAttribute(4, false, false);
    dialog->updateNallowBitFlagAttribute(8, false, false);
    dialog->updateCondition(Request::REQUEST_LUCK, false);
    ASSERT_EQ(dialog->getNallowBitFlagAttribute(), 1u);

    // Here water takes only the dancers who do not lead; the two lists are joined again further
    // down.
    std::vector<int32_t> water, waterLeaders;
    for (int32_t id = 1; id <= 24; ++id) {
        if (attribute(id) == 1)
            (leads(id) ? waterLeaders : water).push_back(id);
    }
    ASSERT_FALSE(waterLeaders.empty());
    const auto luck = [](int32_t id) { return (id * 37) % 101; };
    const auto luckiest = [&](std::vector<int32_t> ids) {
        std::ranges::sort(ids, [&](int32_t a, int32_t b) { return luck(a) > luck(b); });
        return ids;
    };
    const int32_t leader = luckiest(waterLeaders).front();
    std::vector<int32_t> rest;
    // Leaders who missed the first place compete for the other places like anyone else, so both
    // lists are joined before ordering and only the chosen leader is left out. Six water dancers
    // leave five here, enough for the three read below.
    for (int32_t id : luckiest([&] {
             std::vector<int32_t> all = water;
             all.insert(all.end(), waterLeaders.begin(), waterLeaders.end());
             return all;
         }())) {
        if (id != leader)
            rest.push_back(id);
    }
    EXPECT_EQ(dialog->getRequestOrganization(), (Team{leader, rest[0], rest[1], rest[2]}));

    // "HP" orders as the total does.
    dialog->updateCondition(Request::REQUEST_HP, false);
    const Team byHp = dialog->getRequestOrganization();
    dialog->updateCondition(Request::REQUEST_TOTAL_POWER, false);
    EXPECT_EQ(byHp, dialog->getRequestOrganization());
}

TEST_F(AutoOrganisation, WithoutALeaderTheBestComesFirstAndEmptyPlacesStayEmpty)
{
    std::vector<std::pair<int32_t, int32_t>> units;
    for (int32_t id = 1; id <= 24; ++id) {
        if (attribute(id) == 3 && !leads(id))
            units.emplace_back(id, id);
    }
    // With fewer than two, resize would pad the list with pairs of zeros. The ids rise, so the two
    // lowest stay and units[1] has the greater luck.
    ASSERT_GE(units.size(), 2u);
    units.resize(2);
    own(units);
    dialog->updateCondition(Request::REQUEST_LUCK, false);
    EXPECT_EQ(dialog->getRequestOrganization(), (Team{units[1].first, units[0].first, 0, 0}));

    // Nobody of the chosen attribute: nothing at all.
    dialog->updateNallowBitFlagAttribute(1, true, false);
    // Bit 1 is on before the others go, because the last one left cannot be switched off. The mask
    // ends at 1, while both owned dancers have attribute 3.
    for (const uint32_t bit : {2u, 4u, 8u})
        dialog->updateNallowBitFlagAttribute(bit, false, false);
    EXPECT_EQ(dialog->getRequestOrganization(), (Team{0, 0, 0, 0}));

    // The last chosen attribute stays chosen; reset brings every attribute and the total back.
    dialog->updateNallowBitFlagAttribute(1, false, true);
    EXPECT_EQ(dialog->getNallowBitFlagAttribute(), 1u);
    dialog->resetRequestSettingParam();
    EXPECT_EQ(dialog->getNallowBitFlagAttribute(), 15u);
    EXPECT_EQ(dialog->getRequestCondition(), Request::REQUEST_TOTAL_POWER);
}

TEST_F(AutoOrganisation, DecidingProposesAndTheBackKeyClosesWithoutAProposal)
{
    int32_t decided = 0;
    int32_t proposed = 0;
    // Deciding does not propose by itself: the handler sets the closed function, and closing runs
    // it. The inner lambda refers to the test's own counter, so it stays valid after the handler
    // has returned.
    dialog->setDecidedFunc([&] {
        ++decided;
        dialog->setClosedFunc([&] { ++proposed; });
        dialog->closeDialog(false);
    });
    // Set before opening too, so that the back key has a function it must pass over; with none
    // set, the zero below would prove nothing.
    dialog->setClosedFunc([&] { ++proposed; });
    dialog->openDialog();
    stepSeconds(1);
    pressBack();
    stepFrames(2);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(proposed, 0);

    dialog->openDialog();
    stepSeconds(1);
    tap(dialog->find("//DecideButton/BgButton"));
    stepFrames(2);
    EXPECT_EQ(decided, 1);
    EXPECT_EQ(proposed, 1);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(AutoOrganisation, TheBackKeyWhileTheWindowUnrollsClosesItWithoutAProposal)
{
    int32_t opened = 0;
    int32_t decided = 0;
    int32_t proposed = 0;
    dialog->setOpenedCallback([&] { ++opened; });
    dialog->setClosedFunc([&] { ++proposed; });
    dialog->openDialog();
    stepFrames(2);
    // The window must still be opening here, or the back key would only repeat the case of the
    // test above.
    ASSERT_EQ(dialog->getStatus(), DialogBase::STATUS_OPENING);
    pressBack();
    // The opening takes less than a second, as the second half shows, so a callback left over from
    // the broken-off opening would have been counted by now.
    stepSeconds(1);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(proposed, 0);
    EXPECT_EQ(dialog->getStatus(), DialogBase::STATUS_CLOSED);

    // The next opening runs to its end and its buttons answer.
    dialog->setDecidedFunc([&] { ++decided; });
    dialog->openDialog();
    stepSeconds(1);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(dialog->getStatus(), DialogBase::STATUS_OPENED);
    tap(dialog->find("//DecideButton/BgButton"));
    stepFrames(2);
    EXPECT_EQ(decided, 1);
}

}  // namespace
