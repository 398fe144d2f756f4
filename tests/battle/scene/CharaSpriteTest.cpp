/*
 * Checks how a CharaSprite turns a unit and a pose into a sprite frame, and when the sheet behind
 * those frames is loaded and released. The fixture patches and loads the master data before each
 * test body runs; the tests then set a figure up for UNIT, or load its frames directly, and
 * compare frame pointers. Poses are reached by index, by key name or by playing a motion.
 */
#include "parts/dancers/CharaSprite.h"
#include "support/GameTest.h"
#include "support/MasterData.h"
#include "ui/Ui.h"

#include <fmt/format.h>
#include <set>

using namespace engine;

namespace {

// Differs from its sprite id, 101, so a mix-up of the two would show: the icon and sheet names
// below are built from 101.
constexpr int32_t UNIT = 7;

class CharaPoses : public support::GameTest {
protected:
    CharaPoses()
    {
        // Row 0 holds the pose names and row 101 the position of the face. The columns count from
        // 1 and the pose indices from 0, so anim_6, "jump_00", is pose 5.
        master
            .patch("unitsprite", {R"("unitsprite_id": 0, "anim_1": "wait_00", "anim_2": "wait_01", "anim_3": "play_00",
                                     "anim_4": "play_01", "anim_5": "catch_00", "anim_6": "jump_00",
                                     "anim_7": "damage_00")",
                                  R"("unitsprite_id": 101, "face_x": 3, "face_y": 40)"})
            .patch("unit", {fmt::format(R"("unit_id": {}, "unitsprite_id": 101)", UNIT)})
            .load();
    }

    support::MasterData master;
};

TEST_F(CharaPoses, EachOfTheSevenPosesHasItsOwnFrame)
{
    auto* chara = show(CharaSprite::create());
    chara->setup(UNIT);
    ASSERT_TRUE(chara->getCharaSprite());
    // A set of pointers: two poses that shared a frame would leave fewer than seven entries.
    std::set<const SpriteFrame*> frames;
    for (int32_t pose = 0; pose < 7; ++pose) {
        SpriteFrame* frame = chara->getSpriteFrameFromIndex(pose);
        ASSERT_TRUE(frame) << pose;
        EXPECT_EQ(frame, CharaSprite::globalGetSpriteFrameFromIndex(UNIT, pose)) << pose;
        frames.insert(frame);
    }
    EXPECT_EQ(frames.size(), 7);
    // An index past either end gives a null frame.
    EXPECT_FALSE(chara->getSpriteFrameFromIndex(7));
    EXPECT_FALSE(chara->getSpriteFrameFromIndex(-1));
    EXPECT_EQ(CharaSprite::globalGetSpriteFrameFromKeyname(UNIT, "jump_00"), chara->getSpriteFrameFromIndex(5));
    EXPECT_EQ(CharaSprite::getIconFilename(UNIT), "chara/icon/chara_icon_0101.png");
    EXPECT_EQ(CharaSprite::getIconFilename(999'999), "");
}

TEST_F(CharaPoses, AFiguresSheetGoesOnceNothingShowsIt)
{
    const std::string sheet = "chara/Player101.plist";
    auto* chara = show(CharaSprite::create());
    chara->setup(UNIT);
    ASSERT_TRUE(spriteFrames().isSheetLoaded(sheet));
    CharaSprite::releaseUnusedSheets();
    EXPECT_TRUE(spriteFrames().isSheetLoaded(sheet));  // still shown

    // The figure is taken out of the scene and a frame is run before the release is asked for
    // again. The tree may have held the last reference, so chara is not used after this.
    chara->removeFromParent();
    stepFrames();
    CharaSprite::releaseUnusedSheets();
    EXPECT_FALSE(spriteFrames().isSheetLoaded(sheet));
    auto* again = show(CharaSprite::create());
    // Setting up a new figure brings the released sheet back.
    again->setup(UNIT);
    EXPECT_TRUE(again->getSpriteFrameFromIndex(0));
}

TEST_F(CharaPoses, BlinksAndMouthMovesAreLeftToChanceAndOtherPosesAlwaysShow)
{
    auto* chara = show(CharaSprite::create());
    chara->setup(UNIT);
    // Plays the motion in a loop, lets the given number of frames pass and returns the frame then
    // shown.
    const auto poseAfter = [this, chara](const char* motion, int32_t frames) {
        chara->playAnime(motion, true);
        stepFrames(frames);
        return chara->getCharaSprite()->getFrame();
    };
    // At rate 0 the mouth never moves, so "play" stays on play_00, index 2; at rate 100 it has
    // changed to play_01, index 3. "damage" has a single pose and shows it even at rate 0.
    chara->setFrameChangeRate(0);
    EXPECT_EQ(poseAfter("play", 20), chara->getSpriteFrameFromIndex(2));
    EXPECT_EQ(poseAfter("damage", 5), chara->getSpriteFrameFromIndex(6));
    chara->setFrameChangeRate(100);
    EXPECT_EQ(poseAfter("play", 20), chara->getSpriteFrameFromIndex(3));
}

TEST_F(CharaPoses, ACutInPictureHasItsFaceAtTheOriginAndAnUnknownPoseChangesNothing)
{
    // No figure is set up in this test, so the frames have to be loaded by hand first.
    CharaSprite::loadSpriteFrameCache(UNIT);
    const Ref<Sprite> sprite(Sprite::create());
    EXPECT_FALSE(CharaSprite::setCharaSpriteFrameOnSprite(sprite, UNIT, "sleep_00", true));
    EXPECT_EQ(sprite->getPosition(), Vec2());
    EXPECT_TRUE(CharaSprite::setSpriteFrameForCutin(sprite, UNIT));
    // The sprite moves by the negated face position, (3, 40) to (-3, -40), which brings the face
    // to the origin. The failed call above left the position alone.
    EXPECT_EQ(sprite->getPosition(), Vec2(-3, -40));
    EXPECT_EQ(sprite->getFrame(), CharaSprite::globalGetSpriteFrameFromIndex(UNIT, 0));
    EXPECT_FALSE(CharaSprite::setCharaSpriteFrameOnSprite(nullptr, UNIT, "", false));
}

}  // namespace
