/*
 * Drives the menus over a running battle: the stack they form, the hold they put on the game, and
 * the ways back into play. Two things are followed separately, whether the game is paused and the
 * resume mode, because a battle can stay held after its last menu has closed. Time is advanced in
 * frames, 60 to the second, so the count-down and the popup's limit are checked by frame counts.
 * The closing tests need no battle and check the pure rules behind the continue offer.
 */
#include "StageSceneRig.h"

#include "base/app/GameAppEvent.h"
#include "engine/events/EventDispatcher.h"
#include "engine/text/Label.h"
#include "screens/battle/host/StageLayer_Continue.h"
#include "screens/battle/host/StageLayer_Pause.h"
#include "screens/battle/host/StageLayer_Skill.h"

using enum eStageMenuType;

namespace {

class StageMenusTest : public StageSceneRig {
protected:
    // Must match the z-order that the layer gives its shade, since countDown finds the shade by
    // this value alone.
    static constexpr int32_t Z_RESUME_SHADE = 100000;

    void SetUp() override
    {
        ASSERT_TRUE(start());
        // The pause button is ignored outside Playing, so the tests wait for that state before
        // they touch a menu.
        ASSERT_TRUE(frameUntil(StageProgress::Playing));
    }

    /// The menus whose nodes are on screen.
    int32_t shownMenus() const
    {
        // A menu is recognised by being both a Layer and a UICallbackInterface. The visitor
        // returns false to keep the walk going, so that stacked menus are counted too.
        int32_t count = 0;
        layer->getRootNode()->enumerate("//.*", [&count](engine::Node* node) {
            count += dynamic_cast<engine::Layer*>(node) && dynamic_cast<UICallbackInterface*>(node) ? 1 : 0;
            return false;
        });
        return count;
    }

    /// The number of the count-down, on the shade that holds the battle until it resumes.
    const engine::Label* countDown() const
    {
        // Null means that there is no shade, or that the shade has no label named "count"; callers
        // must check before they read it.
        for (const engine::Node* child : layer->getRootNode()->getChildren())
            if (child->getLocalZOrder() == Z_RESUME_SHADE)
                return dynamic_cast<const engine::Label*>(child->getChildByName("count"));
        return nullptr;
    }

    void announce(const char* change)
    {
        // The value lives on this stack frame, so listeners may use the pointer only while
        // dispatch runs.
        const engine::Value value(change);
        engine::events().dispatch(GameAppEvent, &value);
    }
};

TEST_F(StageMenusTest, ThePauseButtonHoldsTheBattleAndItsCancelCountsDownBackIntoIt)
{
    layer->_onPauseButtonAction();
    ASSERT_TRUE(layer->_isGamePause());
    EXPECT_EQ(layer->getTopMenuType(), Pause);
    // A second hold adds neither a record nor a shade.
    layer->_gamePause(true);
    EXPECT_EQ(shownMenus(), 1);

    const auto turnClock = controller->turnClock.remaining;
    frame(30);
    // Thirty frames pass and the turn clock has not moved: the hold stops the battle's time, not
    // just its input.
    EXPECT_EQ(controller->turnClock.remaining, turnClock);

    layer->closeMenu(true, true);  // the menu's cancel
    EXPECT_FALSE(layer->isMenuRunning());
    EXPECT_EQ(layer->getResumeMode(), StageLayer_Game::ResumeMode::CountingDown);
    // The menu is gone, yet the battle stays held until the count-down is over.
    EXPECT_TRUE(layer->_isGamePause());
    // The count-down shows each whole second left, at its own size.
    for (const auto& [frames, shown] : {std::pair{1, 3}, {60, 2}, {60, 1}}) {
        // The steps add up to 1, 61 and 121 frames. Of three seconds, a little under 3, 2 and 1
        // are then left, which round up to the numbers expected.
        frame(frames);
        const engine::Label* count = countDown();
        ASSERT_NE(count, nullptr) << shown;
        EXPECT_EQ(count->getString(), std::to_string(shown));
        EXPECT_FLOAT_EQ(count->getScale(), static_cast<float>(shown));
    }
    // That makes 170 frames in all, short of the 180 in three seconds, so the hold stands. The
    // next 15 bring it to 185 and past the end.
    frame(49);
    EXPECT_TRUE(layer->_isGamePause());
    frame(15);
    EXPECT_FALSE(layer->_isGamePause());
    EXPECT_EQ(layer->getResumeMode(), StageLayer_Game::ResumeMode::Off);
}

TEST_F(StageMenusTest, ThePauseButtonActsOnlyInPlayAndWhenNoStepForbidsIt)
{
    controller->progress.current = StageProgress::Lost;
    layer->_onPauseButtonAction();
    EXPECT_FALSE(layer->isMenuRunning());

    // Back in Playing, so that the missing flag is the only thing left to refuse the button.
    controller->progress.current = StageProgress::Playing;
    controller->progress.updateFlags = UpdateFlags::Playing & ~UpdateFlags::PauseButton;
    layer->_onPauseButtonAction();
    EXPECT_FALSE(layer->isMenuRunning());
    EXPECT_FALSE(layer->_isGamePause());
}

TEST_F(StageMenusTest, RetiringFromThePauseMenuEndsTheBattleAsRetired)
{
    ASSERT_TRUE(layer->showPauseMenu(Pause));
    layer->showMenu(Retire);
    EXPECT_EQ(layer->getTopMenuType(), Retire);
    EXPECT_EQ(shownMenus(), 1);  // only the top one shows

    // Cancelling brings back the menu underneath, not the battle, so no count-down starts.
    layer->closeMenu(true, true);  // the retire question's cancel
    EXPECT_EQ(layer->getTopMenuType(), Pause);
    EXPECT_EQ(shownMenus(), 1);

    layer->showMenu(Retire);
    layer->closeMenu(false, false);
    // The result is set before the progress is asked to change, so that Finished is entered with
    // the outcome known.
    controller->progress.result = eStageResult::Retired;
    layer->setNextStageProgress(StageProgress::Finished);
    frame(2);
    EXPECT_EQ(progress(), StageProgress::Finished);
    // Two frames are far fewer than a count-down takes: finishing lifts the hold directly.
    EXPECT_FALSE(layer->_isGamePause());
}

TEST_F(StageMenusTest, AMenuAlreadyOnTheStackClosesWithThoseAboveIt)
{
    ASSERT_TRUE(layer->showPauseMenu(Pause));
    layer->showMenu(Retire);
    layer->showMenu(Continue);
    // The stack is Pause, Retire, Continue. Asking for Retire again closes the old Retire and the
    // Continue above it, which leaves Pause, Retire. Had a second Retire been piled on top, the
    // close below would uncover Continue instead of Pause.
    layer->showMenu(Retire);
    EXPECT_EQ(layer->getTopMenuType(), Retire);
    layer->closeMenu(true, false);
    EXPECT_EQ(layer->getTopMenuType(), Pause);
}

TEST_F(StageMenusTest, TheBackgroundShowsPauseAndATouchCountsDown)
{
    announce(enterBackground);
    EXPECT_EQ(layer->getResumeMode(), StageLayer_Game::ResumeMode::HeldByBackground);
    EXPECT_TRUE(layer->_isGamePause());
    announce(enterForeground);
    // Two seconds without a touch change nothing; time alone does not start the count-down.
    frame(120);
    EXPECT_EQ(layer->getResumeMode(), StageLayer_Game::ResumeMode::HeldByBackground);  // it waits for the player

    tap(engine::Vec2{320, 568});
    frame();
    EXPECT_EQ(layer->getResumeMode(), StageLayer_Game::ResumeMode::CountingDown);
    frame(185);
    EXPECT_EQ(layer->getResumeMode(), StageLayer_Game::ResumeMode::Off);
    EXPECT_FALSE(layer->_isGamePause());
}

TEST_F(StageMenusTest, WithAMenuOpenTheBackgroundResumesAtATouchAndThePauseStays)
{
    ASSERT_TRUE(layer->showPauseMenu(Pause));
    announce(enterBackground);
    announce(enterForeground);
    tap(engine::Vec2{320, 568});
    frame(2);
    // The touch ends only the background's hold, with no count-down, because the open menu still
    // keeps the battle paused.
    EXPECT_EQ(layer->getResumeMode(), StageLayer_Game::ResumeMode::Off);
    EXPECT_TRUE(layer->_isGamePause());
    EXPECT_EQ(layer->getTopMenuType(), Pause);
}

TEST_F(StageMenusTest, AfterGameOverComingBackResumesAtOnce)
{
    controller->progress.current = StageProgress::GameOver;
    announce(enterBackground);
    announce(enterForeground);
    // Neither a touch nor a count-down is needed here: the foreground event itself clears the mode
    // and the pause.
    EXPECT_EQ(layer->getResumeMode(), StageLayer_Game::ResumeMode::Off);
    EXPECT_FALSE(layer->_isGamePause());
}

TEST_F(StageMenusTest, ARefusedContinueCostsNothingAndRevivesNobody)
{
    // Offline the continue request fails; a failure is a refusal. The first turn's presentation goes first.
    ASSERT_TRUE(stepUntil([&] { return layer->isDirectionQueueEmpty(); }));
    // With no health left, any revival would show in the hp checked after the refusal.
    controller->getPlayerTeam()->hp = 0;
    layer->showMenu(Continue);
    EXPECT_FALSE(layer->onContinueReturn());
    EXPECT_EQ(controller->getPlayerTeam()->hp, 0);
    EXPECT_TRUE(layer->isMenuRunning());
    // The queue was emptied beforehand, so anything in it now would be a presentation that the
    // refused continue had started.
    EXPECT_TRUE(layer->isDirectionQueueEmpty());
}

TEST_F(StageMenusTest, AFingerHeldOnABoothShowsItsUnitsSkillInPlaceOfTheLeaders)
{
    ASSERT_TRUE(controller->getUserDataSet(TeamIndex::Player)->allocStageUnitData(1));
    ASSERT_TRUE(layer->showPauseMenu(Pause));
    // The pattern matches any name, so it is the type that picks out the pause menu.
    auto* menu = layer->getRootNode()->tryFind<StageLayer_Pause>("//.*");
    ASSERT_NE(menu, nullptr);
    const engine::Node* leader = menu->getLayout()->find<engine::Node>("description");
    // Booth 1 holds a unit, booth 2 none.
    menu->setSkillRect(1, {20, 300, 80, 80});
    // The squares span x 20 to 100 and 120 to 200, both y 300 to 380, so the touches at (60, 340)
    // and (160, 340) hit their centres.
    menu->setSkillRect(2, {120, 300, 80, 80});
    const auto popupShows = [menu] { return menu->getSkillPopup() && menu->getSkillPopup()->isVisible(); };

    touchDown({60, 340});
    frame();
    EXPECT_EQ(menu->getShownSkillIndex(), 1);
    EXPECT_TRUE(popupShows());
    EXPECT_FALSE(leader->isVisible());

    touchMove({160, 340});
    frame();
    // The index follows the finger even to an empty booth. There is no skill to show there, but
    // the leader's text stays hidden as long as a booth is touched.
    EXPECT_EQ(menu->getShownSkillIndex(), 2);
    EXPECT_FALSE(popupShows());
    EXPECT_FALSE(leader->isVisible());

    touchMove({60, 340});
    frame();
    EXPECT_TRUE(popupShows());
    touchUp({60, 340});
    frame();
    // -1 stands for no booth.
    EXPECT_EQ(menu->getShownSkillIndex(), -1);
    EXPECT_FALSE(popupShows());
    EXPECT_TRUE(leader->isVisible());

    // A finger that stays still lets go of the popup after five seconds.
    touchDown({60, 340});
    frame();
    EXPECT_TRUE(popupShows());
    // 302 frames, just past the five seconds. The finger is still down, so it is the time limit
    // that closes the popup and brings the leader's text back.
    frame(5 * 60 + 2);
    EXPECT_FALSE(popupShows());
    EXPECT_TRUE(leader->isVisible());
    touchUp({60, 340});
}

struct ContinueCase {
    int32_t asked, recorded, current, confirmed;
    bool accepted;
};

TEST(StageContinueTest, TheServersTurnMustLieAmongTheTurnsThatThisSideKnows)
{
    // The confirmed turn must lie between the smallest and the largest of the other three, ends
    // included. For 3, 4, 4 that allows 3 and 4 but not 2 or 5. In the last row 5, 2, 3 span 2 to
    // 5, so 4 passes although none of them equals it, and their order does not matter.
    for (const ContinueCase& row : {ContinueCase{3, 4, 4, 4, true},
                                    {3, 4, 4, 3, true},
                                    {3, 4, 4, 5, false},
                                    {3, 4, 4, 2, false},
                                    {0, 0, 1, -1, true},  // no "continue_turn", and every count at 1 or less
                                    {2, 2, 3, -1, false},
                                    {5, 2, 3, 4, true}})
        EXPECT_EQ(StageLayer_Game::isContinueAccepted(row.asked, row.recorded, row.current, row.confirmed),
                  row.accepted)
            << row.asked << " " << row.recorded << " " << row.current << " " << row.confirmed;
}

TEST(StageContinueTest, TheOfferShowsAtMost999AndTheWaitInWholeSecondsRoundedUp)
{
    EXPECT_EQ(StageLayer_Continue::clampOwnedCount(1200), 999);
    EXPECT_EQ(StageLayer_Continue::clampOwnedCount(12), 12);
    // What is left of 30 seconds is rounded up: after 0.5 it is 29.5 and shows 30, after 29.5 it
    // is 0.5 and shows 1. Zero appears only once the whole wait is over.
    for (const auto& [waited, left] : {std::pair{0.0f, 30}, {0.5f, 30}, {1.0f, 29}, {29.5f, 1}, {30.0f, 0}})
        EXPECT_EQ(StageLayer_Continue::calcWaitSecondsLeft(waited), left) << waited;
}

}  // namespace
