/*
 * Checks how rewards are sorted, stacked and turned into icon nodes. One fixture patches two items
 * with known effects and pictures into the master data, so that weights and paths can be foretold;
 * the other uses the account's own items to check the small pictures. Icons come from
 * createRewardIconNode, whose result may be a whole layout, a plain sprite or null, depending on
 * the kind and on whether the small form is asked for.
 */
#include "ui/pemo/rewards/Rewards.h"
#include "data/account/records/MissionData.h"
#include "support/GameTest.h"
#include "support/LoadedAccount.h"
#include "ui/Ui.h"
#include "ui/pemo/text/PicturePaths.h"
#include <fmt/format.h>

using namespace engine;

namespace {

// The first two are patched in by the fixture. The last has no record and stands for an id that
// the data does not know.
constexpr int32_t MATERIAL = 901, POTION = 902, UNKNOWN = 999'999;

class RewardIcons : public support::GameTest {
protected:
    RewardIcons()
    {
        // The records go in before load. The effect decides an item's sort weight and small
        // picture, and the image id its large picture: image 4 becomes item/icon/00004.png.
        game.master
            .patch("item", {fmt::format(R"("item_id": {}, "effect_type": 12, "image_id": 4)", MATERIAL),
                            fmt::format(R"("item_id": {}, "effect_type": 6, "image_id": 5)", POTION)})
            .load();
    }

    support::LoadedAccount game;
};

TEST_F(RewardIcons, SortWeightsFollowTheKindAndTheItemsEffect)
{
    // A weight is the kind times 10000 plus a part within the kind, so kind 2 with id 15 gives
    // 20015. For items that part follows from the effect and not from the id: effect 12 gives 7
    // and effect 6 gives 2. An item without a record weighs 0.
    const struct {
        int32_t type, id, weight;
    } cases[] = {{1, 5, 10005},   {2, 15, 20015}, {3, 9, 30000}, {5, MATERIAL, 50007}, {5, POTION, 50002},
                 {5, UNKNOWN, 0}, {7, 3, 70003},  {7, 4, 0},     {8, 12, 80012},       {9, 0, 90000},
                 {9, 4, 0},       {10, 1, 0},     {6, 0, 60000}};
    for (const auto& c : cases)
        EXPECT_EQ(Pemo::getRewardWeightForSort(c.type, c.id, 1), c.weight) << c.type << " " << c.id;

    // Items of one id stack although their last fields differ. Kind 1 does not stack even with an
    // identical reward, and kind 8 needs the same id.
    EXPECT_TRUE(Pemo::isStackableReward({"", 5, 3, 1}, {"", 5, 3, 9}));
    EXPECT_FALSE(Pemo::isStackableReward({"", 1, 3, 1}, {"", 1, 3, 1}));
    EXPECT_FALSE(Pemo::isStackableReward({"", 8, 3, 1}, {"", 8, 4, 1}));
}

TEST_F(RewardIcons, AnIdWithoutARecordHasNoPicture)
{
    EXPECT_EQ(Pemo::getMaterialIconPath(MATERIAL), "item/icon/00004.png");
    EXPECT_EQ(Pemo::getMaterialIconPath(UNKNOWN), "");
    EXPECT_EQ(Pemo::getSoulInnerImagePath(UNKNOWN), "");

    const Ref<Node> known(Pemo::createRewardIconNode(5, POTION, 3, false, false, nullptr));
    EXPECT_EQ(known->find<Sprite>("//pq_item")->getPictureName(), "item/icon/00005.png");
    EXPECT_EQ(known->find<Text>("//ParaNum")->getString(), "x3");
    // An unknown item still gets its icon node; just the picture in it is hidden.
    const Ref<Node> unknown(Pemo::createRewardIconNode(5, UNKNOWN, 3, false, false, nullptr));
    ASSERT_TRUE(unknown->find("//pq_item"));
    EXPECT_FALSE(unknown->find("//pq_item")->isVisible());
    const Ref<Node> piece(Pemo::createRewardIconNode(8, UNKNOWN, 2, false, false, nullptr));
    EXPECT_FALSE(piece->find("//chara_icon_0001_1")->isVisible());
}

TEST_F(RewardIcons, AMaterialShowsItsCountAndANewMarkButNoFraction)
{
    for (const bool isNew : {false, true}) {
        const Ref<Node> material(Pemo::createRewardIconNode(5, MATERIAL, 4, false, isNew, nullptr));
        ASSERT_TRUE(material);
        // The slash between the halves of a fraction doubles as the count.
        const auto* count = dynamic_cast<Text*>(material->find("OptionNode")->getChildByName("/"));
        ASSERT_TRUE(count);
        EXPECT_EQ(count->getString(), "x4");
        EXPECT_TRUE(count->isVisibleInTree());
        EXPECT_EQ(material->find("//New_Move")->isVisibleInTree(), isNew) << isNew;
        // The layout also holds the two halves of a fraction, which must not show beside a plain
        // count.
        for (const char* fraction : {"//pq_Numerator", "//pq_Denominator"})
            EXPECT_FALSE(material->find(fraction)->isVisibleInTree()) << fraction;
    }
}

TEST_F(RewardIcons, SmallIconsAreSpritesExceptThePiece)
{
    // This medal has no picture, yet its small form is an empty sprite and not null. The large
    // form of the same medal is null.
    const Ref<Node> medal(Pemo::createRewardIconNode(7, 4, 1, true, false, nullptr));
    ASSERT_TRUE(dynamic_cast<Sprite*>(medal.get()));
    EXPECT_EQ(static_cast<Sprite*>(medal.get())->getPictureName(), "");
    EXPECT_FALSE(Pemo::createRewardIconNode(7, 4, 1, false, false, nullptr));
    EXPECT_FALSE(Pemo::createRewardIconNode(13, 0, 1, true, false, nullptr));
    EXPECT_FALSE(Pemo::createRewardIconNode(30, 1, 1, false, false, nullptr));

    // The small piece is no bare sprite: it keeps its count and is scaled down to 0.28.
    const Ref<Node> piece(Pemo::createRewardIconNode(8, 1, 5, true, false, nullptr));
    EXPECT_FLOAT_EQ(piece->getScale(), 0.28f);
    EXPECT_EQ(piece->find<Text>("//pq_Num")->getString(), "x5");

    const Ref<Node> potion(Pemo::createRewardIconNode(5, POTION, 1, true, false, nullptr));
    // The small picture follows from effect 6, not from image 5 that the large icon shows.
    EXPECT_EQ(static_cast<Sprite*>(potion.get())->getPictureName(), "menu/00_common/ui_00_common/00_DiskIconHp.png");
}

// Works on the account's items as loaded, without the records that RewardIcons patches in.
class SampleRewardIcons : public support::GameTest {
protected:
    // The screens that show small icons have loaded the common sheet by then.
    SampleRewardIcons() { engine::spriteFrames().loadSheet("menu/00_common/ui_00_common.plist"); }

    support::LoadedAccount game;
};

// In the short lists of rewards, as a mission's, each of the sample's items shows its own kind's picture: none is blank
// and no ticket looks like a bottle of medicine.
TEST_F(SampleRewardIcons, EachItemHasASmallPictureOfItsKind)
{
    // Items 1 and 2 share the ticket picture, so a frame belongs to a kind of item and not to one
    // id.
    const struct {
        int32_t item;
        const char* frame;
    } cases[] = {{1, "00_GachaTicketIcon"},   {2, "00_GachaTicketIcon"}, {3, "00_KeyIcon"},
                 {5, "00_IconMedicine"},      {11, "00_DiskIconPower"},  {21, "00_LuckPerfume"},
                 {31, "00_AccessoryMaterial"}};
    for (const auto& c : cases) {
        const Ref<Node> icon(Pemo::createRewardIconNode(ServerObjectType_Item, c.item, 1, true, false, nullptr));
        // Null or another node type stops the test here, before the static_cast relies on a
        // sprite.
        ASSERT_TRUE(dynamic_cast<Sprite*>(icon.get())) << c.item;
        EXPECT_EQ(static_cast<Sprite*>(icon.get())->getPictureName(),
                  fmt::format("menu/00_common/ui_00_common/{}.png", c.frame))
            << c.item;
    }
}

}  // namespace
