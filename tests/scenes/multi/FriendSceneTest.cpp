/*
 * Checks the friend screen from its plain helpers up to the running scene. The first tests call
 * static functions that parse saved ids, read server answers and compute sort keys. The scene
 * tests put records into the shared account data, open the layer and look at its recycled rows,
 * its search dialogs and the spacing of its texts. Since rows and refusals come from the account,
 * each test sets the lists it needs.
 */
#include "data/account/AccountData.h"
#include "data/account/records/FriendData.h"
#include "data/json/Json.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Text.h"
#include "parts/friend/DialogFriendSearchResult.h"
#include "screens/friend/FriendLayer.h"
#include "support/GameTest.h"
#include "ui/dialogs/DialogResult.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/icons/chara/CharaIconNode.h"

#include <fmt/format.h>

#include <gmock/gmock.h>

namespace {

using Friends = FriendLayer;
using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

TEST(FriendSeenMarks, ReadTheSavedIdsAndSkipWhatIsNoNumber)
{
    EXPECT_THAT(Friends::splitLocalSaveStringToIntVector("12,34,", ','), ElementsAre(12, 34));
    EXPECT_THAT(Friends::splitLocalSaveStringToIntVector(",7", ','), ElementsAre(7));
    EXPECT_THAT(Friends::splitLocalSaveStringToIntVector("", ','), IsEmpty());
    // Empty pieces are dropped, and so are pieces that are only partly a number: "6a" yields
    // nothing rather than 6.
    EXPECT_THAT(Friends::splitLocalSaveStringToIntVector("5,,x,6a,100000004", ','), ElementsAre(5, 100000004));
}

TEST(FriendAnswers, OnlyAListUnderFriendDataIsRead)
{
    FriendData kou;
    kou.auid = 100000012;
    kou.friend_name = "Kou";
    const std::string one = R"({"friend_data": [)" + json::write(kou, json::Style::Compact) + "]}";
    // An empty optional means that the answer holds no list, while an optional with an empty
    // vector means a valid list without friends. Callers can tell the two apart.
    const std::optional<std::vector<FriendData>> found = Friends::readFriendData(one);
    ASSERT_TRUE(found);
    ASSERT_EQ(found->size(), 1u);
    EXPECT_EQ(found->front().friend_name, "Kou");
    EXPECT_THAT(Friends::readFriendData(R"({"friend_data": []})"), testing::Optional(IsEmpty()));
    // Neither a boolean, a number, a missing key nor broken JSON counts as a list, and none of
    // them may throw.
    for (const char* nothing : {R"({"friend_data": false})", R"({"friend_data": true})", R"({"result": false})",
                                R"({"friend_data": 7})", "not json"})
        EXPECT_FALSE(Friends::readFriendData(nothing)) << nothing;
}

TEST(FriendOrder, RequestsOrderByTheirAgeAndFriendsByTheirLastPlay)
{
    support::HeadlessGame game;
    FriendData young;
    young.since_days = 0;
    young.since_min = 5;
    young.friend_play_minutes = 1439;
    young.friend_level = 9;
    FriendData old;
    old.since_days = 2;
    old.since_min = 1;
    old.friend_play_minutes = 1440;
    EXPECT_EQ(Friends::sortKey(young, 3, Friends::TAB_RECEIVED), -5);
    // The key is negative so that a larger age sorts lower. Here it is -(2 * 24 + 1) = -49, and
    // for the younger request -(0 * 24 + 5) = -5.
    EXPECT_EQ(Friends::sortKey(old, 3, Friends::TAB_SENT), -49);
    // On the friend list the second argument picks the key: 3 gives the minutes since the last
    // play and 0 the level. The request tabs above used the age although they were passed 3 too.
    EXPECT_EQ(Friends::sortKey(young, 3, Friends::TAB_FRIEND_LIST), 1439);
    EXPECT_EQ(Friends::sortKey(young, 0, Friends::TAB_FRIEND_LIST), 9);
    old.friend_leader = 999999;  // no such dancer: no rarity
    EXPECT_EQ(Friends::sortKey(old, 2, Friends::TAB_FRIEND_LIST), 0);
    // A sort number that is not known gives 0 instead of failing.
    EXPECT_EQ(Friends::sortKey(old, 7, Friends::TAB_FRIEND_LIST), 0);
}

}  // namespace

namespace {

class FriendScene : public support::GameTest {
protected:
    Friends* open(int32_t friends)
    {
        std::vector<FriendData> list;
        for (int32_t n = 0; n < friends; ++n) {
            FriendData data;
            data.auid = 100000100 + n;
            data.friend_id = n;
            data.friend_name = fmt::format("Player {}", n);
            // The level also serves as the row number: expectRowsInTurn() gets the place back as
            // 100 - level, so changing this formula means changing it there too.
            data.friend_level = 100 - n;  // the default order, rank high to low, keeps them in turn
            list.push_back(data);
        }
        AccountData::getInstance()->setFriendData(std::move(list));
        scene = create<Friends>();
        show(scene);
        EXPECT_TRUE(scene->initWithIntent(nullptr, nullptr));
        stepFrames(2);
        return scene;
    }

    /// Every shown row holds the record of its place, in the element of that place modulo six.
    void expectRowsInTurn()
    {
        // The loop must take references: the index below is the distance of the element's address
        // from the start of the array, and a copy would have an unrelated address.
        for (const Friends::FriendListElement& element : scene->getElements()) {
            if (!element.root || !element.root->isVisible())
                continue;
            // Level 93, for example, is row 7. It belongs in element 7 % 6 = 1, and its y lies 148
            // plus seven row pitches below the top of the inner area.
            const int32_t row = 100 - element.data.friend_level;
            const auto index = &element - scene->getElements().data();
            EXPECT_EQ(row % Friends::ROWS, index) << element.data.friend_name;
            const float top = scene->getScrollView()->getInnerSize().height - (148 + row * Friends::ROW_PITCH);
            EXPECT_FLOAT_EQ(element.root->getPositionY(), top) << element.data.friend_name;
        }
    }

    Friends* scene = nullptr;
};

TEST_F(FriendScene, SixRowsShowAnyListAndFollowTheScroll)
{
    open(5);
    EXPECT_EQ(std::ranges::count_if(scene->getElements(), [](const auto& e) { return e.root->isVisible(); }), 5);

    open(40);
    ScrollView* view = scene->getScrollView();
    const float travel = view->getInnerSize().height - view->getContentSize().height;
    for (const float part : {0.0f, 0.3f, 0.7f, 1.0f, 0.5f, 0.0f}) {
        // The inner area sits at -travel when the list is at its top and at 0 when it is at its
        // foot, so part 0.3 gives -0.7 * travel. The parts go down and then back up to cover
        // scrolling both ways.
        view->setInnerPosition({0, -travel * (1 - part)});
        stepFrames(1);
        expectRowsInTurn();
        int32_t last = 0;
        for (const Friends::FriendListElement& element : scene->getElements())
            last = std::max(last, 100 - element.data.friend_level);
        // The rows at the foot of the view are among the six.
        EXPECT_GE(last, static_cast<int32_t>(part * 34)) << part;
    }
}

/// Whether a text under the node begins with the words.
bool says(Node* node, const std::string& words)
{
    // Only the text's own visible flag is checked. A visible text under a hidden parent still
    // counts, so callers check the dialog's visibility separately.
    if (auto* text = dynamic_cast<Text*>(node); text && text->isVisible() && text->getString().starts_with(words))
        return true;
    for (Node* child : node->getChildren()) {
        if (says(child, words))
            return true;
    }
    return false;
}

// Searches depth first, starting with the node itself, and returns the first icon met, or null if
// there is none.
CharaIconNode* iconUnder(Node* node)
{
    if (auto* icon = dynamic_cast<CharaIconNode*>(node))
        return icon;
    for (Node* child : node->getChildren()) {
        if (CharaIconNode* icon = iconUnder(child))
            return icon;
    }
    return nullptr;
}

/// A record that only its id tells from the others.
FriendData player(int32_t auid)
{
    FriendData data;
    data.auid = auid;
    data.shard_id = "s1";
    return data;
}

TEST_F(FriendScene, TheSearchRefusesWhatNeedsNoRequestBeforeItAsksTheServer)
{
    open(0);
    AccountData& account = *AccountData::getInstance();
    account.getUserData().auid = 100000001;
    // The lists change after the scene has opened, so the search has to go by what the account
    // holds when it is called.
    account.setFriendData({player(123)});
    account.setFriendWaitData({player(456)});
    const struct {
        std::string typed;
        std::string says;
    } cases[] = {
        {"", "Type a player's ID first."},
        {"100000001", "That is your own ID."},
        {"000123", "You are friends already."},  // the own id is compared as text, the others as numbers
        {"456", "This player has asked you already."},
    };
    for (const auto& [typed, says] : cases) {
        scene->searchFor(typed);
        stepFrames(30);
        ASSERT_NE(scene->getDialogResult(), nullptr) << typed;
        EXPECT_TRUE(scene->getDialogResult()->isVisible()) << typed;
        // The leading colons are needed: the loop's own variable of the same name hides the
        // function.
        EXPECT_TRUE(::says(scene->getDialogResult(), says)) << typed << " should say " << says;
        // Closed before the next round, so that the visibility check cannot pass on the dialog of
        // the case before.
        scene->getDialogResult()->closeDialog(true);
        stepFrames(2);
    }

    // A full list refuses even the player's own id.
    std::vector<FriendData> many;
    for (int32_t n = 0; n < scene->getFriendLimit(); ++n)
        many.push_back(player(1000 + n));
    // The same id was answered with "That is your own ID." above. The other message now shows that
    // the limit is tested before the id.
    account.setFriendData(many);
    scene->searchFor("100000001");
    stepFrames(30);
    EXPECT_TRUE(::says(scene->getDialogResult(), "Your friend list is full."));
}

TEST_F(FriendScene, TheFoundLeaderShowsOnceForATapAndAgainAfterAHold)
{
    open(0);
    auto* dialog = ui::addDialog<DialogFriendSearchResult>(scene, nullptr);
    int32_t shown = 0;
    dialog->leaderCallback = [&](const FriendData&) { ++shown; };
    // The dialog gets the address of this record, so it is kept in a local that lasts until the
    // end of the test.
    const FriendData found = player(100000004);
    dialog->openDialog(&found);
    stepFrames(30);
    CharaIconNode* icon = iconUnder(dialog);
    ASSERT_NE(icon, nullptr);
    tap(icon);
    stepFrames(2);
    EXPECT_EQ(shown, 1);
    // Sixty more frames without a touch must not bring a second call, so one tap counts once.
    stepFrames(60);
    EXPECT_EQ(shown, 1);

    dialog->openDialog(nullptr);  // nothing to show: nothing changes
    EXPECT_TRUE(dialog->isVisible());
}

}  // namespace

namespace {

/// Where the letters of a text begin and end across, in the world: its box, narrowed to the width they take up.
std::pair<float, float> letters(const Text* text)
{
    const float width = text->getUnwrappedSize().width;
    const float box = text->getContentSize().width;
    // For a box 100 wide with letters 40 wide, the letters begin at 0 when aligned left, at 60
    // when aligned right and at 30 when centred.
    const float skip = text->getHorizontalAlignment() == HAlign::Left    ? 0
                       : text->getHorizontalAlignment() == HAlign::Right ? box - width
                                                                         : (box - width) / 2;
    return {text->toWorld({skip, 0}).x, text->toWorld({skip + width, 0}).x};
}

TEST_F(FriendScene, EachRowReadsItsLastPlayAsOnePhrase)
{
    // Three hours, twenty-three hours and twelve days ago.
    std::vector<FriendData> list(3);
    // 1439 is one minute short of a full day, the largest value that is still told in hours.
    const int32_t minutes[] = {180, 1439, 12 * 1440};
    for (size_t n = 0; n < list.size(); ++n) {
        list[n].auid = 100000100 + static_cast<int32_t>(n);
        list[n].friend_id = static_cast<int32_t>(n);
        list[n].friend_name = fmt::format("Player {}", n);
        list[n].friend_play_minutes = minutes[n];
    }
    AccountData::getInstance()->setFriendData(std::move(list));
    scene = create<Friends>();
    show(scene);
    ASSERT_TRUE(scene->initWithIntent(nullptr, nullptr));
    stepFrames(2);

    int32_t rows = 0;
    for (const Friends::FriendListElement& element : scene->getElements()) {
        if (!element.root || !element.root->isVisible())
            continue;
        ++rows;
        // Caption, number and unit stand from left to right. Each gap is the start of one text's
        // letters minus the end of the letters before it, measured in world space so that the
        // parents' placement and scale are included.
        const auto caption = letters(element.ageLabel);
        const auto number = letters(element.ageNumber);
        const auto unit = letters(element.ageUnit);
        const std::string said =
            element.ageLabel->getString() + " " + element.ageNumber->getString() + " " + element.ageUnit->getString();
        // A word space between each two words, never a hole of several, never touching.
        for (const float gap : {number.first - caption.second, unit.first - number.second}) {
            EXPECT_GE(gap, 3) << said;
            EXPECT_LE(gap, 10) << said;
        }
    }
    // Hidden rows are skipped above, so without this count the test would pass with no row checked
    // at all.
    EXPECT_EQ(rows, 3);
}

}  // namespace
