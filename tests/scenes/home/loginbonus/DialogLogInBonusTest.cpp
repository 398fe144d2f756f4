/*
 * Checks the login bonus dialog, its sheet of day icons and the choice of pictures for gifts. The
 * fixture writes a campaign of a chosen length into the sample master data and opens the dialog on
 * a given day. The dialog then stamps today, turns the card if more days follow, and waits in
 * Finished; one tap shows the rewards and a second closes them, runs the callback and removes the
 * dialog. Tests move through this with simulated time, taps or the back key, and the lookups at
 * the end need no dialog.
 */
#include "screens/home/loginbonus/DialogLogInBonus.h"
#include "data/master/ConstData.h"
#include "data/master/records/LoginBonusRecords.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Text.h"
#include "parts/rewards/DialogReceiveRewards.h"
#include "screens/home/loginbonus/LogInBonusIcon.h"
#include "screens/home/loginbonus/LogInBonusSheet.h"
#include "support/GameTest.h"
#include "support/MasterData.h"
#include "ui/icons/chara/CharaIconNode.h"
#include "ui/icons/objects/AccessoryIconNode.h"
#include "ui/icons/objects/CharaPieceIconNode.h"

#include <fmt/format.h>

using namespace engine;

namespace {

// The helpers read the dialog opened last, and campaignOf has to run before open, because setup
// takes its days from the master data.
class LoginBonusCard : public support::GameTest {
protected:
    /// The sample campaign, cut or stretched to `days` days; its rewards repeat every ten days.
    void campaignOf(int32_t days)
    {
        // Ids and days run from 1, and the reward group is (day - 1) % 10 + 1: day 10 has group 10
        // and day 11 starts again with group 1.
        std::vector<std::string> rows;
        for (int32_t day = 1; day <= days; ++day)
            rows.push_back(fmt::format(R"("id": {0}, "login_bonus_group": 1, "day": {0}, "reward_group": {1})", day,
                                       (day - 1) % 10 + 1));
        master.patch("m_login_bonus_group", rows).load();
    }

    DialogLogInBonus* open(int32_t day)
    {
        dialog = DialogLogInBonus::create();
        show(dialog);
        // Counting the calls, rather than setting a flag, shows whether the callback ran exactly
        // once.
        dialog->setRewardReceiveDialogCallback([this] { ++rewarded; });
        dialog->setup(master->getLoginBonusFromId(1), day);
        return dialog;
    }

    // Icons are indexed from 0 here, while the slot nodes in shownSlots are named from 01.
    int32_t stampedCount() const
    {
        int32_t stamped = 0;
        for (size_t n = 0; n < LogInBonusSheet::DAYS_PER_SHEET; ++n)
            stamped += dialog->getSheet()->getIcon(n)->isStamped() ? 1 : 0;
        return stamped;
    }

    int32_t shownSlots() const
    {
        int32_t shown = 0;
        for (int32_t day = 1; day <= LogInBonusSheet::DAYS_PER_SHEET; ++day)
            shown += dialog->find(fmt::format("//itemsheet/pq_icon{:02}", day))->isVisible() ? 1 : 0;
        return shown;
    }

    // A path without a text gives an empty string, so a wrong path shows up as a failed comparison
    // and not as a null access.
    std::string textOf(const std::string& path) const
    {
        const auto* text = dialog->find<Text>(path);
        return text ? text->getString() : "";
    }

    support::MasterData master;
    DialogLogInBonus* dialog = nullptr;
    int32_t rewarded = 0;
};

TEST_F(LoginBonusCard, TheCardHoldsTheTenDaysAroundTodayAndLeadsUpToItsLastReward)
{
    // A card starts on day (today - 1) / 10 * 10 + 1. For day 12 of 15 that is 11, so today has
    // index 12 - 11 = 1, the last reward on day 15 has index 4, and 5 slots show. The stamps equal
    // today's index, because no time has passed and today is still unstamped. A shift is needed
    // only when today fills the card and more days follow: day 10 of 30, but not day 10 of 10.
    const struct {
        int32_t days, today;
        int32_t start, todayIndex, featuredIndex, shown, stamped;
        bool shift;
        std::string featuredTitle;
    } cases[] = {
        {30, 7, 1, 6, 9, 10, 6, false, "Grand prize on day 10"},
        {30, 10, 1, 9, 9, 10, 9, true, "Grand prize on day 10"},
        {10, 10, 1, 9, 9, 10, 9, false, "Grand prize on day 10"},
        {15, 12, 11, 1, 4, 5, 1, false, "Grand prize on day 15"},
        {30, 21, 21, 0, 9, 10, 0, false, "Grand prize on day 30"},
    };
    for (const auto& c : cases) {
        campaignOf(c.days);
        open(c.today);
        const LogInBonusSheet& sheet = *dialog->getSheet();
        const std::string label = fmt::format("day {} of {}", c.today, c.days);
        EXPECT_EQ(sheet.getStartDay(), c.start) << label;
        EXPECT_EQ(sheet.getTodayIndex(), c.todayIndex) << label;
        EXPECT_EQ(sheet.getFeaturedIndex(), c.featuredIndex) << label;
        EXPECT_EQ(sheet.isNeedSheetShift(), c.shift) << label;
        EXPECT_EQ(shownSlots(), c.shown) << label;
        EXPECT_EQ(stampedCount(), c.stamped) << label;
        EXPECT_EQ(textOf("//madama/pq_text"), c.featuredTitle) << label;
        // Taken off the screen before the next case opens its own dialog.
        dialog->removeFromParent();
    }
}

// The checks fall at 0.4, 2.4 and 6.4 seconds after opening: waiting, then stamped but still on
// the first card, then finished on the second.
TEST_F(LoginBonusCard, TheLastDayOfACardStampsPausesTurnsToTheNextTenAndWaitsForATap)
{
    campaignOf(30);
    open(10);
    stepSeconds(0.4f);
    EXPECT_EQ(dialog->getState(), DialogLogInBonus::State::Wait);
    stepSeconds(2);
    EXPECT_TRUE(dialog->getSheet()->getIcon(9)->isStamped());
    EXPECT_EQ(dialog->getSheet()->getStartDay(), 1) << "the card waits a second before it turns";
    stepSeconds(4);
    EXPECT_EQ(dialog->getState(), DialogLogInBonus::State::Finished);
    EXPECT_EQ(dialog->getSheet()->getStartDay(), 11);
    // The new card holds days 11 to 20, all still to come, so it carries no stamp.
    EXPECT_EQ(stampedCount(), 0);
    EXPECT_EQ(textOf("//madama/pq_text2"), "Halfway up the lantern road. Keep dancing!");

    // Today's gifts: those of the tenth day's reward group.
    ASSERT_EQ(dialog->getRewards().size(), 1u);
    EXPECT_EQ(dialog->getRewards()[0].objectType, 3);
    EXPECT_EQ(dialog->getRewards()[0].num, 50);

    // They show in the plain rewards dialog with the login bonus's own texts; closing it ends the bonus.
    const Ref<DialogLogInBonus> held = dialog;
    dialog->onTap();
    stepSeconds(1);
    EXPECT_EQ(dialog->getState(), DialogLogInBonus::State::Rewards);
    auto* rewards = dialog->getRewardDialog();
    ASSERT_NE(rewards, nullptr);
    EXPECT_EQ(rewards->getArg().mode, ReceiveRewardsDialogBase::MODE_PLAIN);
    ASSERT_EQ(rewards->getArg().rewards.size(), 1u);
    EXPECT_EQ(rewards->getArg().rewards[0].num, 50);
    EXPECT_EQ(textOf("//TitleText"), "Login bonus");
    EXPECT_EQ(textOf("//Text_1"), "Today's gifts are in your present box.");
    EXPECT_EQ(textOf("//Text_2"), "Come back tomorrow for more!");
    // Showing the gifts is not enough for the callback; it runs once they are closed.
    EXPECT_EQ(rewarded, 0);
    dialog->onTap();
    stepSeconds(1);
    EXPECT_EQ(rewarded, 1);
    EXPECT_EQ(dialog->getParent(), nullptr);
}

// The end state must match that of the full animation. Day 10 of 10 has nowhere to turn and keeps
// 10 stamps, day 10 of 30 ends on the empty card from day 11, and day 4 stays on its card with 4
// stamps.
TEST_F(LoginBonusCard, ATapDuringTheAnimationsJumpsToTheirEndAndTheNextOneHandsOutTheRewards)
{
    const struct {
        int32_t days, today, start;
        int32_t stamped;
    } cases[] = {{10, 10, 1, 10}, {30, 10, 11, 0}, {30, 4, 1, 4}};
    for (const auto& c : cases) {
        campaignOf(c.days);
        // The counter belongs to the fixture and would otherwise carry over from the case before.
        rewarded = 0;
        open(c.today);
        const Ref<DialogLogInBonus> held = dialog;
        // Long enough to be past the opening but before the stamp and the turn are done, so the
        // tap lands in the middle of the animations.
        stepSeconds(0.6f);
        dialog->onTap();
        stepFrames(1);
        EXPECT_EQ(dialog->getState(), DialogLogInBonus::State::Finished) << c.today;
        EXPECT_EQ(dialog->getSheet()->getStartDay(), c.start) << c.today;
        EXPECT_EQ(stampedCount(), c.stamped) << c.today;
        EXPECT_EQ(rewarded, 0);
        // The back key does the same as a tap here: the first press shows the rewards, the second
        // closes them.
        pressBack();
        stepSeconds(1);
        EXPECT_EQ(dialog->getState(), DialogLogInBonus::State::Rewards) << c.today;
        EXPECT_EQ(rewarded, 0);
        pressBack();
        stepSeconds(1);
        EXPECT_EQ(rewarded, 1) << c.today;
        EXPECT_EQ(dialog->getParent(), nullptr);
    }
}

// A null record is accepted by setup and makes the dialog remove itself within two frames, without
// any tap.
TEST_F(LoginBonusCard, WithoutARecordTheDialogGoesAtOnce)
{
    dialog = DialogLogInBonus::create();
    show(dialog);
    const Ref<DialogLogInBonus> held = dialog;
    dialog->setup(nullptr, 3);
    stepFrames(2);
    EXPECT_EQ(dialog->getParent(), nullptr);
}

TEST(LoginBonusDays, ADayIsFoundWhereverItStandsInTheList)
{
    // Sized in advance, because the list below holds pointers to these elements and growing the
    // vector would invalidate them.
    std::vector<LoginBonusGroup> days(5);
    for (int32_t n = 0; n < 5; ++n)
        days[static_cast<size_t>(n)].day = (n + 2) % 5 + 1;  // 3, 4, 5, 1, 2
    std::vector<const LoginBonusGroup*> list;
    for (const LoginBonusGroup& day : days)
        list.push_back(&day);
    for (int32_t day = 1; day <= 5; ++day)
        EXPECT_EQ(LogInBonusSheet::findTargetDataByDay(list, day)->day, day);
    // Days outside the list, and an empty list, give null, so a caller has to check the result.
    EXPECT_EQ(LogInBonusSheet::findTargetDataByDay(list, 6), nullptr);
    EXPECT_EQ(LogInBonusSheet::findTargetDataByDay(list, 0), nullptr);
    EXPECT_EQ(LogInBonusSheet::findTargetDataByDay({}, 1), nullptr);
}

// Searches depth first through all descendants, without testing the node itself. The dynamic_cast
// also accepts classes derived from T.
template <class T>
bool holds(const Node* node)
{
    for (const Node* child : node->getChildren()) {
        if (dynamic_cast<const T*>(child) || holds<T>(child))
            return true;
    }
    return false;
}

TEST_F(LoginBonusCard, UnitsPiecesAndAccessoriesShowTheirIconsAndTheRestAPicture)
{
    // With four days, day n takes reward group n, so the four rewards patched in below land in
    // slots 1 to 4 in that order.
    campaignOf(4);
    master
        .patch("m_login_bonus_reward", {R"("id": 1, "reward_group": 1, "type": 1, "value": 1, "num": 1)",
                                        R"("id": 2, "reward_group": 2, "type": 2, "value": 1, "num": 1)",
                                        R"("id": 3, "reward_group": 3, "type": 8, "value": 1, "num": 5)",
                                        R"("id": 4, "reward_group": 4, "type": 4, "value": 0, "num": 300)"})
        .load();
    open(1);
    const auto slot = [this](int32_t day) { return dialog->find(fmt::format("//itemsheet/pq_icon{:02}", day)); };
    EXPECT_TRUE(holds<CharaIconNode>(slot(1)));
    EXPECT_TRUE(holds<AccessoryIconNode>(slot(2)));
    EXPECT_TRUE(holds<CharaPieceIconNode>(slot(3)));
    // Where an icon node stands in the slot, the plain picture has to be hidden, or both would
    // show at once.
    for (int32_t day = 1; day <= 3; ++day)
        EXPECT_FALSE(slot(day)->find("pq_icon/CharabaseNode/item")->isVisible()) << day;
    EXPECT_TRUE(slot(4)->find("pq_icon/CharabaseNode/item")->isVisible());
    EXPECT_EQ(slot(4)->find<Sprite>("pq_icon/CharabaseNode/item")->getPictureName(), "item/icon/00027.png");
    EXPECT_EQ(textOf("//itemsheet/pq_icon03/pq_icon/OptionNode/ParaNum"), "*5");
}

TEST_F(LoginBonusCard, EachKindOfGiftHasItsPicture)
{
    // Type 1 builds the path from the id, padded to four digits: 12 becomes 0012. Type 7 has a
    // picture per id, and types 3, 4 and 6 are tried with id 0. An unknown item and a type without
    // a picture give an empty path.
    const struct {
        int32_t type, id;
        std::string path;
    } cases[] = {
        {1, 12, "chara/icon/chara_icon_0012.png"},
        {3, 0, "item/icon/00026.png"},
        {4, 0, "item/icon/00027.png"},
        {6, 0, "item/icon/00028.png"},
        {7, 1, "item/icon/00025.png"},
        {7, 3, "item/icon/00023.png"},
        {5, 999999, ""},
        {10, 1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LogInBonusIcon::getIconPath(c.type, c.id), c.path) << c.type << " " << c.id;
}

}  // namespace
