#include "support/EngineTest.h"
#include "support/MasterData.h"
#include "ui/icons/IconPictures.h"
#include "ui/icons/chara/CharaTypeIcon.h"

using namespace engine;

namespace {

class CharaTypeIconTest : public support::EngineTest {
protected:
    CharaTypeIconTest()
    {
        master.patch("unit", {R"("unit_id": 7, "unit_type": 3)", R"("unit_id": 8, "unit_type": 0)"}).load();
        for (const std::string& frame : {leader, ace})
            spriteFrames().add(frame, make<SpriteFrame>(Texture::createBlank(4, 4)));
    }

    support::MasterData master;
    const std::string leader = icons::commonFrame("00_IconTypeLeader");
    const std::string ace = icons::commonFrame("00_IconTypeAce");
    const Ref<Sprite> sprite = Sprite::create();
};

TEST_F(CharaTypeIconTest, TheRolesTakeTurnsOnOneTimerHoweverOftenTheyAreStarted)
{
    const Ref<CharaTypeIcon> icon = CharaTypeIcon::create(sprite.get());
    icon->setup(7);
    EXPECT_FALSE(sprite->isVisible());
    icon->startUpdate();
    icon->startUpdate();
    EXPECT_TRUE(sprite->isVisible());
    EXPECT_EQ(sprite->getPictureName(), leader);

    stepSeconds(4);
    EXPECT_EQ(sprite->getPictureName(), leader);
    stepSeconds(1.5f);
    EXPECT_EQ(sprite->getPictureName(), ace);
    stepSeconds(5.5f);
    EXPECT_EQ(sprite->getPictureName(), leader);
}

TEST_F(CharaTypeIconTest, AUnitWithoutRolesHidesTheMark)
{
    const Ref<CharaTypeIcon> icon = CharaTypeIcon::create(sprite.get());
    icon->resetUbid(7);
    EXPECT_TRUE(sprite->isVisible());
    icon->resetUbid(8);
    EXPECT_FALSE(sprite->isVisible());
}

}  // namespace
