/*
 * Composes an invitation text and shows it in a scrolling dialog with a send and a cancel button.
 * setup() loads the layout, wires the buttons and leaves the dialog hidden; openDialog() then
 * fills in the text and plays the frame's opening. The message exists in two forms: the one kept
 * for the owner holds the address whole, the one on screen holds it broken into lines. The dialog
 * sends nothing itself, it only calls the owner's functions.
 */
#include "screens/lobby/DialogMultiInvateLINE.h"

#include "base/sound/SoundUtils.h"
#include "base/text/SystemMessage.h"
#include "data/master/ConstData.h"
#include "data/master/MasterTables.h"
#include "data/master/records/ScheduleRecords.h"
#include "data/master/records/StageRecords.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Text.h"
#include "ui/Ui.h"
#include "ui/dialogs/ScrollWindow.h"
#include "ui/nodes/LayoutCache.h"
#include "ui/pemo/nodes/NodeHelpers.h"

#include <algorithm>

using namespace engine;

namespace {

// Added to the height of the inner container, so this much room is left below the last line.
constexpr float TEXT_MARGIN = 30;

}  // namespace

bool DialogMultiInvateLINE::init()
{
    // Only the state is set here; the layout is loaded in setup(), which has to run before the
    // dialog is opened.
    _status = STATUS_INIT;
    return Node::init();
}

std::string DialogMultiInvateLINE::breakLines(const std::string& url)
{
    std::string shown = url;
    // Dividing by 48 means that 47 characters get no break, 48 get one and 100 get two. 95
    // characters still get only one, which leaves 48 on the last line.
    const size_t breaks = url.size() / (LINE_LENGTH + 1);
    // Works from the back, so that a break already inserted does not shift the places still to
    // come: for 100 characters it inserts at 94, then at 47.
    for (size_t n = breaks; n >= 1; --n)
        shown.insert(n * LINE_LENGTH, "\n");
    return shown;
}

// Goes from the stage to its schedule id and from there to the schedule's title. The first match
// counts in both tables, and a miss in either gives an empty text.
std::string DialogMultiInvateLINE::eventTitleOf(int32_t stageId)
{
    const MasterTables& tables = ConstData::getInstance()->tables();
    const auto stage = std::ranges::find_if(
        tables.multiStages, [stageId](const MultiPlayStageInfo& info) { return info.stage_id == stageId; });
    if (stage == tables.multiStages.end())
        return "";
    const auto schedule = std::ranges::find_if(tables.multiSchedules, [&](const MultiPlayStageSchedule& info) {
        return info.schedule_id == stage->schedule_id;
    });
    return schedule == tables.multiSchedules.end() ? "" : schedule->maintitle;
}

void DialogMultiInvateLINE::setup()
{
    _layout = LayoutCache::createNodeAndTimeline(CSB_FILE_NAME);
    if (!_layout)
        return;
    addChild(_layout);
    _fade = _layout->tryFind("fade");
    _text = _layout->tryFind<Text>("InviteMessageNode/pq_ScrollView/pq_SendText");
    _scrollView = _layout->tryFind<ScrollView>("InviteMessageNode/pq_ScrollView");
    if (_scrollView) {
        _scrollView->setDirection(ScrollView::Direction::Vertical);
        // The inner width is pinned to the view's width, so only the height can exceed the view.
        _scrollView->setInnerSize({_scrollView->getContentSize().width, _scrollView->getInnerSize().height});
        Pemo::setupScrollbar(_scrollView, {0, 0});
        _scrollView->setBarAutoHide(false);
        _scrollView->scrollToTop(0, false);
    }
    // The wiring is told to play no sound because the handlers play their own.
    const ButtonOptions pressed{.sound = SE_NONE, .grow = Grow::Parent};
    _buttons.wire(
        _layout->tryFind("//pq_SendButton/Button"),
        [this] {
            // The owner's function is looked up at the press, so it may be set after setup() and
            // may also be missing.
            SoundUtils::playSe(SE_SYS_OK);
            if (sendFunc)
                sendFunc();
        },
        pressed);
    _buttons.wire(
        _layout->tryFind("//pq_CancelButton/Button"),
        [this] {
            SoundUtils::playSe(SE_SYS_OK);
            if (cancelFunc)
                cancelFunc();
        },
        pressed);
    onBackKey([this] {
        if (cancelFunc)
            cancelFunc();
    });
    setupScrollFrame();
    setVisible(false);
}

void DialogMultiInvateLINE::setupScrollFrame()
{
    if (!_layout->tryFind("pq_ScrollFrame_S"))
        return;
    _frame = ui::buildScrollWindow(*this, {.layout = _layout,
                                           .frame = "pq_ScrollFrame_S",
                                           .siblings = ui::FrameSiblings::MoveCleanedUp,
                                           .title = messageText(MESSAGE_TITLE),
                                           .lock = getTouchManager()})
                 .frame;
}

void DialogMultiInvateLINE::openDialog(const StageInfo* stage, const std::string& url)
{
    if (!stage)
        return;
    const std::string title = eventTitleOf(stage->stage_id);
    // Kept with the address unbroken, because a line break inside it would cut the link for
    // whoever receives the message.
    _message = formatMessage(MESSAGE_FORMAT, title, stage->name, url);
    if (_text) {
        // The message keeps its width and takes the height that its lines need at full size; the view scrolls.
        _text->setTextAreaSize({_text->getTextAreaSize().width, 0});
        _text->setString(formatMessage(MESSAGE_FORMAT, title, stage->name, breakLines(url)));
        const float height = _text->getContentSize().height;
        if (_scrollView) {
            // The text hangs from its top edge, at the top of the container.
            const Size view = _scrollView->getContentSize();
            _text->setAnchorPoint({_text->getAnchorPoint().x, 1});
            // A text 500 high is placed at 530, the top of the inner container. One 200 high in a
            // view of 400 is placed at 400, not 230, so a short message also starts at the top.
            _text->setPositionY(std::max(height + TEXT_MARGIN, view.height));
            _scrollView->setInnerSize({view.width, height + TEXT_MARGIN});
            _scrollView->scrollToTop(0, false);
        }
    }
    closeDialog(true);
    beginOpening();
    const auto opened = guarded(this, [this] { finishOpening(); });
    // Without a frame or its timeline no animation would report its end, so the opening is
    // finished directly.
    if (_frame && _frame->getTimeline())
        _frame->playAnim({}, opened);
    else
        opened();
}

void DialogMultiInvateLINE::closeDialog(bool force)
{
    DialogBase::closeDialog(force);
}
