/*
 * Runs the room's result pages and dialogs one at a time, without the result scene around them. A
 * page gets a cleared sample battle and an end-of-stage answer through setup(), reports its end
 * through a callback, and moves on as the test steps time, so the callback is set before the page
 * is shown. The dialogs are opened directly and checked for their texts, ticks and callbacks. The
 * last tests call the static functions that pick and remember the players to invite, whose memory
 * is shared by the whole run.
 */
#include "battle/engine/controller/StageController.h"
#include "data/account/AccountData.h"
#include "engine/widgets/CheckBox.h"
#include "engine/widgets/Text.h"
#include "parts/friend/DialogFriendInvite.h"
#include "parts/result/ResultSettingData.h"
#include "parts/standby/DialogMultiRensenWait.h"
#include "screens/result/ResultLayer_Contribution.h"
#include "screens/result/ResultLayer_FirstMeeting.h"
#include "screens/result/ResultLayer_FriendInvite.h"
#include "screens/result/ResultLayer_TreasureGet.h"
#include "screens/result/ResultLayer_TreasureLuck.h"
#include "support/BattleDriver.h"
#include "support/GameTest.h"
#include "ui/Ui.h"
#include "ui/dialogs/DialogResult.h"

#include <fmt/format.h>

#include <utility>

using namespace engine;

namespace {

// The fixture gives the account this auid, so a drop whose reference_id equals it belongs to the
// player.
constexpr int32_t OWN = 100000123;
constexpr int32_t STRANGER = 100000999;

// The doubled braces are fmt's escape for literal ones. An owner of 0 stands for a box that names
// nobody.
std::string dropJson(int32_t owner, int32_t rare)
{
    return fmt::format(R"({{"reference_id":{},"drop_type":5,"param00":1,"param01":1,"is_rare":{}}})", owner, rare);
}

class RoomResultPages : public support::GameTest {
protected:
    RoomResultPages()
    {
        support::giveSampleTeam(*AccountData::getInstance());
        AccountData::getInstance()->getUserData().auid = OWN;
    }

    // Each call starts a new battle, so two pages in one test share no controller state. The
    // result is Cleared before a page sees the setting.
    Ref<ResultSettingData> finished(const std::string& answer)
    {
        Ref<ResultSettingData> setting = ResultSettingData::create();
        setting->mController = support::startSampleBattle(101);
        setting->mController->progress.result = eStageResult::Cleared;
        setting->endStageResponse = answer;
        return setting;
    }

    FriendData candidate(int32_t auid, int32_t minutes)
    {
        return {.friend_name = fmt::format("P{}", auid), .friend_play_minutes = minutes, .auid = auid};
    }
};

}  // namespace

// Counts are pairs of plain and rare boxes. The player's plain ones are their own, the unnamed one
// and the speed box, 3 in all; the noise box is the 1 rare. The room's total starts with just the
// rare MVP box, {0, 1}.
TEST_F(RoomResultPages, BoxesAreCountedForTheirOwnersAndTheMvpsForTheRoom)
{
    // The player's own, named or not; a stranger's is nobody's here; the MVP's and the luck's are the room's.
    const std::string answer = fmt::format(
        R"({{"drop_list":[{},{},{}],"noise_drop_list":[{}],"speed_drop_list":[{}],"luck_drop_list":[{},{}],)"
        R"("mvp_drop_list":[{}]}})",
        dropJson(OWN, 0), dropJson(0, 0), dropJson(STRANGER, 0), dropJson(OWN, 1), dropJson(OWN, 0), dropJson(OWN, 0),
        dropJson(OWN, 1), dropJson(OWN, 1));
    Ref<ResultLayer_TreasureGet> get = make<ResultLayer_TreasureGet>();
    // The temporary setting lives only to the end of this statement, unless the page takes its own
    // hold on it.
    get->setup(finished(answer).get());
    EXPECT_EQ(get->getPlayerCount(0).count, (std::array<int32_t, 2>{3, 1}));
    EXPECT_EQ(get->getTotalCount().count, (std::array<int32_t, 2>{0, 1}));
    // At 1 the labels stand at their final values: the player's boxes have moved to the total, 0 +
    // 3 = 3 plain and 1 + 1 = 2 rare, and the player's own label has run down to 0.
    get->updateUI_GetCount(1);
    get->updateUI_TreasureCount(1);
    EXPECT_EQ(get->getTotalCount().label[0].as<Text>()->getString(), "3");
    EXPECT_EQ(get->getTotalCount().label[1].as<Text>()->getString(), "2");
    EXPECT_EQ(get->getPlayerCount(0).label[0].as<Text>()->getString(), "0");

    Ref<ResultLayer_TreasureLuck> luck = make<ResultLayer_TreasureLuck>();
    luck->setup(finished(answer).get());
    // This count is not split by owner. The three boxes of drop_list, the stranger's included, and
    // the speed box make 4 plain; the noise and MVP boxes make 2 rare. The luck boxes are kept
    // apart until the count adds them: 4 + 1 = 5 and 2 + 1 = 3.
    EXPECT_EQ(luck->getGotCount().count, (std::array<int32_t, 2>{4, 2}));
    EXPECT_EQ(luck->getLuckCount().count, (std::array<int32_t, 2>{1, 1}));
    EXPECT_GT(luck->getPlayer(0).totalLuck, 0);
    luck->updateUI_GetCount(1);
    luck->updateUI_TreasureCount(1);
    EXPECT_EQ(luck->getGotCount().label[0].as<Text>()->getString(), "5");
    EXPECT_EQ(luck->getGotCount().label[1].as<Text>()->getString(), "3");
    EXPECT_EQ(luck->getLuckCount().label[1].as<Text>()->getString(), "0");
}

// The noise list holds a string where a box object belongs, and reading stops there. Both boxes of
// drop_list are already counted, {1, 1}, while the plain speed box after it is not, or the first
// number would be 2.
TEST_F(RoomResultPages, ABrokenAnswerKeepsWhatWasCountedAndTheCountPagesEndByThemselves)
{
    const std::string broken =
        fmt::format(R"({{"drop_list":[{},{}],"noise_drop_list":["box"],"speed_drop_list":[{}]}})", dropJson(OWN, 0),
                    dropJson(OWN, 1), dropJson(OWN, 0));
    Ref<ResultLayer_TreasureGet> get = make<ResultLayer_TreasureGet>();
    int32_t ends = 0;
    get->setup(finished(broken).get());
    get->setPageEndCallback([&ends] { ++ends; });
    EXPECT_EQ(get->getPlayerCount(0).count, (std::array<int32_t, 2>{1, 1}));
    show(get.get());
    stepSeconds(3.0f);
    pressBack();
    EXPECT_EQ(ends, 0) << "the back key does nothing";
    // The page ends by its own clock, between 3 and 4.5 seconds after it is shown.
    stepSeconds(1.5f);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(get->getTotalCount().label[1].as<Text>()->getString(), "1");
}

TEST_F(RoomResultPages, TheContributionPageRanksThePlayersAndEndsAfterItsCount)
{
    Ref<ResultSettingData> setting = finished("{}");
    // Nine digits, one more than the page shows: the label stops at 99,999,999.
    setting->mController->getUserDataSet(TeamIndex::Player)->contributionBase = 123'456'789;
    Ref<ResultLayer_Contribution> page = make<ResultLayer_Contribution>();
    int32_t ends = 0;
    page->setup(setting.get());
    page->setPageEndCallback([&ends] { ++ends; });
    ASSERT_EQ(page->getPlayers().size(), 1u);
    EXPECT_EQ(page->getPlayers().front().rank, 1);
    show(page.get());
    stepSeconds(2.0f);
    EXPECT_FALSE(page->getPlayers().front().counted);
    // The count is still running at 2.0 s and done by 3.6 s. The end of the count and the end of
    // the page are separate steps, so the callback has not fired yet.
    stepSeconds(1.6f);
    EXPECT_TRUE(page->getPlayers().front().counted);
    EXPECT_EQ(page->getPlayers().front().numberNode.as<Text>()->getString(), "99,999,999");
    EXPECT_EQ(ends, 0);
    stepSeconds(1.5f);
    EXPECT_EQ(ends, 1) << "1.5 s after the count without an MVP's box";
}

TEST_F(RoomResultPages, TheFirstMeetingsFillTheirMessageOnlyWhenThereAreAny)
{
    MultiResultFirstTimeData data;
    const std::string met = R"({"first_time_data":{"first_time_num":2,"first_time_total_num":15,"disk_num":100}})";
    ASSERT_TRUE(ResultLayer_FirstMeeting::parseFirstTimeData(met, data));
    // The three values go into the message in the order new meetings, total, disks.
    EXPECT_EQ(ResultLayer_FirstMeeting::messageOf(data), formatText(messageText(160058), 2, 15, 100));
    EXPECT_TRUE(ResultLayer_FirstMeeting::checkExistData(met));
    // A total of 3 is not enough: with no new meeting in this battle there is nothing to show.
    EXPECT_FALSE(ResultLayer_FirstMeeting::checkExistData(R"({"first_time_data":{"first_time_num":0,)"
                                                          R"("first_time_total_num":3,"disk_num":0}})"));
    EXPECT_FALSE(ResultLayer_FirstMeeting::checkExistData(""));
    // JSON that breaks off counts as no data, so the caller gets false and not an exception.
    EXPECT_FALSE(ResultLayer_FirstMeeting::checkExistData("{\"first_time_data\":"));

    Ref<ResultLayer_FirstMeeting> page = make<ResultLayer_FirstMeeting>();
    int32_t ends = 0;
    page->setup(finished(met).get());
    page->setPageEndCallback([&ends] { ++ends; });
    show(page.get());
    stepSeconds(1);
    ASSERT_TRUE(page->getDialog());
    // This page waits for the player: the callback fires after the dialog's button is tapped.
    tap(ui::Element(page->getDialog()).find<Node>("//Button"));
    stepSeconds(1);
    EXPECT_EQ(ends, 1);
}

TEST_F(RoomResultPages, TheInviteDialogShowsARowForEachOfThreeAndTicksThemOneByOne)
{
    Ref<DialogFriendInvite> dialog = DialogFriendInvite::create();
    dialog->setup();
    show(dialog.get());
    dialog->openDialog(std::vector<FriendData>());
    EXPECT_FALSE(dialog->isVisible()) << "nobody to offer";

    // Four candidates for three rows. 90 minutes show as 1 whole hour (90 / 60, rounded down) and
    // 2880 as 2 days (2880 / 1440), each with its own unit text.
    dialog->openDialog({candidate(1, 90), candidate(2, 2880), candidate(3, 0), candidate(4, 0)});
    stepSeconds(1);
    const ui::Element body(dialog.get());
    EXPECT_TRUE(body["//pq_FriendLabel03"]->isVisible());
    EXPECT_EQ(body["//pq_FriendLabel01"]["LabelNode/PlayDataNode/pq_Num"].as<Text>()->getString(), "1");
    EXPECT_EQ(body["//pq_FriendLabel01"]["LabelNode/PlayDataNode/pq_text"].as<Text>()->getString(), messageText(90024));
    EXPECT_EQ(body["//pq_FriendLabel02"]["LabelNode/PlayDataNode/pq_Num"].as<Text>()->getString(), "2");
    EXPECT_EQ(body["//pq_FriendLabel02"]["LabelNode/PlayDataNode/pq_text"].as<Text>()->getString(), messageText(90025));
    // The rows are named from 01, but isSelectUser counts from 0, so row 02 is user 1.
    auto* second = body["//pq_FriendLabel02"].find<CheckBox>("pq_RequestButton/pq_Check");
    ASSERT_TRUE(second);
    tap(second);
    EXPECT_TRUE(dialog->isSelectUser(1));
    tap(second);
    EXPECT_FALSE(dialog->isSelectUser(1));
    tap(body["//pq_FriendLabel03"].find<CheckBox>("pq_RequestButton/pq_Check"));
    EXPECT_TRUE(dialog->isSelectUser(2));
    EXPECT_FALSE(dialog->isSelectUser(3)) << "a fourth has no row";

    int32_t decided = 0;
    dialog->setDecidedFunc([&decided] { ++decided; });
    tap(body["//root/Button/bg"].get());
    EXPECT_EQ(decided, 1);
    EXPECT_TRUE(dialog->isVisible()) << "its owner closes it";

    // Opening again while still visible lays the rows out anew: one candidate leaves row 02
    // hidden, and the new one starts without a tick.
    dialog->openDialog({candidate(5, 0)});
    stepSeconds(1);
    EXPECT_TRUE(body["//pq_FriendLabel01"]->isVisible());
    EXPECT_FALSE(body["//pq_FriendLabel02"]->isVisible());
    EXPECT_FALSE(dialog->isSelectUser(0));
}

TEST_F(RoomResultPages, TheWaitShowsTheHostsOrAGuestsWordsAndItsButtonLeavesItOpen)
{
    for (const bool isHost : {true, false}) {
        Ref<DialogMultiRensenWait> wait = DialogMultiRensenWait::create();
        wait->useOwnTouchManager();
        wait->setup(isHost);
        show(wait.get());
        int32_t oks = 0, backs = 0;
        wait->okFunction = [&oks] { ++oks; };
        wait->setCanceledFunc([&backs] { ++backs; });
        wait->openDialog();
        stepSeconds(1);
        EXPECT_EQ(wait->getContent()["root/text"].as<Text>()->getString(), messageText(isHost ? 20015 : 20016));
        // Two taps give two calls, since the button neither closes the dialog nor locks itself.
        tap(wait->getContent()["root/Button/bg"].get());
        tap(wait->getContent()["root/Button/bg"].get());
        EXPECT_EQ(oks, 2);
        EXPECT_TRUE(wait->isVisible());
        // Back calls the cancel function at once, but the dialog takes a moment to hide.
        pressBack();
        EXPECT_EQ(backs, 1);
        stepSeconds(1);
        EXPECT_FALSE(wait->isVisible());
        pressBack();
        EXPECT_EQ(backs, 1) << "a hidden dialog hears nothing";
        // The callbacks hold references to this pass's counters, so the dialog must leave the
        // scene before they go out of scope.
        wait->removeFromParent();
    }
}

TEST_F(RoomResultPages, NobodyIsOfferedTwiceInARun)
{
    // The memory is static and outlives a test. It is emptied here so that the counts start from
    // nothing, and again at the end so that later tests do not meet these ids.
    ResultLayer_FriendInvite::inviteMemory().clear();
    const std::vector<FriendData> offered{candidate(7, 0), candidate(8, 0)};
    ResultLayer_FriendInvite::saveInviteUser(offered);
    ResultLayer_FriendInvite::saveInviteUser({candidate(7, 0)});
    // Saving adds to the number of times a player was offered: 7 is in both lists and has 2, 8 is
    // in one and has 1.
    EXPECT_EQ(ResultLayer_FriendInvite::inviteMemory().at(7), 2);
    EXPECT_EQ(ResultLayer_FriendInvite::inviteMemory().at(8), 1);
    EXPECT_TRUE(ResultLayer_FriendInvite::checkHitAUID(8, offered));
    EXPECT_FALSE(ResultLayer_FriendInvite::checkHitAUID(9, offered));
    // A stage alone with the player's own team meets nobody.
    const Ref<ResultSettingData> setting = finished("{}");
    EXPECT_TRUE(ResultLayer_FriendInvite::getFriendRequestUsers(setting->mController.get(), nullptr).empty());
    EXPECT_FALSE(ResultLayer_FriendInvite::checkCanRequestUser(setting->mController.get(), nullptr));
    ResultLayer_FriendInvite::inviteMemory().clear();
}

TEST_F(RoomResultPages, AloneTheHelperOfferedIsTheFirstWithAUnitBehindIt)
{
    const Ref<ResultSettingData> setting = finished("{}");
    StageController& controller = *setting->mController;
    StageUnitData* first = controller.getUnitData(TeamIndex::Player, 0);
    StageUnitData* second = controller.getUnitData(TeamIndex::Player, 1);
    ASSERT_TRUE(first && second && second->unitData);
    StageUnitData& empty = *first;
    StageUnitData& lent = *second;
    // Takes the unit away but keeps its pointer. The place still has a helper id, 44, so the
    // missing unit is the only reason to pass over it.
    UnitData* const emptys = std::exchange(empty.unitData, nullptr);
    empty.helper.auid = 44;
    lent.helper.auid = 55;
    lent.helper.userName = "Ren";
    const std::vector<FriendData> offered = ResultLayer_FriendInvite::getFriendRequestUsers(&controller, nullptr);
    // The unit goes back before the asserts, because a failing ASSERT returns at once and would
    // leave the place without it.
    empty.unitData = emptys;
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0].auid, 55) << "a place without a unit is no helper";
    EXPECT_EQ(offered[0].friend_name, "Ren");
}
