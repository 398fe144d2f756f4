/*
 * Checks the shop entrance and the list of held items as whole scenes, together with the static
 * helpers that place icons and choose the scene to return to. User data and items go into the
 * shared AccountData before a scene opens, because its first texts and entries come from there.
 * Opening runs the scene's initWithIntent and a few frames before anything is read. The entrance
 * takes up later changes only in its input state, which the test reaches by ending the entrance
 * transition itself.
 */
#include "data/account/AccountData.h"
#include "data/account/records/UserData.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Text.h"
#include "screens/materials/MaterialListLayer.h"
#include "screens/portal/ShopPortalLayer.h"
#include "support/GameTest.h"

using namespace engine;

namespace {

class ShopEntrance : public support::GameTest {
protected:
    // Shows the scene, starts it without an intent and lets two frames pass, so the rows are there
    // to be read. It uses EXPECT, since a fatal ASSERT can stand only in a function that returns
    // nothing.
    ShopPortalLayer* open()
    {
        auto* portal = create<ShopPortalLayer>();
        show(portal);
        EXPECT_TRUE(portal->initWithIntent(nullptr, nullptr));
        stepFrames(2);
        return portal;
    }

    static std::string shown(const ShopPortalLayer::Article& article, const char* path)
    {
        return article.label->find<Text>(path)->getString();
    }
};

class ItemsList : public support::GameTest {
protected:
    // Follows the same order as the entrance's open; the items must already be set when it is
    // called.
    MaterialListLayer* open()
    {
        auto* list = create<MaterialListLayer>();
        show(list);
        EXPECT_TRUE(list->initWithIntent(nullptr, nullptr));
        stepFrames(2);
        return list;
    }
};

}  // namespace

TEST_F(ShopEntrance, TheLaterOfTheTwoBackKeysWinsAndAnythingButANumberLeadsHome)
{
    // Without an intent the way back leads home.
    EXPECT_EQ(ShopPortalLayer::backSceneFrom(nullptr), SCENE_HOME);
    EXPECT_EQ(ShopPortalLayer::backSceneFrom(&(const Intent&)Intent{{"shop_portal_back_scene_id", Value(10013)}}),
              10013);
    const Intent both{{"backwardScene", Value(10031)}, {"shop_portal_back_scene_id", Value(10013)}};
    EXPECT_EQ(ShopPortalLayer::backSceneFrom(&both), 10013);
    // The id is given as text here, and it is not converted even though it holds only digits.
    const Intent words{{"backwardScene", Value("10031")}};
    EXPECT_EQ(ShopPortalLayer::backSceneFrom(&words), SCENE_HOME);
}

TEST_F(ShopEntrance, RowsLieInAClippingPanelBesideTheListFromItsTopAndFollowItsContainer)
{
    ShopPortalLayer* portal = open();
    auto* list = portal->find<ScrollView>("//ScrollView_Big");
    auto* clip = portal->find<Panel>("//GeneratedLayout");
    ASSERT_TRUE(list && clip);
    // The rows hang in a panel beside the list, not inside it, so the list's own clipping is off
    // and the panel does the clipping over the same area.
    EXPECT_EQ(clip->getParent(), list->getParent());
    EXPECT_TRUE(clip->isClippingEnabled());
    EXPECT_FALSE(list->isClippingEnabled());
    EXPECT_EQ(clip->getPosition(), list->getPosition());
    EXPECT_EQ(clip->getContentSize(), list->getContentSize());
    Node* root = clip->find<Node>("Generated_rootInParentLayout");
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(portal->getArticles().size(), 2u);
    // Two rows are shorter than the list: the first hangs from its top, the second one row lower.
    const float top = list->getContentSize().height;
    EXPECT_FLOAT_EQ(portal->getArticles()[0].holder->getPositionY(), top + 64 - 138);
    EXPECT_FLOAT_EQ(portal->getArticles()[1].holder->getPositionY(), top + 64 - 2 * 138);
    // The rows are not children of the list's container, so their root has to copy its position;
    // it does so with the next frame.
    list->setInnerPosition({0, 40});
    stepFrames(1);
    EXPECT_EQ(root->getPosition(), Vec2(0, 40));
}

TEST_F(ShopEntrance, CountsAreHeldBetweenNoneAndFiveNinesAndFollowOnlyTheDisks)
{
    // The amounts cover both ends: 123456 is held at 99,999 and -4 is shown as 0, while 7 and 300
    // pass unchanged.
    UserData& user = AccountData::getInstance()->getUserData();
    user.currency_gold = 123456;
    user.currency_silver = -4;
    user.currency_bronze = 7;
    user.disks = 300;
    ShopPortalLayer* portal = open();
    ASSERT_EQ(portal->getArticles().size(), 2u);
    const ShopPortalLayer::Article& medals = portal->getArticles()[0];
    const ShopPortalLayer::Article& store = portal->getArticles()[1];
    EXPECT_EQ(medals.type, ShopPortalLayer::ARTICLE_MEDAL);
    EXPECT_EQ(store.type, ShopPortalLayer::ARTICLE_STORE);
    EXPECT_EQ(shown(medals, "//GoldNode/pq_num"), "99,999");
    EXPECT_EQ(shown(medals, "//SilverNode/pq_num"), "0");
    EXPECT_EQ(shown(store, "//DiamondNode_0/pq_num"), "300");

    portal->onEnterTransitionFinished();  // as the scene manager does when the entrance ends
    stepFrames(3);
    EXPECT_EQ(portal->getState(), ShopPortalLayer::State::Input);
    // Bronze changes alone and the text must stay at 7. The change of disks afterwards renews
    // every count, and only then does the 8 appear.
    user.currency_bronze = 8;
    stepFrames(2);
    EXPECT_EQ(shown(medals, "//BronzeNode/pq_num"), "7");  // the medals alone change nothing
    user.disks = 310;
    stepFrames(2);
    EXPECT_EQ(shown(medals, "//BronzeNode/pq_num"), "8");
    EXPECT_EQ(shown(store, "//DiamondNode_0/pq_num"), "310");
}

TEST_F(ItemsList, RowsOfFiveFromTheTopAndAViewHighAtLeast)
{
    // A row takes 114 and the list 10 more: five items give 124, a sixth opens a second row for
    // 228 + 10 = 238. With fewer rows than fill the view, the view's height is used.
    EXPECT_EQ(MaterialListLayer::innerHeightFor(0, 716), 716);
    EXPECT_EQ(MaterialListLayer::innerHeightFor(5, 100), 124);
    EXPECT_EQ(MaterialListLayer::innerHeightFor(6, 100), 238);

    Node node;
    // Index 5 is the first icon of the second row: column 0 at x 62, one row of 114 lower at y 62.
    // Index 4 still ends the first row, at x 518 and y 176.
    MaterialListLayer::setIconPosition(&node, 238, 5);
    EXPECT_EQ(node.getPosition(), Vec2(62, 238 - 62 - 114));
    MaterialListLayer::setIconPosition(&node, 238, 4);
    EXPECT_EQ(node.getPosition(), Vec2(62 + 4 * 114, 238 - 62));
}

TEST_F(ItemsList, HeldItemsAreSortedIntoTheirTabsWithCountsUpTo999)
{
    // A key, a material, and a gacha ticket and the stamina, which are never listed.
    AccountData::getInstance()->setItemData({{3, 1500}, {31, 4}, {1, 2}, {6, 10}});
    MaterialListLayer* list = open();
    ASSERT_EQ(list->getOtherEntries().size(), 1u);
    EXPECT_EQ(list->getOtherEntries()[0].itemId, 3);
    // The 1500 held are capped in the entry itself, not only in its text.
    EXPECT_EQ(list->getOtherEntries()[0].count, 999);
    ASSERT_EQ(list->getMaterialEntries().size(), 1u);
    EXPECT_EQ(list->getMaterialEntries()[0].itemId, 31);
    // The list opens on the tab for other items, not on the materials.
    EXPECT_EQ(list->getCurrentTab(), MaterialListLayer::TAB_OTHER);
}
