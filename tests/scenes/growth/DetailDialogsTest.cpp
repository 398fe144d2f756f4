/*
 * Drives the accessory, material, voice and item list views of the growth scene against the sample
 * content. Most tests fill the account first, then create a view and set it up, and give it an
 * argument or open it last, because the views build their lists from what the account holds at
 * that moment. Helpers replace whole account lists rather than adding to them, so a later call
 * wipes the earlier state. Where a dialog opens or closes, time is stepped before its state is
 * read. The filter, sort and voice line rules are static functions and are checked without a
 * dialog.
 */
#include "base/logic/GameLogic.h"
#include "base/platform/UserPreferences.h"
#include "data/account/AccountData.h"
#include "data/account/records/UserData.h"
#include "data/master/ConstData.h"
#include "data/master/MasterTables.h"
#include "data/master/records/AccessoryRecords.h"
#include "data/master/records/ItemRecords.h"
#include "data/master/records/UnitRecords.h"
#include "parts/charadetail/DialogCharaDetail.h"
#include "parts/equipment/DialogCharaEquipment.h"
#include "screens/strengthen/CharaStrengthenUseItemListNode.h"
#include "support/GameTest.h"
#include "ui/dialogs/DialogAccessoryDetail2.h"
#include "ui/dialogs/DialogMaterialDetail.h"

using namespace engine;

namespace {

// Sample dancers: 1 is a three-star water dancer with one open slot at its first awakening, 21 a five-star one with
// three. Sample accessories: 1 Paper Fan (one star, no ability), 3 Candy Apple (two stars), 4 Water Balloon (three
// stars, water dancers only), 9 Fox Mask (four stars, with an ability).
constexpr int32_t THREE_STAR = 1;
constexpr int32_t FIVE_STAR = 21;
constexpr int32_t OTHER_DANCER = 2;  // a wind dancer

// Shares the account helpers and one touch lock. Owned accessory ids and master ids are different
// numbers here, and the expectations below mix both, so check which one a call takes.
class DetailDialogsTest : public support::GameTest {
protected:
    AccountData& account() { return *AccountData::getInstance(); }

    // Replaces the account's units. Each one starts at level 1 with both skill levels at 1, and
    // its unit id doubles as the key that getUnitDataFromUBID looks up later.
    void ownUnits(std::initializer_list<int32_t> ids)
    {
        std::vector<UnitData> units;
        for (const int32_t id : ids) {
            UnitData unit;
            unit.m_unit_id = id;
            unit.unit_level = 1;
            unit.skill_level = unit.leader_skill_level = 1;
            units.push_back(unit);
        }
        account().setUnitData(units);
    }

    /// Owned ids count from 1 in the order given.
    void ownAccessories(std::initializer_list<std::pair<int32_t, int32_t>> masterAndLevel)
    {
        std::vector<AccessoryData> accessories;
        // Incremented before use, so {{1, 1}, {3, 1}} yields owned id 1 for master 1 and owned id
        // 2 for master 3.
        int32_t id = 0;
        for (const auto& [master, level] : masterAndLevel) {
            AccessoryData accessory;
            accessory.user_accessory_id = ++id;
            accessory.m_accessory_id = master;
            accessory.accessory_level = level;
            // The same for every accessory, so levels passed in should stay within 1 to 5.
            accessory.max_level = 5;
            accessories.push_back(accessory);
        }
        account().setAccessoryData(accessories);
        // The derived values are worked out after storing, on the account's records, and by
        // reference so that a loop copy does not swallow the result.
        for (AccessoryData& accessory : account().getAccessories())
            GameLogic::calcAccessoryData(&accessory);
    }

    // Returns owned ids in display order. The entry that takes an accessory off appears among them
    // as -1.
    std::vector<int32_t> listedIds(const DialogCharaEquipment& dialog)
    {
        std::vector<int32_t> ids;
        for (const AccessoryData& accessory : dialog.getListData())
            ids.push_back(accessory.user_accessory_id);
        return ids;
    }

    // Leaves the unit unset, because the list depends on it. A test calls setUnit before it reads
    // the list or asks for an automatic choice.
    DialogCharaEquipment* equipment()
    {
        auto* dialog = show(DialogCharaEquipment::create());
        dialog->setTouchManager(&lock);
        dialog->setup();
        return dialog;
    }

    // Handed to the dialogs by address, so it has to stay in place while they are in use.
    TouchManager lock;
};

TEST_F(DetailDialogsTest, TheVoiceWindowHasALineForEachAwakeningTheRarityReaches)
{
    // The rarities sit on both sides of the two steps: going from 9 to 10 adds a line and going
    // from 49 to 50 adds another, while the count stays at 14 in between.
    const struct {
        int32_t rarity;
        size_t lines;
    } cases[] = {{9, 13}, {10, 14}, {49, 14}, {50, 15}};
    for (const auto& entry : cases) {
        UnitDataBase unit;
        unit.rarity = entry.rarity;
        unit.voice_id = 7;
        unit.textData.speech_text = {"one", "two", "three"};
        const auto lines = DialogCharaDetail::VoiceWindow::linesOf(unit);
        // Stops the test before the indexing below could run past a list that is too short.
        ASSERT_EQ(lines.size(), entry.lines) << entry.rarity;
        EXPECT_EQ(lines.front().voice, VC_STG_START_A);
        EXPECT_EQ(lines[9].voice, VC_SYS_HOME_A);
        // The third speech text sits at index 11 even for the lowest rarity, whose 13 lines end at
        // index 12.
        EXPECT_EQ(lines[11].text, "three");
        // The unit's voice id has to reach the last line too, which is a different line for each
        // count.
        EXPECT_EQ(lines.back().voiceId, 7);
    }
}

TEST_F(DetailDialogsTest, TheListFiltersByRarityAndAbilityAndNeverShowsFourStars)
{
    // Only the sorting fields are set. The rarity and ability toggles keep their defaults, which
    // let one and two stars through, with or without an ability.
    DialogStrainAndSort::Parameters all;
    all._category._type = DialogStrainAndSort::KEY_ACQUISITION;
    all._direction._type = DialogStrainAndSort::ORDER_DESCENDING;
    ownAccessories({{1, 1}, {3, 1}, {4, 1}, {9, 1}});
    // Takes owned ids: 1 is the Paper Fan, 2 the Candy Apple, 3 the Water Balloon and 4 the Fox
    // Mask.
    const auto passes = [&](int32_t id, const DialogStrainAndSort::Parameters& parameters) {
        return DialogCharaEquipment::isDrawAccessoryListIconStrainConditions(account().getAccessoryData(id),
                                                                             &parameters);
    };
    EXPECT_TRUE(passes(1, all));
    EXPECT_TRUE(passes(3, all));
    EXPECT_FALSE(passes(4, all)) << "four stars and more never show";
    // An id that nobody owns may lead to a null record, which counts as not shown.
    EXPECT_FALSE(DialogCharaEquipment::isDrawAccessoryListIconStrainConditions(nullptr, &all));

    // Each variant is a copy, so switching off one toggle leaves the other checks unaffected.
    DialogStrainAndSort::Parameters noOneStar = all;
    noOneStar._isToggledOn_rarity1 = false;
    EXPECT_FALSE(passes(1, noOneStar));
    EXPECT_TRUE(passes(2, noOneStar));
    // With this toggle off, an accessory without an ability drops out, as the Paper Fan does.
    DialogStrainAndSort::Parameters noPlain = all;
    noPlain._isToggledOn_vanilla = false;
    EXPECT_FALSE(passes(1, noPlain));
}

TEST_F(DetailDialogsTest, TheListSortsByItsKeyThenByMasterIdInTheSameDirection)
{
    // Owned 1 is master 2 at level 3, owned 2 is master 1 at level 3, owned 3 is master 3 at level
    // 1 and owned 4 is master 1 at level 2. Owned 1 and 2 tie on level, which brings the master id
    // into play.
    ownAccessories({{2, 3}, {1, 3}, {3, 1}, {1, 2}});
    // Sorted as a copy, so the account keeps its own order.
    std::vector<AccessoryData> list = account().getAccessories();
    DialogStrainAndSort::Parameters byLevel;
    byLevel._category._type = DialogStrainAndSort::KEY_STRENGTHENING;
    byLevel._direction._type = DialogStrainAndSort::ORDER_ASCENDING;
    DialogCharaEquipment::sortAccessoryListData(&list, &byLevel);
    std::vector<int32_t> order;
    for (const AccessoryData& accessory : list)
        order.push_back(accessory.user_accessory_id);
    // Levels 1 and 2 put owned 3 and 4 first. In the tie at level 3, master 1 comes before master
    // 2, so owned 2 precedes owned 1.
    EXPECT_EQ(order, (std::vector<int32_t>{3, 4, 2, 1}));

    byLevel._direction._type = DialogStrainAndSort::ORDER_DESCENDING;
    DialogCharaEquipment::sortAccessoryListData(&list, &byLevel);
    order.clear();
    for (const AccessoryData& accessory : list)
        order.push_back(accessory.user_accessory_id);
    // The exact reverse, because the tie on level is also resolved by descending master id.
    EXPECT_EQ(order, (std::vector<int32_t>{1, 2, 4, 3}));
    DialogCharaEquipment::sortAccessoryListData(nullptr, &byLevel);  // harmless
}

TEST_F(DetailDialogsTest, TheListStartsWithTheRemoveEntryAndTheFirstChoiceIsNewestFirst)
{
    // Overwritten before the dialog is set up, so that a choice stored earlier cannot decide the
    // order checked below.
    UserPreferences::getInstance()->setStringForKey(DialogCharaEquipment::Nonvoratile::KEY, "");
    ownUnits({THREE_STAR, OTHER_DANCER});
    ownAccessories({{1, 1}, {3, 1}, {9, 1}, {4, 1}});
    DialogCharaEquipment* dialog = equipment();
    dialog->setUnit(THREE_STAR);
    // Owned 3 is the Fox Mask, so the newest first order 4, 3, 2, 1 loses its 3. The remove entry
    // stands in front whatever the sorting.
    EXPECT_EQ(listedIds(*dialog), (std::vector<int32_t>{-1, 4, 2, 1})) << "the Fox Mask stays out";
    // Setting another unit on the same dialog has to rebuild the list, since the dancer's
    // attribute decides what can be worn.
    dialog->setUnit(OTHER_DANCER);
    EXPECT_EQ(listedIds(*dialog), (std::vector<int32_t>{-1, 2, 1})) << "a wind dancer cannot wear the Water Balloon";
    EXPECT_EQ(dialog->getNonvolatile().parameters._category._type, DialogStrainAndSort::KEY_ACQUISITION);
}

// The result has five places holding owned ids, 0 for an open slot left empty and -1 for a slot
// that is not open. The five-star dancer has three open slots, so power picks the fans 1 and 2,
// then the candy apple 4, and closes with two -1. The level 5 headband, owned id 3, is skipped
// because the other dancer wears it.
TEST_F(DetailDialogsTest, TheAutomaticChoiceFillsOpenSlotsByPriorityFromWhatNobodyElseWears)
{
    ownUnits({FIVE_STAR, OTHER_DANCER});
    // Two fans, a headband and a candy apple; the second dancer wears the headband.
    ownAccessories({{1, 1}, {1, 1}, {2, 5}, {3, 1}});
    // Equipment slots hold owned ids, so 3 means the headband here, although master id 3 is the
    // Candy Apple. It is set before the dialog looks for free accessories.
    account().getUnitDataFromUBID(OTHER_DANCER)->equipment_item[0] = 3;
    DialogCharaEquipment* dialog = equipment();
    dialog->setUnit(FIVE_STAR);

    // The fans add the same power, so the smaller owned id goes first.
    EXPECT_EQ(dialog->getRequestAccesoryCalc(DialogCharaEquipment::REQUEST_POWER),
              (std::vector<int32_t>{1, 2, 4, -1, -1}));
    const std::vector<int32_t> byHp = dialog->getRequestAccesoryCalc(DialogCharaEquipment::REQUEST_HP);
    EXPECT_EQ(byHp[0], 4) << "the candy apple is the only one of them with HP";
    // The fourth slot is closed for this dancer whichever value is asked for.
    EXPECT_EQ(byHp[3], -1);

    ownUnits({THREE_STAR});
    ownAccessories({});
    // Called again after the account has changed, so the dialog works from the new unit and the
    // now empty accessory list.
    dialog->setUnit(THREE_STAR);
    EXPECT_EQ(dialog->getRequestAccesoryCalc(DialogCharaEquipment::REQUEST_LUCK),
              (std::vector<int32_t>{0, -1, -1, -1, -1}));
}

TEST_F(DetailDialogsTest, AMasterAccessoryIsShownReadOnlyAndSendsNothing)
{
    auto* dialog = show(DialogAccessoryDetail2::create());
    dialog->setTouchManager(&lock);
    dialog->setup();
    int32_t finished = 0;
    dialog->setFinishedFunc([&] { ++finished; });
    // Takes a master id, so no owned accessory is needed, and the account is left unfilled here.
    dialog->setArg_byAccBaseId(1, false);
    dialog->openDialog();
    stepSeconds(0.5f);
    EXPECT_EQ(dialog->getState(), DialogAccessoryDetail2::Step::Open);
    const auto result = dialog->getResult();
    EXPECT_FALSE(result.canChangeLock);
    // True means that there was something to close. The same call returns false at the end, when
    // the dialog is already closed.
    EXPECT_TRUE(dialog->closeSomething());
    stepSeconds(0.5f);
    // Counted after the closing time has passed, and exactly once.
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(dialog->getResult().result, DialogAccessoryDetail2::RESULT_NONE);
    EXPECT_FALSE(dialog->closeSomething());
}

TEST_F(DetailDialogsTest, AMaterialListsOnlyStagesThatExistAndTheBackKeyClosesTheNoticeFirst)
{
    auto* dialog = show(DialogMaterialDetail::create());
    dialog->setTouchManager(&lock);
    dialog->setup(&lock);
    int32_t material = 0;
    // Takes the first material that at least one stage drops, so the test does not depend on a
    // fixed id and the stage list has something to show.
    for (const ItemDataBase& item : ConstData::getInstance()->tables().items) {
        if (item.effect_type == ItemDataBase::Material &&
            !ConstData::getInstance()->getStageListFromDropItemID(item.item_id).empty()) {
            material = item.item_id;
            break;
        }
    }
    // Without such a material in the content, the checks below would have nothing to look at.
    ASSERT_GT(material, 0);
    dialog->setArg(material, false, false);
    dialog->openDialog();
    stepSeconds(0.5f);
    EXPECT_FALSE(dialog->getStageList().empty());
    for (const int32_t stage : dialog->getStageList())
        EXPECT_NE(ConstData::getInstance()->getStageInfoFromStageID(stage), nullptr);
    EXPECT_TRUE(dialog->closeSomething());
    stepSeconds(0.5f);
    // Closing by the back key must not look like picking a stage.
    EXPECT_FALSE(dialog->isStageChosen());
    EXPECT_FALSE(dialog->closeSomething());
}

// The inner height is the larger of the view and 12 + 132 per held item. For the 540 high view,
// three items need 408 and leave it at 540, while five need 672 and make it scroll. Row i, counted
// from 0, stands at inner - 4 - 132 * (i + 1), so the second one is at 540 - 4 - 264 = 272.
TEST_F(DetailDialogsTest, TheItemListHasARowForEachKnownItemAndATapReportsItAndHides)
{
    auto* list = show(CharaStrengthenUseItemListNode::create());
    account().setItemData({});
    list->setup();
    const float view = list->getScrollView()->getContentSize().height;
    EXPECT_FLOAT_EQ(list->getScrollView()->getInnerSize().height, view) << "12 points, as tall as the view";
    EXPECT_EQ(list->getScrollView()->getInnerContainer()->getChildCount(), 0);

    // Item 999999 has no record and is left out, but still counts for the height.
    account().setItemData({{.id = 1, .num = 3}, {.id = 2, .num = 1}, {.id = 999999, .num = 1}});
    list->renew();
    // Guards the access to the second child below.
    ASSERT_EQ(list->getScrollView()->getInnerContainer()->getChildCount(), 2);
    const float inner = list->getScrollView()->getInnerSize().height;
    EXPECT_FLOAT_EQ(list->getScrollView()->getInnerContainer()->getChildren()[1]->getPositionY(), inner - 4 - 132 * 2);
    account().setItemData(
        {{.id = 1, .num = 1}, {.id = 2, .num = 1}, {.id = 3, .num = 1}, {.id = 4, .num = 1}, {.id = 5, .num = 1}});
    list->renew();
    EXPECT_FLOAT_EQ(list->getScrollView()->getInnerSize().height, std::max(view, 12.f + 132 * 5));
    account().setItemData({{.id = 1, .num = 3}, {.id = 2, .num = 1}, {.id = 999999, .num = 1}});
    list->renew();
    // The mode takes effect at the next renew, which then leaves only the row of item 2.
    list->hiddenItemMode = CharaStrengthenUseItemListNode::HIDE_ITEM_1;
    list->renew();
    ASSERT_EQ(list->getScrollView()->getInnerContainer()->getChildCount(), 1);

    int32_t decided = 0;
    list->setDecidedFunc([&](int32_t itemId) { decided = itemId; });
    stepFrames();
    auto* button = list->getScrollView()->getInnerContainer()->getChildren().front()->find<Button>("pq_Button");
    ASSERT_NE(button, nullptr);
    tap(button);
    // The report carries the item id, not the row index, which is 0 here.
    EXPECT_EQ(decided, 2);
    EXPECT_EQ(list->selectedItemId, 2);
    EXPECT_FALSE(list->isVisible());
}

TEST_F(DetailDialogsTest, ARowPressedInsideTheItemListsViewShrinksUntilReleased)
{
    auto* list = show(CharaStrengthenUseItemListNode::create());
    account().setItemData({{.id = 1, .num = 3}, {.id = 2, .num = 1}});
    list->setup();
    stepFrames();

    // The view stands at (30, 150) from its bottom left corner, 580 wide and 540 high.
    const std::pair<Vec2, bool> points[] = {
        {{320, 420}, true},  {{31, 689}, true},   {{609, 151}, true}, {{320, 691}, false},
        {{320, 149}, false}, {{320, 100}, false}, {{29, 420}, false}, {{611, 420}, false},
    };
    // The view covers x from 30 to 610 and y from 150 to 690. The points near an edge lie one unit
    // inside or outside, so (31, 689) counts and (320, 691) does not.
    for (const auto& [point, inside] : points)
        EXPECT_EQ(list->judgementInScrollView(point), inside) << point.x << ", " << point.y;

    auto* button = list->getScrollView()->getInnerContainer()->getChildren().front()->find<Button>("pq_Button");
    ASSERT_NE(button, nullptr);
    // Half the button's size is its middle in its own space. Converting it to world space accounts
    // for the row and the scrolled container.
    const Vec2 middle = button->toWorld(Vec2(button->getContentSize().width, button->getContentSize().height) / 2);
    touchDown(middle);
    EXPECT_FLOAT_EQ(button->getScale(), 0.98f);
    touchUp(middle);
    // The release both restores the scale and counts as a tap, so the first row's item is selected
    // afterwards.
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
    EXPECT_EQ(list->selectedItemId, 1);
}

}  // namespace

// Stands outside the unnamed namespace, yet still reaches the fixture, because names in it are
// visible throughout this translation unit.
TEST_F(DetailDialogsTest, BothItemDetailsCloseByTheirCloseButtonAndSaySo)
{
    auto* accessory = show(DialogAccessoryDetail2::create());
    accessory->setTouchManager(&lock);
    accessory->setup();
    accessory->setArg_byAccBaseId(1, false);
    auto* material = show(DialogMaterialDetail::create());
    material->setTouchManager(&lock);
    material->setup(&lock);
    // The details open for any item, so the first record will do.
    material->setArg(ConstData::getInstance()->tables().items.front().item_id, false, true);
    int32_t touched = 0;
    accessory->setCloseTouchedFunc([&] { ++touched; });
    material->setCloseTouchedFunc([&] { ++touched; });

    // The base pointer is enough to open and search a dialog, while each closure keeps the
    // concrete type that closeSomething is called on.
    const std::pair<DialogBase*, std::function<bool()>> dialogs[] = {
        {accessory, [accessory] { return accessory->closeSomething(); }},
        {material, [material] { return material->closeSomething(); }}};
    for (const auto& [dialog, closeSomething] : dialogs) {
        // Both callbacks share the counter. Resetting it each round shows that the dialog just
        // tapped made the report.
        touched = 0;
        dialog->openDialog();
        stepSeconds(0.5f);
        Node* close = dialog->find<Node>("//CloseButton");
        ASSERT_NE(close, nullptr) << dialog->getName();
        tap(close);
        stepSeconds(0.5f);
        EXPECT_EQ(touched, 1) << dialog->getName();
        // False shows that the button has closed the dialog and left nothing for the back key.
        EXPECT_FALSE(closeSomething()) << dialog->getName() << ": closed";
    }
}
