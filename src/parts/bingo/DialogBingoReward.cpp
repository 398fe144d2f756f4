/*
 * Fills a dialog with two icon grids that show what one bingo sheet can pay, one for its lines and
 * one for its full house. Opening data is just an event id and a sheet id: they pick reward groups
 * in the master tables, the groups pick reward rows, and each row becomes an icon. Setup loads the
 * layout first, since the button and both grids are looked up in it, and leaves the dialog hidden.
 * Account progress plays no part, so rewards already earned are listed too.
 */
#include "parts/bingo/DialogBingoReward.h"

#include "base/sound/SoundUtils.h"
#include "base/text/SystemMessage.h"
#include "data/master/ConstData.h"
#include "data/master/MasterTables.h"
#include "engine/widgets/ScrollView.h"
#include "ui/Ui.h"
#include "ui/icons/objects/RewardIconNode.h"
#include "ui/lists/ListGrid.h"
#include "ui/pemo/nodes/NodeHelpers.h"

#include <charconv>
#include <set>

using namespace engine;

namespace {

constexpr int32_t MESSAGE_TITLE = 30043;
constexpr int32_t PER_ROW = 5;
constexpr float PITCH = 93;
constexpr float MARGIN = 50;
constexpr float FIRST_X = 48;
constexpr float ICON_SCALE = 0.82f;  // our icons are 112 across: 92 on the 93 step

// Reads an id that the tables keep as text. Parsing stops at the first character that is no digit,
// so "12a" gives 12; empty, non-numeric or overflowing text leaves 0.
int32_t number(const std::string& text)
{
    int32_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

std::vector<DialogBingoReward::st_reward_item_info> DialogBingoReward::getBingoRewards(int32_t eventId, int32_t sheetId)
{
    const MasterTables& t = ConstData::getInstance()->tables();
    std::set<int32_t> groups;
    for (const BingoPattern& pattern : t.bingoPatterns) {
        if (number(pattern.bingo_assoc_event_id) == eventId && number(pattern.assoc_bingo_sheet_id) == sheetId)
            groups.insert(number(pattern.achieve_reward_group_id));
    }
    std::vector<st_reward_item_info> rewards;
    for (const BingoPatternReward& reward : t.bingoPatternRewards) {
        const st_reward_item_info item{reward.object_type, reward.object_id, reward.num};
        // Type, id and amount must all match for a reward to count as a repeat: two lines that pay
        // 10 of an item share one icon, while 10 and 20 of it get two.
        if (groups.contains(reward.pattern_reward_group_id) && std::ranges::find(rewards, item) == rewards.end())
            rewards.push_back(item);
    }
    return rewards;
}

std::vector<DialogBingoReward::st_reward_item_info> DialogBingoReward::getFullhouseRewards(int32_t eventId,
                                                                                           int32_t sheetId)
{
    const MasterTables& t = ConstData::getInstance()->tables();
    std::set<int32_t> groups;
    for (const BingoSheet& sheet : t.bingoSheets) {
        // In this table the sheet id is already a number; the event id and the group id are text
        // and have to be parsed.
        if (sheet.sheet_id == sheetId && number(sheet.bingo_assoc_event_id) == eventId)
            groups.insert(number(sheet.fullhouse_reward_group_id));
    }
    std::vector<st_reward_item_info> rewards;
    for (const BingoFullhouseReward& reward : t.bingoFullhouseRewards) {
        if (groups.contains(reward.fullhouse_reward_group_id))
            rewards.push_back({reward.object_type, reward.object_id, reward.num});
    }
    return rewards;
}

void DialogBingoReward::setup(int32_t eventId, int32_t sheetId)
{
    _content = ui::load(CSB_FILE);
    _buttons.wire(_content["OKButton/BgButton"], [this] { closeDialog(false); }, {SE_SYS_OK, Grow::Parent});
    listRewardItems(eventId, sheetId);
    setupScrollWindow(ScrollFrameParts::FRAME_L, "pq_ScrollFrame_L", "fade", messageText(MESSAGE_TITLE), true, true);
    if (_frame)
        _frame->setCloseCallback([this] { closeDialog(false); });
    // Any key closes the list, with the cancel sound.
    setEnabledBackKeyEvent(false);
    onBackKey([this] { closeDialog(false); }, {.ownVisibility = true, .anyKey = true});
    if (auto* shade = _shade.as<Panel>()) {
        shade->setOnClick([this] {
            SoundUtils::playSe(SE_SYS_CANSEL);
            closeDialog(false);
        });
    }
    setVisible(false);
}

// Does nothing without a view, so a layout that lacks one of the two lists still shows the other.
void DialogBingoReward::fillIcons(ScrollView* view, const std::vector<st_reward_item_info>& rewards)
{
    if (!view)
        return;
    view->setBarEnabled(true);
    view->setBarAutoHide(false);
    Pemo::setupScrollbar(view, {0, 0});
    view->scrollToTop();
    // The icons' centres stand a margin inside the list's top and bottom.
    const ui::ListGrid grid{.lines = PER_ROW,
                            .pitch = {PITCH, PITCH},
                            .first = {FIRST_X, MARGIN},
                            .extra = 2 * MARGIN - PITCH,
                            .fillView = true};
    // Columns are centred at 48, 141, 234, 327 and 420. Seven rewards need two rows: 50 above, 93
    // between and 50 below make 193, which is 2 * 93 plus the 7 held in extra.
    ui::ListFiller(view, grid).fill(std::ssize(rewards), [&](int32_t n, Vec2 at) {
        const st_reward_item_info& reward = rewards[static_cast<size_t>(n)];
        RewardIconNode* icon = RewardIconNode::create();
        icon->setup(reward.objectType, reward.objectId, reward.amount, false);
        // The icons neither react to touches nor swallow them, so a drag that begins on an icon
        // can still scroll the list.
        icon->enableTouch(false);
        icon->setSwallowTouches(false);
        icon->setScale(ICON_SCALE);
        icon->setPosition(at);
        view->addChild(icon);
    });
    view->scrollToTop();
    view->setSwallowTouches(false);
}

void DialogBingoReward::listRewardItems(int32_t eventId, int32_t sheetId)
{
    fillIcons(_content.find<ScrollView>(LINES_VIEW), getBingoRewards(eventId, sheetId));
    fillIcons(_content.find<ScrollView>(HOUSE_VIEW), getFullhouseRewards(eventId, sheetId));
}
