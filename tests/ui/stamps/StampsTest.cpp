/*
 * Checks the stamps that players send each other: the window they are picked from, the button that
 * opens it and the layer that shows them. The window fills the slots of a list layout, either one
 * it loads or an edit target handed to it before setup. The layer needs a position for a player
 * before it can show that player's stamps, and takes them away again as time passes. Ids 998 and
 * 999 serve as stamps without a picture.
 */
#include "engine/actions/Actions.h"
#include "engine/scene/Component.h"
#include "engine/services/Misses.h"
#include "engine/widgets/Button.h"
#include "support/GameTest.h"
#include "ui/nodes/LayoutCache.h"
#include "ui/stamps/UIStampLayer.h"
#include "ui/stamps/UIStampWindow.h"

#include <gmock/gmock.h>

#include <algorithm>

using namespace engine;
using testing::ElementsAre;
using testing::ElementsAreArray;

namespace {

using StampsTest = support::GameTest;

/// The slots that show a stamp, by the size of the list that was asked for.
TEST_F(StampsTest, TheListTakesTheLayoutOfItsLengthAndSkipsStampsWithoutAPicture)
{
    // The layout name labels a failing case; the checks compare the ids and the number of visible
    // slots.
    struct Case {
        std::vector<int32_t> asked;
        std::string layout;
        std::vector<int32_t> shown;
    };
    // An empty request stands for the built-in list, so the expected ids are taken from the window
    // itself.
    const std::vector<int32_t> builtIn = UIStampWindow::getBuiltInList();
    const Case cases[] = {
        {{1, 2, 3, 4, 5}, "stamp/stamp_list_s.csb", {1, 2, 3, 4, 5}},
        {{1, 2, 3, 4, 5, 6}, "stamp/stamp_list_m.csb", {1, 2, 3, 4, 5, 6}},
        {{}, "stamp/stamp_list_l.csb", builtIn},
        // A stamp without a picture leaves its slot to the next one, and the slots run out at five.
        {{1, 999, 2, 3, 4, 5, 6}, "stamp/stamp_list_m.csb", {1, 2, 3, 4, 5, 6}},
        {{998, 1, 2, 3, 4, 5}, "stamp/stamp_list_m.csb", {1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        auto* window = show(engine::create<UIStampWindow>());
        window->setup(c.asked);
        EXPECT_THAT(window->getShownIds(), ElementsAreArray(c.shown)) << c.layout;
        EXPECT_FALSE(window->isVisible()) << "it waits for its button";
        ASSERT_EQ(window->getChildCount(), 1u);
        // Slots beyond the shown stamps must be hidden, so the visible ones are counted instead of
        // all that the layout has.
        const auto slots = window->getChildren().front()->findAll("root/pq_root_.*");
        const auto shown = std::ranges::count_if(slots, [](Node* slot) { return slot->isVisible(); });
        EXPECT_EQ(static_cast<size_t>(shown), c.shown.size()) << c.layout;
        window->removeFromParent();
    }
}

TEST_F(StampsTest, ATouchBesideTheListClosesItUnlessThePresentationHoldsItOpen)
{
    auto* window = show(engine::create<UIStampWindow>());
    window->setup({1, 2, 3});
    bool allowed = false;
    // The function is asked at the time of a touch and captures the flag by reference, so flipping
    // it below is enough.
    window->setTouchTestFunction([&] { return allowed; });
    window->setVisible(true);
    stepFrames(2);
    const Vec2 beside{320, 1000};
    tap(beside);
    EXPECT_TRUE(window->isVisible()) << "a presentation that must not be covered";
    allowed = true;
    tap(beside);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(StampsTest, AnEditTargetIsFilledInPlaceAndPickingDoesNothing)
{
    const Ref<UIStampWindow> untargeted = engine::create<UIStampWindow>();
    // Setting null still turns edit mode on, which is why the setup does not fall back to loading
    // a list of its own.
    untargeted->setEditTarget(nullptr);
    untargeted->setup({1, 2});
    EXPECT_TRUE(untargeted->getShownIds().empty()) << "edit mode without a target loads nothing";
    EXPECT_EQ(untargeted->getChildCount(), 0u);
    Node* target = show(LayoutCache::createNode("stamp/stamp_list_s.csb"));
    auto* editing = engine::create<UIStampWindow>();
    editing->setEditTarget(target);
    editing->setup({2, 999, 3});
    EXPECT_THAT(editing->getShownIds(), ElementsAre(2, 3));
    EXPECT_EQ(editing->getChildCount(), 0u) << "the list stays where it is";
    // 999 is skipped and 3 moves up into the second slot, so the third stays hidden.
    EXPECT_TRUE(target->find("root/pq_root_01")->isVisible());
    EXPECT_FALSE(target->find("root/pq_root_03")->isVisible());
}

TEST_F(StampsTest, TheOpenButtonStaysHiddenWithoutTheGameServerAndGoesWhenTheRoomEnds)
{
    auto* window = show(engine::create<UIStampWindow>());
    window->setup();
    auto* button = show(Button::create());
    window->setOpenButtonAction(button);
    EXPECT_FALSE(button->isVisible()) << "no room, no stamps";
    // The button is hidden without getting a component, so nothing is left on it that waits for a
    // room.
    EXPECT_EQ(Component::get(button, UIStampButtonComponent::NAME), nullptr);

    auto* other = show(Button::create());
    // Without a room the component has to be attached by hand to test what happens when one ends.
    auto* component = engine::create<UIStampButtonComponent>();
    ASSERT_TRUE(Component::add(other, component));
    // An endless action, so that there is something left for disconnectReturn to stop.
    other->runAction(act::forever(act::delay(1)));
    component->disconnectReturn();
    EXPECT_FALSE(other->isVisible());
    EXPECT_TRUE(other->getActions().empty());
}

TEST_F(StampsTest, APlayerShowsOneStampAtATimeAtItsOwnPlaceAndEachLeavesByItself)
{
    auto* layer = show(engine::create<UIStampLayer>());
    layer->setup(3);
    // Setup alone gives no player a place; pushStampPosition has to come first.
    EXPECT_FALSE(layer->showStamp(2, 1, false)) << "a player without a place";
    layer->pushStampPosition(2, {100, 200}, 0.5f);
    layer->pushStampPosition(3, {400, 200}, 1.0f);
    EXPECT_FALSE(layer->showStamp(2, 999, false)) << "a stamp without a picture";
    // A refused stamp leaves no empty node behind.
    EXPECT_EQ(layer->getChildCount(), 0u);

    ASSERT_TRUE(layer->showStamp(2, 1, false));
    Node* first = layer->getShownStamps(2).front();
    EXPECT_EQ(first->getPosition(), Vec2(100, 200));
    EXPECT_FLOAT_EQ(first->getScale(), 0.5f);
    ASSERT_TRUE(layer->showStamp(3, 3, true));
    // This takes the first stamp off the layer, so the pointer to it is not used from here on.
    ASSERT_TRUE(layer->showStamp(2, 2, false));
    EXPECT_EQ(layer->getShownStamps(2).size(), 1u) << "the newer stamp takes the older one's place at once";
    // One stamp for each of the two players: replacing player 2's leaves player 3's alone.
    EXPECT_EQ(layer->getChildCount(), 2u);
    EXPECT_FALSE(layer->showSkillStamp(2, 0, 1)) << "an unknown skill";
    EXPECT_FALSE(layer->showItemStamp(2, 0)) << "an unknown item";

    // Leaves one and a half seconds for the way out after the five that a stamp stays.
    stepSeconds(6.5f);
    EXPECT_EQ(layer->getChildCount(), 0u) << "five seconds and the way out";
    EXPECT_TRUE(layer->getShownStamps(3).empty());
}

// A room hands on whatever stamp id a peer sends; an id that is no stamp is not even looked for, so that a flood of
// them leaves no trace behind.
TEST_F(StampsTest, AnIdThatIsNoStampIsNeitherShownNorLookedFor)
{
    auto* layer = show(engine::create<UIStampLayer>());
    layer->setup(1);
    layer->pushStampPosition(2, {100, 200}, 1.0f);
    // Empties the log, so that misses from the setup do not count below.
    Misses::take();
    for (const int32_t id : {0, -7, 1000, 1002, 1004, 2000, 123456})
        EXPECT_FALSE(layer->showStamp(2, id, true)) << id;
    EXPECT_TRUE(Misses::take().empty());
    // One that a player may pick and has no picture is looked for, as before.
    EXPECT_FALSE(layer->showStamp(2, 998, true));
    // Taking the log has cleared it, so this is the one miss of 998. The id is padded to four
    // digits in the path.
    EXPECT_THAT(Misses::take(), ElementsAre(Miss{"picture", "stamp/png/stamp_0998.png"}));
    // The refused ids do not keep a real stamp of the same player from showing.
    EXPECT_TRUE(layer->showStamp(2, 1, true));
}

}  // namespace
