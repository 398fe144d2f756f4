/*
 * Builds the dialog that lists the event's points rewards. `initSetup` loads the layout, sets up
 * the frame and button, then fills the list and leaves the dialog hidden. Filling takes the
 * current event's rewards, groups them by the points they need, sizes the scroll view for that
 * many groups, and only then places one row per group. Both steps derive their grid from
 * `rowGrid`, so they must be given the same row height, gap and margin.
 */
#include "screens/advent/DialogAdventRewardList.h"

#include "base/sound/SoundUtils.h"
#include "base/text/SystemMessage.h"
#include "data/events/AdventEventData.h"
#include "engine/widgets/ScrollView.h"
#include "screens/advent/AdventEventParts.h"
#include "ui/Ui.h"
#include "ui/lists/ListGrid.h"
#include "ui/nodes/NodeUtils.h"

using namespace engine;

namespace {

constexpr int32_t MESSAGE_REWARDS = 171003;
constexpr float ROW_HEIGHT = 96;
constexpr float ROW_GAP = 8;
constexpr float ROW_MARGIN = 10;
// Half of ROW_HEIGHT below the row's top, so the rows are placed by their middle.
constexpr float ROW_X = 242;
constexpr float ROW_Y_OFFSET = -48;

// Rows one height and gap apart, a margin above the first and below the last; a row's point stands `yOffset` above
// its top.
ui::ListGrid rowGrid(float rowHeight, float gap, float margin, float x, float yOffset)
{
    // Each pitch includes a gap, but none follows the last row, so `extra` takes one off: three
    // rows need 3 * 104 + 12 = 324, which is 10 + 96 + 8 + 96 + 8 + 96 + 10. With an offset of -48
    // the first row's point is 10 + 48 = 58 below the top.
    return {.pitch = {0, rowHeight + gap}, .first = {x, margin - yOffset}, .extra = 2 * margin - gap, .fillView = true};
}

}  // namespace

// The map does the sorting: needs of 500, 100, 500 give a group of one for 100, then a group of
// two for 500. The groups hold pointers only, so the records must outlive them, and none may be
// null.
DialogAdventRewardList::Groups
DialogAdventRewardList::groupRewards(const std::vector<const AdventAchieveRewardInfo*>& rewards)
{
    Groups groups;
    for (const AdventAchieveRewardInfo* reward : rewards)
        groups[reward->need_point].push_back(reward);
    return groups;
}

void DialogAdventRewardList::initSetup()
{
    _content = ui::load(CSB_FILE);
    const AdventEventData& advent = *AdventEventData::getInstance();
    const AdventEventDetail* detail = advent.getAdventEventDetailFromCurrentEventID();
    // Without a current event the title is the message alone.
    const std::string title = (detail ? detail->event_point_name : std::string()) + messageText(MESSAGE_REWARDS);
    setupScrollWindow(ScrollFrameParts::FRAME_L, "pq_ScrollFrame_L", "fade", title, false, true);
    if (_frame)
        _frame->setClippingPanelSizeBigWidth();
    setupButtons();
    _backKeySound = SE_NONE;  // the back key closes the list without a sound
    _close = [this] { closeScrollDialog(); };
    initializeList();
    // Stays hidden until it is opened.
    setVisible(false);
}

void DialogAdventRewardList::setupButtons()
{
    setupCommonButton("//OKButton/BgButton", [this] {
        // Looked up when the button is pressed, which is why `initSetup` may assign it after
        // setting up the buttons.
        if (_close)
            _close();
    });
}

void DialogAdventRewardList::initializeList()
{
    const AdventEventData& advent = *AdventEventData::getInstance();
    const Groups groups = groupRewards(advent.getRewardInfoListFromCurrentEventID());
    auto* view = _content.find<ScrollView>("//ListWindow/pq_ScrollView");
    if (!view)
        return;
    initializeScrollView(view, static_cast<int32_t>(groups.size()), ROW_HEIGHT, ROW_GAP, ROW_MARGIN);
    initializeElement(view, groups, ROW_HEIGHT, ROW_GAP, ROW_X, ROW_Y_OFFSET, ROW_MARGIN);
}

void DialogAdventRewardList::initializeScrollView(ScrollView* view, int32_t rows, float rowHeight, float gap,
                                                  float margin)
{
    view->setDirection(ScrollView::Direction::Vertical);
    // Rows from an earlier filling are taken out, so the list can be built again.
    view->removeAllChildren();
    NodeUtils::setupCommonDesignScrollViewBar(view);
    ui::ListFiller(view, rowGrid(rowHeight, gap, margin, 0, 0)).size(rows);
    view->setBarEnabled(true);
    view->scrollToTop();
}

void DialogAdventRewardList::initializeElement(ScrollView* view, const Groups& groups, float rowHeight, float gap,
                                               float x, float yOffset, float margin)
{
    const int32_t points = AdventEventData::getInstance()->getCurrentEventPoint();
    const ui::ListGrid grid = rowGrid(rowHeight, gap, margin, x, yOffset);
    // Valid only once initializeScrollView has sized the view; rows are placed relative to this
    // height.
    const float innerHeight = view->getInnerSize().height;
    int32_t row = 0;
    for (const auto& [needPoint, rewards] : groups) {
        AdventEventRewardElement* element = AdventEventRewardElement::create();
        // Having exactly the points needed counts as reached: 500 points mark the rows for 100 and
        // 500, but not 1000.
        element->setup(rewards, points >= needPoint);
        view->getInnerContainer()->addChild(element);
        element->setPosition(grid.position(row++, innerHeight, view->getContentSize().width));
    }
}
