/*
 * Tests the character book, the grid that lists each dancer of the sample whether owned or not.
 * The first test calls the static sort and text helpers on elements built by hand; the others fill
 * the account with own, build the layer with open and then look at its elements, shown ids,
 * counters and icons. The elements stay in book order, while sortAndNarrowDown decides which ids
 * are shown and in what order. The last test follows a touch from the grid into the detail dialog
 * and back.
 */
#include "data/account/AccountData.h"
#include "data/account/records/UnitData.h"
#include "data/master/ConstData.h"
#include "data/master/records/SkillRecords.h"
#include "data/master/records/UnitRecords.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Text.h"
#include "parts/charadetail/DialogCharaDetail.h"
#include "parts/sort/DialogSortCharacterAppendSortByNumber.h"
#include "screens/charalist/CharacterListLayer.h"
#include "support/GameTest.h"
#include "ui/icons/chara/AutoBatchCharaIconNode.h"

#include <limits>

using namespace engine;

namespace {

using Book = CharacterListLayer;
using Sort = DialogSortCharacterAppendSortByNumber;

class CharacterBook : public support::GameTest {
protected:
    /// Owns the first forms of the given dancers, the first of them acquired first.
    static void own(const std::vector<int32_t>& ids)
    {
        std::vector<UnitData> units;
        int64_t time = 1700000000;
        for (const int32_t id : ids) {
            UnitData unit;
            unit.m_unit_id = id;
            unit.unit_level = 3;
            unit.skill_level = 2;
            // Each dancer is acquired one second after the one before, so the order of the ids is
            // the order of acquisition: own({2, 3, 1, 4}) gives dancer 2 the time 1700000000 and
            // dancer 4 the time 1700000003.
            unit.get_unixtime = time++;
            units.push_back(unit);
        }
        AccountData::getInstance()->setUnitData(std::move(units));
    }

    Book* open()
    {
        book = create<Book>();
        show(book);
        // ASSERT works only in functions that return void, so a failed start is recorded here and
        // the test goes on.
        EXPECT_TRUE(book->initWithIntent(nullptr, nullptr));
        stepFrames(2);
        return book;
    }

    std::string text(const char* path) const { return book->find<Text>(path)->getString(); }

    /// Where the icon of the shown dancer at a place of the grid stands on the screen.
    Vec2 iconAt(int32_t place) const
    {
        // A place counts in the shown order and the elements are in book order, so the place is
        // turned into an id and the element searched by it. The icon's position is relative to its
        // parent, so the parent converts it. A place beyond the shown ids makes at throw.
        for (const Book::ElementData& element : book->getElements()) {
            if (element.unitId == book->getShownUnitIds().at(place))
                return element.icon->getParent()->toWorld(element.icon->getPosition());
        }
        return {};
    }

    static Book::ElementData unowned(int32_t id)
    {
        const UnitDataBase* master = ConstData::getInstance()->getUnitBase(id);
        // The fields owned and unit are left at their defaults, which is what makes this a dancer
        // without an account record.
        return {.unitId = id, .baseId = id, .number = master->zukan_id, .master = master};
    }

    Book* book = nullptr;
};

TEST_F(CharacterBook, ADancerNotOwnedSortsByItsFirstValuesAndTheMissingOnesComeLastEitherWay)
{
    const Book::ElementData stranger = unowned(5);
    const UnitDataBase& m = *stranger.master;
    UnitData unit;
    unit.m_unit_id = 5;
    unit.unit_level = 7;
    unit.attack = 900;
    unit.skill_level = 3;
    unit.get_unixtime = 1800000000;
    // Only numbers above zero count as something put on: 4 and 9 make 2, while 0 and -1 are empty
    // places.
    unit.equipment_item = {4, 0, -1, 9, 0};
    Book::ElementData mine = stranger;
    mine.owned = true;
    // The element only points at the record, so unit has to live as long as mine is used.
    mine.unit = &unit;

    // Of the values that make up the total, mine has only attack set, so its total is 900 like its
    // power. A dancer without an acquisition time gets the largest 64-bit number when ascending,
    // which puts it behind any real time.
    const struct {
        int32_t condition;
        int64_t stranger, mine;
    } cases[] = {
        {Sort::SORT_LEVEL, 1, 7},
        {Sort::SORT_POWER, m.atk_base, 900},
        {Sort::SORT_TOTAL_POWER, int64_t{m.hp_base} + m.atk_base + m.heal_base + m.luck_base, 900},
        {Sort::SORT_EQUIP, 0, 2},
        {Sort::SORT_SKILL, 1, 3},
        {Sort::SORT_NUMBER, m.zukan_id, m.zukan_id},
        {Sort::SORT_GET, std::numeric_limits<int64_t>::max(), 1800000000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.condition);
        EXPECT_EQ(Book::getParameterByCondition(stranger, c.condition, false), c.stranger);
        EXPECT_EQ(Book::getParameterByCondition(mine, c.condition, false), c.mine);
    }
    // Descending, a dancer without an acquisition time has 0, and comes last again.
    EXPECT_EQ(Book::getParameterByCondition(stranger, Sort::SORT_GET, true), 0);
    EXPECT_EQ(Book::getBaseUnitParameterText(stranger, Sort::SORT_EQUIP, true), "0/5");
    EXPECT_EQ(Book::getBaseUnitParameterText(stranger, Sort::SORT_GET, true), "");

    // Equal values fall to the book number, in the chosen direction.
    const Book::ElementData other = unowned(9);
    ASSERT_EQ(Book::getParameterByCondition(stranger, Sort::SORT_LEVEL, true), 1);
    // Both are at level 1, so the number decides: 5 comes before 9 ascending, and 9 before 5
    // descending.
    EXPECT_TRUE(Book::sortElementData(stranger, other, Sort::SORT_LEVEL, false));
    EXPECT_TRUE(Book::sortElementData(other, stranger, Sort::SORT_LEVEL, true));
    // An element must not come before itself in either direction; the standard sorting functions
    // need such a strict order.
    EXPECT_FALSE(Book::sortElementData(other, other, Sort::SORT_LEVEL, true));

    // Only the first pair spells out its type, and the others take it from there. The values -1
    // and 12 give 2, the same answer as 1, 7 and 11.
    for (const auto& [condition, shown] : {std::pair(0, 8), {1, 2}, {7, 2}, {10, 11}, {11, 2}, {-1, 2}, {12, 2}})
        EXPECT_EQ(Book::convertSortConditionForCharaIconNode(condition), shown) << condition;
}

TEST_F(CharacterBook, ListsEveryDancerByNumberOwnedOnesInColourAndCountsOnlyTheShownOwnedOnes)
{
    own({2, 3, 1, 4});
    open();
    const std::vector<Book::ElementData>& elements = book->getElements();
    ASSERT_EQ(elements.size(), 24u);
    // The comparison is strict, so two elements with the same number would fail as well.
    for (size_t n = 1; n < elements.size(); ++n)
        EXPECT_LT(elements[n - 1].number, elements[n].number);
    EXPECT_TRUE(elements[0].owned);
    EXPECT_FALSE(elements[4].owned);
    EXPECT_EQ(text("//pq_Numerator"), "4");
    EXPECT_EQ(text("//pq_Denominator"), "24");

    // Fire only: one of the four is fire; the total keeps counting every dancer.
    book->sortAndNarrowDown(31, 1, 7, 0, -1, -1, Sort::SORT_GET, false);
    // Dancer 3 is the only owned one among the fire dancers. The others share the largest
    // acquisition time and so follow by number.
    EXPECT_EQ(text("//pq_Numerator"), "1");
    EXPECT_EQ(text("//pq_Denominator"), "24");
    EXPECT_EQ(book->getShownUnitIds(), (std::vector<int32_t>{3, 7, 11, 15, 19, 23}));

    // Ascending by acquisition the owned come first, in the order they came; the rest by number.
    book->sortAndNarrowDown(31, 15, 7, 0, -1, -1, Sort::SORT_GET, false);
    // Both iterators must come from one vector, so this relies on getShownUnitIds giving the same
    // one on each call.
    const std::vector<int32_t> first(book->getShownUnitIds().begin(), book->getShownUnitIds().begin() + 6);
    EXPECT_EQ(first, (std::vector<int32_t>{2, 3, 1, 4, 5, 6}));

    // Nothing shown: the grid is as tall as its view and both counts still show.
    book->sortAndNarrowDown(0, 15, 7, 0, -1, -1, Sort::SORT_NUMBER, false);
    // A rarity mask of 0 matches nobody. The inner height then has to fall back to the height of
    // the view and not to zero.
    EXPECT_EQ(book->getScrollView()->getInnerSize().height, book->getScrollView()->getContentSize().height);
    EXPECT_EQ(text("//pq_Numerator"), "0");
    EXPECT_EQ(text("//pq_Denominator"), "24");
}

TEST_F(CharacterBook, ASortAfterTheDancersWereFetchedAgainReadsTheNewRecords)
{
    own({2, 3, 1, 4});
    open();

    // Fetched again, as after an accessory is put on in a detail: the third dancer has grown meanwhile.
    std::vector<UnitData> fetched = AccountData::getInstance()->getUnits();
    // Index 2 is dancer 1, since own keeps the given order. The list is a copy, so the account
    // changes only when it is handed back. Elements hold their record by pointer, so the book has
    // to look the records up again before sorting; by the old ones dancer 1 would tie at level 3
    // and the list would begin 4, 3, 2, 1.
    fetched[2].unit_level = 40;
    AccountData::getInstance()->setUnitData(std::move(fetched));

    // Highest level first: the grown one, then the other three at level 3 and the first of those not owned, at 1, each
    // tie by book number downwards.
    book->sortAndNarrowDown(31, 15, 7, 0, -1, -1, Sort::SORT_LEVEL, true);
    const std::vector<int32_t> first(book->getShownUnitIds().begin(), book->getShownUnitIds().begin() + 5);
    EXPECT_EQ(first, (std::vector<int32_t>{1, 4, 3, 2, 24}));
}

TEST_F(CharacterBook, SortedByASkillEveryIconNamesThatSkillOwnedOrNot)
{
    own({1, 2, 3, 4, 5, 6});
    open();
    const ConstData* master = ConstData::getInstance();
    // A long name is cut and ends in an ellipsis.
    const auto expectNamed = [](const AutoBatchCharaIconNode* icon, const std::string& name) {
        std::string shown = icon->getShownName();
        // The ellipsis is several bytes long in UTF-8, so its whole size is cut off before the
        // rest is compared with the start of the name.
        const std::string ellipsis = "…";
        if (shown.ends_with(ellipsis)) {
            shown.resize(shown.size() - ellipsis.size());
            EXPECT_TRUE(name.starts_with(shown)) << shown << " / " << name;
        } else {
            EXPECT_EQ(shown, name);
        }
    };
    int32_t checked[2] = {};
    // Ability comes round a second time to show that a sort replaces the name left by the one
    // before.
    for (const int32_t condition : {Sort::SORT_ABILITY, Sort::SORT_SKILL, Sort::SORT_ABILITY}) {
        // The first four arguments are the masks for rarity, attribute, role and event; 31, 15, 7
        // and 0 let everyone through.
        book->sortAndNarrowDown(31, 15, 7, 0, -1, -1, condition, false);
        for (const Book::ElementData& element : book->getElements()) {
            const SkillDataBase* skill = master->getSkillBase(element.master->skill_id);
            const AbilityDataBase* ability = master->getAbilityBase(element.master->ability_id);
            // If a name is missing or both are equal, the icon cannot tell which of the two it
            // shows.
            if (!skill || !ability || skill->name == ability->name)
                continue;
            SCOPED_TRACE(element.baseId);
            expectNamed(element.icon, condition == Sort::SORT_SKILL ? skill->name : ability->name);
            ++checked[element.owned ? 1 : 0];
        }
    }
    // The loop may skip dancers, so this makes sure that at least one not owned and one owned were
    // really compared.
    EXPECT_GT(checked[0], 0);
    EXPECT_GT(checked[1], 0);
}

TEST_F(CharacterBook, AHoldOpensTheDetailWhileTheFingerIsDownAndADragOpensNothing)
{
    own({1, 2});
    open();
    book->sortAndNarrowDown(31, 15, 7, 0, -1, -1, Sort::SORT_NUMBER, true);
    // By number downwards the places hold 24, 23, 22, 21 and 20, and places count from 0.
    const Vec2 fifth = iconAt(4);  // dancer 20, not owned

    touchDown(fifth);
    // This is just past the hold time and the finger has not been lifted, so the release cannot be
    // what opens the detail.
    stepSeconds(Book::LONG_TOUCH_TIME + 0.05f);
    EXPECT_TRUE(book->isDetailOpen());
    touchUp(fifth);
    stepSeconds(1);
    // The detail pages through the dancers in the shown order, so its page index equals the
    // touched place.
    EXPECT_EQ(book->getDetailDialog()->getArg()._unitBaseIdList, book->getShownUnitIds());
    EXPECT_EQ(book->getDetailDialog()->getPageIndex(), 4);
    book->backButtonFunc();
    EXPECT_TRUE(stepUntil([&] { return !book->isDetailOpen(); }));

    // The slack is an exclusive limit: a move of exactly TAP_SLACK is already a drag and opens
    // nothing, while one shorter by 2 still counts as a tap.
    drag(fifth, fifth + Vec2(0, Book::TAP_SLACK), 10);
    stepSeconds(1);
    EXPECT_FALSE(book->isDetailOpen());
    drag(fifth, fifth + Vec2(0, Book::TAP_SLACK - 2), 10);
    stepSeconds(0.2f);
    EXPECT_TRUE(book->isDetailOpen());
}

}  // namespace
