/*
 * Sets up character, accessory, material, reward and rank icons and checks their pictures, labels
 * and visibility. Rows are patched into the master data and loaded first, since the icons look
 * their id up there during setup. CharaTypeIconTest works on a bare sprite with blank pictures,
 * while CharaIconTest shows icons with their layouts and reads the nodes inside by path.
 */
#include "data/account/AccountData.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/Widget.h"
#include "support/EngineTest.h"
#include "support/GameTest.h"
#include "support/MasterData.h"
#include "ui/icons/IconPictures.h"
#include "ui/icons/chara/CharaIconNode.h"
#include "ui/icons/chara/CharaTypeIcon.h"
#include "ui/icons/objects/AccessoryIconNode.h"
#include "ui/icons/objects/MaterialIconNode.h"
#include "ui/icons/objects/ResultIconNode.h"
#include "ui/nodes/LayoutCache.h"
#include "ui/widgets/titles/BattleRankIconNode.h"

using namespace engine;

namespace {

class CharaTypeIconTest : public support::EngineTest {
protected:
    CharaTypeIconTest()
    {
        // Unit 7 with type 3 has both the leader and the ace mark, and unit 8 with type 0 has
        // neither.
        master.patch("unit", {R"("unit_id": 7, "unit_type": 3)", R"("unit_id": 8, "unit_type": 0)"}).load();
        // Blank pictures are enough, because the tests compare the names under which they are
        // registered. The two names are members declared below and are already set when this body
        // runs.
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
    // setup alone does not show the mark; startUpdate does.
    EXPECT_FALSE(sprite->isVisible());
    icon->startUpdate();
    // A second start must not add a second timer, which would disturb the turns checked below.
    icon->startUpdate();
    EXPECT_TRUE(sprite->isVisible());
    EXPECT_EQ(sprite->getPictureName(), leader);

    // The leader is still shown at 4 s, the ace at 5.5 s, and at 11 s the leader again.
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
    // Unlike setup, resetUbid shows the mark at once, without startUpdate.
    icon->resetUbid(7);
    EXPECT_TRUE(sprite->isVisible());
    icon->resetUbid(8);
    EXPECT_FALSE(sprite->isVisible());
}

class CharaIconTest : public support::GameTest {
protected:
    CharaIconTest()
    {
        master
            .patch("unit",
                   {R"("unit_id": 7, "rarity": 35, "zukan_id": 907)", R"("unit_id": 8, "rarity": 60, "zukan_id": 908)"})
            .load();
    }

    // Gives an empty name when the layout has no star, so a comparison fails with a message
    // instead of following a null pointer.
    std::string starOf(CharaIconNode* icon) const
    {
        const auto* star = icon->getLayout().find<Sprite>("OptionNode/Star");
        return star ? star->getPictureName() : "";
    }

    support::MasterData master;
};

TEST_F(CharaIconTest, RarityAndLevelArePlacedByTheirSize)
{
    auto* icon = show(CharaIconNode::create());
    ASSERT_TRUE(icon->setup(7));
    // The number shown is the tens digit of the rarity: 35 gives "3".
    EXPECT_EQ(icon->getLayout().find<Text>("OptionNode/RareNum")->getString(), "3");
    EXPECT_EQ(starOf(icon), icons::commonFrame("00_RareBg_b03"));
    ASSERT_TRUE(icon->setupIconOnly(8));
    // Rarity 60 has the same star picture as 35, so the picture does not follow the tens digit one
    // to one.
    EXPECT_EQ(starOf(icon), icons::commonFrame("00_RareBg_b03"));

    // The longer the level, the further left its node starts: 17 for one digit, 9 for two and 0
    // for three.
    for (const auto& [level, x] : {std::pair("9", 17.f), {"10", 9.f}, {"100", 0.f}}) {
        icon->setupParamaterOnly(level, true);
        EXPECT_FLOAT_EQ(icon->getLayout()["OptionNode/LvInfoNode"]->getPositionX(), x) << level;
    }
    // Unit 99 has no row in the master data, and setup reports that by returning false.
    EXPECT_FALSE(icon->setupIconOnly(99));
}

TEST_F(CharaIconTest, ASeenCharacterStaysSeenAfterTheHistoryIsReadAgain)
{
    auto* icon = show(CharaIconNode::create());
    ASSERT_TRUE(icon->setup(7));
    EXPECT_TRUE(icon->getIsCharaNewIcon(7));
    // Despite its name this call marks the character as seen: afterwards it no longer counts as
    // new, while character 8 still does.
    icon->setIsCharaNewIcon(7);
    EXPECT_FALSE(icon->getIsCharaNewIcon(7));
    EXPECT_TRUE(icon->getIsCharaNewIcon(8));
    // Reading the history again would bring the new mark back if the call above had changed
    // nothing but the icon.
    AccountData::getInstance()->loadHistory(true, false, false);
    EXPECT_FALSE(icon->getIsCharaNewIcon(7));
    // An id without a row is not reported as new.
    EXPECT_FALSE(icon->getIsCharaNewIcon(99));
}

TEST_F(CharaIconTest, AnAccessoryIconShowsItsEvolutionsAndNoWearerWhenNobodyWearsIt)
{
    master.patch("accessory", {R"("accessory_id": 5, "rarity": 20, "image_id": 9999)"}).load();
    auto* icon = show(AccessoryIconNode::create());
    ASSERT_TRUE(icon->setup(5));
    const ui::Element layout = icon->getLayout();
    // Image 9999 has no picture of its own, so the first accessory picture stands in for it.
    EXPECT_EQ(layout.find<Sprite>("Accessory")->getPictureName(), "accessory/icon/accessory_icon_0001.png");
    EXPECT_EQ(layout.find<Text>("RareNum")->getString(), "2");

    // A count of 0 hides the number together with its background.
    for (const auto& [count, shown] : {std::pair(2, true), {0, false}}) {
        icon->setupEvolutionCountOnly(count);
        EXPECT_EQ(layout["EvolutionBG"]->isVisible(), shown);
        EXPECT_EQ(layout["EvolutionNum"]->isVisible(), shown);
    }
    icon->setupEquippedCharaIconOnly(AccessoryIconNode::FIND_WEARER);
    // Asking for the wearer's icon is not enough to show it: nobody wears accessory 5, so its node
    // stays hidden.
    icon->setDrawCharaIcon(true);
    EXPECT_FALSE(layout["CharabaseNode"]->isVisible());
    EXPECT_FALSE(icon->setup(6));
}

TEST_F(CharaIconTest, ARewardOfAMaterialShowsAMaterialIconAndItsCount)
{
    master.patch("item", {R"("item_id": 30, "effect_type": 12, "image_id": 27)"}).load();
    // The label appears from a count of 2, but its text is set for 1 as well, as "x1" on a hidden
    // node.
    for (const auto& [count, label] : {std::pair(1, false), {2, true}}) {
        auto* reward = show(RewardIconNode::create());
        ASSERT_TRUE(reward->setup(ServerObjectType_Item, 30, count, true));
        EXPECT_NE(dynamic_cast<MaterialIconNode*>(reward->getIcon()), nullptr);
        const auto* text = reward->getLayout().find<Text>("//label_reward");
        EXPECT_EQ(text->isVisible(), label);
        EXPECT_EQ(text->getString(), fmt::format("x{}", count));
    }
    // A result icon follows another rule than the reward icon: its label is hidden at 0 and shown
    // from 1.
    for (const auto& [count, label] : {std::pair(0, false), {1, true}}) {
        auto* result = show(ResultIconNode::create());
        ASSERT_TRUE(result->setup(ServerObjectType_Item, 30, count, false, false, true));
        EXPECT_EQ(result->getLayout()["root/label_root"]->isVisible(), label);
        EXPECT_TRUE(result->getLayout()["root/pq_treasure_1"]->isVisible());
        EXPECT_NE(dynamic_cast<MaterialIconNode*>(result->getRewardIcon()->getIcon()), nullptr);
    }
}

// The grids that show these icons unscaled stand them one side apart, and the world map fits a dancer's icon to its
// place by that side: every layout of the family is drawn that wide.
TEST_F(CharaIconTest, EveryIconOfTheFamilyIsOneSideAcross)
{
    for (const char* file :
         {"ui_00_ItemIcon", "ui_00_charaIcon", "ui_00_AccessoryIcon", "ui_00_AccessoryIcon_Unequipped",
          "ui_00_AccessoryIcon_Remove", "ui_00_KakeraIcon", "ui_00_MaterialIcon"}) {
        Node* icon = show(LayoutCache::createNode(fmt::format("menu/00_common/{}.csb", file)));
        ASSERT_NE(icon, nullptr) << file;
        // The name is a pattern, because the button carries the prefix "pq_" in some layouts and
        // not in others.
        const auto* button = icon->tryFind<Widget>("(pq_)?Button");
        ASSERT_NE(button, nullptr) << file;
        EXPECT_EQ(button->getContentSize().width, IconNode::SIZE) << file;
        EXPECT_EQ(button->getContentSize().height, IconNode::SIZE) << file;
    }
}

TEST_F(CharaIconTest, ARankIconOfAnUnknownClassKeepsItsOwnLook)
{
    auto* icon = show(BattleRankIconNode::create());
    // An unknown class is not a failure here: setup returns true and the rank text reads "-".
    ASSERT_TRUE(icon->setup(-5));
    EXPECT_EQ(icon->getLayout().find<Text>("root/rank")->getString(), "-");
}

}  // namespace
