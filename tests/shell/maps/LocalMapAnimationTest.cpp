#include "shell/maps/LocalMapAnimation.h"

#include "engine/layout/Timeline.h"
#include "support/GameTest.h"
#include "ui/nodes/LayoutCache.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(LocalMapAnimation, SettingsAreNamedByTheMapNumberWithAtLeastThreeDigits)
{
    EXPECT_EQ(LocalMapAnimation::settingsPath("localmap", 7), "menu/04_map/animation_settings/localmap007.json");
    EXPECT_EQ(LocalMapAnimation::settingsPath("livemap", 1234), "menu/04_map/animation_settings/livemap1234.json");
}

TEST(LocalMapAnimation, OnlyAWholeNumberOtherThanZeroPutsAnEntryOnTheBeat)
{
    LocalMapAnimation animation;
    const std::string text = R"({"localmap007": {"entry": [
        {"timeline_file_path": "a.csb", "node_path": "x/y", "sync_bpm": 1},
        {"timeline_file_path": "b.csb", "node_path": "z", "sync_bpm": 0},
        {"timeline_file_path": "c.csb", "node_path": "z", "sync_bpm": true},
        {"timeline_file_path": "d.csb", "node_path": "z", "sync_bpm": 1.0},
        {"timeline_file_path": "e.csb", "node_path": "z", "sync_bpm": 4294967296},
        {"timeline_file_path": "f.csb", "node_path": "z", "sync_bpm": -1}]}})";
    ASSERT_TRUE(animation.parseText(text, "localmap007"));
    ASSERT_EQ(animation.getEntries().size(), 6u);
    EXPECT_EQ(animation.getEntries()[0].node_path, "x/y");
    const bool expected[] = {true, false, false, false, false, true};  // 2^32 has nothing in its lower word
    for (size_t n = 0; n < 6; ++n)
        EXPECT_EQ(animation.getEntries()[n].sync_bpm, expected[n]) << n;

    EXPECT_FALSE(animation.parseText(text, "localmap008"));  // the member of another map
    EXPECT_FALSE(animation.parseText("{not json", "localmap007"));
    EXPECT_TRUE(animation.parseText("[1, 2]", "localmap007"));  // not an object: nothing to add
    EXPECT_EQ(animation.getEntries().size(), 6u);
}

TEST(LocalMapAnimation, ALoopSpansOneBeatForEveryFiftyNineFramesItHolds)
{
    BpmTime tempo;
    tempo.setBpm(120, 4);  // half a second a beat
    const struct {
        int32_t frames;
        double seconds;
        int32_t frame;
    } cases[] = {
        {59, 1.25, 29},    // half way through the third beat
        {30, 1.25, 15},    // shorter than a beat: still one beat a loop
        {118, 1.25, 29},   // two beats a loop: a quarter of the way through the second loop
        {59, -0.001, 58},  // without music the time is just before zero
        {59, 0, 0},
    };
    for (const auto& [frames, seconds, frame] : cases)
        EXPECT_EQ(LocalMapAnimation::frameAt(tempo, frames, seconds), frame) << frames << " " << seconds;
}

using LocalMapAnimationOnAMap = support::GameTest;

TEST_F(LocalMapAnimationOnAMap, TheBeatHoldsEverySynchronisedLanternOnOneFrameAndLetsTheOthersPlay)
{
    Node* map = LayoutCache::createNodeAndTimeline("menu/04_localmap/area_01.csb");
    ASSERT_NE(map, nullptr);
    show(map);
    LocalMapAnimation animation;
    ASSERT_TRUE(animation.parseJson(1));
    animation.setBpm(120);
    animation.startAnimation(map);
    const auto& synced = animation.getSyncTimelines();
    ASSERT_EQ(synced.size(), 1u);
    const auto& lanterns = synced.begin()->second;
    ASSERT_EQ(lanterns.size(), 4u);

    animation.stepTo(1.25);
    const int32_t start = lanterns.front()->getAnimation(LocalMapAnimation::LOOP_ANIMATION).start;
    for (const Ref<Timeline>& lantern : lanterns) {
        EXPECT_EQ(lantern->getCurrentFrame(), start + 29);
        EXPECT_FALSE(lantern->isPlaying());
    }

    animation.pauseAnimation();
    stepFrames(3);
    EXPECT_EQ(lanterns.front()->getCurrentFrame(), start + 29);  // no beat step while paused
}

}  // namespace
