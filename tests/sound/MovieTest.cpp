/*
 * Plays a real movie file through the player on a clock that the tests advance by hand, then
 * through a sprite that draws it. The expected numbers all follow from 192 frames in eight
 * seconds, which is 24 frames a second.
 */
#include "engine/services/Files.h"
#include "sound/movie/MovieSprite.h"
#include "support/EngineTest.h"
#include "support/OfflineSound.h"

namespace {

using sound::MovieStatus;

const std::string& eightSeconds()
{
    static const std::string path = support::contentFile("title/titleBackMovie.usm");
    return path;
}

TEST(Movie, PlaysPausesAndEnds)
{
    sound::MoviePlayer player;
    player.setFile(eightSeconds());
    player.prepare();
    EXPECT_EQ(player.status(), MovieStatus::Preparing);
    player.advance(1);
    ASSERT_EQ(player.status(), MovieStatus::Ready);
    EXPECT_EQ(player.info()->frameCount, 192);

    // Two seconds at 24 frames a second reach frame 48, and the 60 seconds spent paused add
    // nothing. Six more seconds complete the eight, and the last frame, 191, stays up after the
    // end.
    player.start();
    player.advance(2);
    player.setPaused(true);
    player.advance(60);
    EXPECT_EQ(player.frame()->number, 48);
    player.setPaused(false);
    player.advance(6);
    EXPECT_EQ(player.status(), MovieStatus::Ended);
    EXPECT_EQ(player.frame()->number, 191);
}

TEST(Movie, ASeekIntoALaterLoopShowsWhatPlayingThereShows)
{
    sound::MoviePlayer played;
    played.setFile(eightSeconds());
    played.start();
    // Copied, because the player moves on before this picture is compared.
    const std::vector<uint8_t> first(played.picture().begin(), played.picture().end());
    while (played.frame()->number < 30) {
        played.advance(1.0f / 60);
        played.picture();
    }

    sound::MoviePlayer sought;
    sought.setFile(eightSeconds());
    sought.setLooping(true);
    // One whole loop of 192 frames plus 30 is frame 222, and 222 / 24 gives 9.25 seconds. The
    // clock runs on across loops while the picture is that of frame 30.
    sought.setSeekFrame(192 + 30);
    sought.start();
    EXPECT_DOUBLE_EQ(sought.clock(), 9.25);
    EXPECT_DOUBLE_EQ(sought.frame()->seconds, 9.25);
    EXPECT_TRUE(std::ranges::equal(sought.picture(), played.picture()));
    EXPECT_FALSE(std::ranges::equal(sought.picture(), first));
}

TEST(Movie, ADamagedOrMissingFileFails)
{
    const std::string whole = engine::Files::readText(eightSeconds());
    std::string scratched = whole;
    scratched[whole.size() / 2] ^= 1;
    // One flipped bit, a lost last byte, a lost beginning and an empty file.
    for (const std::string& file : {scratched, whole.substr(0, whole.size() - 1), whole.substr(100), std::string()})
        EXPECT_FALSE(sound::Movie::parse(file));

    sound::MoviePlayer player;
    player.setFile("title/absent.usm");
    player.start();
    EXPECT_EQ(player.status(), MovieStatus::Failed);
    EXPECT_TRUE(player.picture().empty());
}

using MovieSpriteTest = support::EngineTest;

TEST_F(MovieSpriteTest, MovesWithTheFramesAndFillsItsQuadRightWayUp)
{
    auto* sprite = show(sound::MovieSprite::createWithPlayer());
    sprite->getPlayer().setFile(eightSeconds());
    sprite->getPlayer().start();
    sprite->setQuadVertices({160, 284, 320, 568});
    stepSeconds(1);
    EXPECT_NEAR(sprite->getPlayer().clock(), 1, 0.02);

    // Each colour channel may be off by 8.
    const engine::Rgb moon = pixelAt({256, 465});
    EXPECT_NEAR(moon.r, 0xf7, 8);
    EXPECT_NEAR(moon.g, 0xee, 8);
    EXPECT_NEAR(moon.b, 0xd8, 8);
    EXPECT_EQ(pixelAt({330, 300}), engine::colors::black);
}

}  // namespace
