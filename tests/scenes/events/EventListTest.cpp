/*
 * Checks the event list's rules for closing times, stage order, counts and tickets, then the
 * dialog that asks for solo or multi play. The moment to look at is passed in as a local time, so
 * the outcome does not depend on the day the tests run. The dialog tests open the dialog, step the
 * game and compare the answers that its callback collected.
 */
#include "data/events/LiveEventData.h"
#include "engine/services/Clock.h"
#include "parts/events/DialogSelectSoloOrMulti.h"
#include "screens/events/EventListbox.h"
#include "support/GameTest.h"
#include "ui/touch/TouchManager.h"

#include <gmock/gmock.h>

using namespace engine;

namespace {

// A local time in January 2026: tm_year counts from 1900, and the month is left out, so it is 0.
// In that month the 10th is a Saturday, the 12th a Monday and the 14th a Wednesday.
int64_t local(int day, int hour, int minute = 0)
{
    return Clock::fromLocal({.tm_min = minute, .tm_hour = hour, .tm_mday = day, .tm_year = 126});
}

using EventListTest = support::GameTest;

TEST_F(EventListTest, AWeekdayScheduleCountsDownToTheLastMinuteOfItsRunOfOpenDays)
{
    // The seven flags passed below run from Sunday to Saturday, so Wednesday is the fourth. In the
    // last case that flag is false, and the result is 23:59 on the 13th, a time already past.
    const int64_t wednesday = local(14, 12);
    const int64_t end = local(31, 5);
    // Monday to Friday, seen on Wednesday: Friday 23:59.
    EXPECT_EQ(EventListbox::getEndOfSuccession(wednesday, end, false, true, true, true, true, true, false),
              local(16, 23, 59));
    // Every day: the schedule's own end.
    EXPECT_EQ(EventListbox::getEndOfSuccession(wednesday, end, true, true, true, true, true, true, true), end);
    // Open until Saturday, past the schedule's end: the count is not cut at the end.
    EXPECT_EQ(EventListbox::getEndOfSuccession(wednesday, local(15, 5), false, true, true, true, true, true, true),
              local(17, 23, 59));
    // Closed today: the minute before today began.
    EXPECT_EQ(EventListbox::getEndOfSuccession(wednesday, end, true, true, true, false, true, true, true),
              local(14, 0) - 60);
}

TEST_F(EventListTest, StagesGoByLevelHighestFirstAndEqualLevelsByIdAndCountsStopAt999)
{
    // The two stages of level 10 are given with the higher id first, so keeping the given order
    // would not pass.
    std::vector<EventListbox::StageItems::StageItemData> stages{
        {.stageId = 300, .level = 10}, {.stageId = 200, .level = 10}, {.stageId = 400, .level = 12}};
    EventListbox::sortStageItems(stages);
    EXPECT_THAT(stages, testing::ElementsAre(testing::Field(&EventListbox::StageItems::StageItemData::stageId, 400),
                                             testing::Field(&EventListbox::StageItems::StageItemData::stageId, 200),
                                             testing::Field(&EventListbox::StageItems::StageItemData::stageId, 300)));
    // Anything above 999 is written as plain 999, with no sign that it was cut.
    EXPECT_EQ(EventListbox::cappedCount(1000), "999");
    EXPECT_EQ(EventListbox::cappedCount(999), "999");
    EXPECT_EQ(EventListbox::cappedCount(45), "45");
}

TEST_F(EventListTest, ATicketCountIsFiledOnlyForAnAnswerThatCame)
{
    LiveEventData live;
    EventListbox::LatestInfo info;
    // Names the event that the request is for; capture then files the ticket count under that id.
    info.setSent(901);
    live.userData.live_ticket = 7;
    info.capture();
    EXPECT_EQ(info.getTicketCount(901), 7);

    // The request for the next event failed: the count of the one before is not filed under it.
    info.setSent(902);
    // Forgets the event just named, so the capture that follows has no id to file the 7 under.
    info.drop();
    info.capture();
    // An event with nothing filed reads as 0, and the counts filed earlier stay.
    EXPECT_EQ(info.getTicketCount(902), 0);
    EXPECT_EQ(info.getTicketCount(901), 7);
}

TEST_F(EventListTest, TheSampleListsItsSaturdayJamOnSaturdaysOnlyAndNoTower)
{
    // Reduces each entry to its kind and target id, which is all that these checks compare.
    const auto kinds = [](int64_t now) {
        std::vector<std::pair<int32_t, int32_t>> listed;
        for (const auto& entry : EventListbox::buildEntries(now))
            listed.emplace_back(entry.kind, entry.targetId);
        return listed;
    };
    const auto saturday = kinds(local(10, 12));
    // Other entries may be listed as well; only these five are required.
    EXPECT_THAT(saturday,
                testing::IsSupersetOf({std::pair{EventListKind_Advent, 903}, std::pair{EventListKind_Live, 901},
                                       std::pair{EventListKind_HiRate, 910}, std::pair{EventListKind_HiRate, 911},
                                       std::pair{EventListKind_Multi, 920}}));
    // The game has no tower floors, so the calendar offers no tower that a banner could not enter.
    EXPECT_THAT(saturday, testing::Not(testing::Contains(
                              testing::Field(&std::pair<int32_t, int32_t>::first, EventListKind_Tower))));
    // Two days later 910 is still open, while 911, open on Saturdays only, is gone.
    const auto monday = kinds(local(12, 12));
    EXPECT_THAT(monday, testing::Contains(std::pair{EventListKind_HiRate, 910}));
    EXPECT_THAT(monday, testing::Not(testing::Contains(std::pair{EventListKind_HiRate, 911})));
    // The co-op jam ended on Sunday night.
    EXPECT_THAT(monday, testing::Not(testing::Contains(std::pair{EventListKind_Multi, 920})));
}

TEST_F(EventListTest, TheSaturdayJamCountsDownToSaturdayNight)
{
    for (const auto& entry : EventListbox::buildEntries(local(10, 12))) {
        if (entry.kind == EventListKind_HiRate && entry.targetId == 911) {
            // Its run of open days is a single day, so the count ends at 23:59 on that same
            // Saturday. That the entry is listed at all is checked by the test above.
            EXPECT_EQ(entry.endOfSuccession, local(10, 23, 59));
        }
    }
}

// Collects each answer of the dialog in order, so a test sees both what was answered and how
// often.
class SoloOrMultiTest : public support::GameTest {
protected:
    DialogSelectSoloOrMulti* make()
    {
        auto* dialog = show(DialogSelectSoloOrMulti::create());
        dialog->setTouchManager(&lock);
        dialog->setup();
        // The result is read when the callback runs, because the same dialog can be opened again
        // and then answers anew.
        dialog->resultCallback = [this, dialog] { results.push_back(dialog->result); };
        return dialog;
    }

    TouchManager lock;
    std::vector<int32_t> results;
};

TEST_F(SoloOrMultiTest, AutoSoloAnswersSoloAtOnceWithoutBeingSeen)
{
    DialogSelectSoloOrMulti* dialog = make();
    stepFrames(2);
    // Set before the dialog opens, since the answer is given on opening. Two frames are enough for
    // it, where an ordinary opening below is given a full second.
    dialog->autoSolo = true;
    dialog->openDialog();
    stepFrames(2);
    EXPECT_THAT(results, testing::ElementsAre(DialogSelectSoloOrMulti::RESULT_SOLO));
}

TEST_F(SoloOrMultiTest, OnlyTheFirstOfTwoQuickChoicesCountsAndACancelReportsClosed)
{
    DialogSelectSoloOrMulti* dialog = make();
    stepFrames(2);
    dialog->openDialog();
    stepSeconds(1);
    // The taps are meant for a dialog that has finished opening; without this state the rest would
    // prove nothing.
    ASSERT_EQ(dialog->getState(), DialogSelectSoloOrMulti::State::Wait);
    tap(dialog->find("//pq_SoloPlayButton"));
    // No frame passes between the two taps, so the first choice alone must shut out the second.
    tap(dialog->find("//pq_MultiPlayButton"));
    stepFrames(2);
    EXPECT_THAT(results, testing::ElementsAre(DialogSelectSoloOrMulti::RESULT_SOLO));

    // Shown again, it starts afresh, and the back key's close reports a cancel.
    results.clear();
    dialog->openDialog();
    stepSeconds(1);
    EXPECT_TRUE(dialog->closeSomething());
    stepSeconds(1);
    EXPECT_THAT(results, testing::ElementsAre(DialogSelectSoloOrMulti::RESULT_CLOSED));
    // Once closed, the dialog has nothing left to close and says so by returning false.
    EXPECT_FALSE(dialog->closeSomething());
}

}  // namespace
