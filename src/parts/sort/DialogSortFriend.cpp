/*
 * Lets the player pick one condition and one direction for the friend lists, and takes effect on
 * the dialog's own fields at every tap. Opening records the choice as it stands; the shade and the
 * scroll frame put that record back before they close, while decide only calls the owner. The
 * nodes are looked up once in setup() and kept as pointers that may be null, so a layout lacking
 * one of them still works. The two update methods are the one place where a choice is stored and
 * its colours are set.
 */
#include "parts/sort/DialogSortFriend.h"

#include "base/sound/SoundUtils.h"
#include "base/text/SystemMessage.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/Widget.h"
#include "ui/Ui.h"
#include "ui/dialogs/ScrollWindow.h"
#include "ui/nodes/LayoutCache.h"

#include <fmt/format.h>

#include <string_view>

using namespace engine;

namespace {

constexpr Rgb CHOSEN{255, 255, 255};
constexpr Rgb NOT_CHOSEN{127, 127, 127};
// The position is the condition's number, so the order must follow Condition and the length must
// be CONDITION_COUNT. "RealityButton" at 2, for example, is CONDITION_RARITY.
constexpr const char* CONDITION_NAMES[] = {"RankButton", "LevelButton", "RealityButton", "FinalPlayButton",
                                           "FriendIDButton"};

}  // namespace

bool DialogSortFriend::init()
{
    // The status is set here because the call below goes straight to Node::init() and not through
    // DialogBase::init().
    _status = STATUS_INIT;
    return Node::init();
}

// If the layout can't be made, nothing is wired and no frame is built; the pointers stay null and
// the condition list empty, which the later methods allow for.
void DialogSortFriend::setup()
{
    _layout = LayoutCache::createNodeAndTimeline(CSB_FILE_NAME);
    if (!_layout)
        return;
    addChild(_layout);
    _fade = _layout->tryFind("fade");
    for (const char* name : CONDITION_NAMES)
        _conditionNodes.push_back(_layout->tryFind(fmt::format("TermsNode/{}", name)));
    _descendingNode = _layout->tryFind("OrderNode/DescButton");
    _ascendingNode = _layout->tryFind("OrderNode/AscButton");
    _lastPlayLabel = _layout->tryFind<Text>("TermsNode/FinalPlayButton/Text");
    _friendIdNode = _layout->tryFind("TermsNode/FriendIDButton");

    _wireButtons();
    updateCondSort(CONDITION_RANK);
    updateOrder(true);

    // Comes after the lookups and the wiring, since it moves nodes out of the layout in which
    // their paths were searched.
    _buildFrame();
    setVisible(false);
    scheduleUpdate();
}

// The shade and the decide and reset buttons, then a button for each condition and for each order.
void DialogSortFriend::_wireButtons()
{
    const ButtonOptions choice{.sound = SE_SYS_KIRIKAE, .grow = Grow::Parent};
    if (_fade) {
        _buttons.wire(_fade,
                      [this] {
                          // Restores first, so that getCondition() and isDescending() already give
                          // the old choice when the closing starts.
                          _restore();
                          closeDialog(false);
                      },
                      {.sound = SE_SYS_CANSEL, .grow = Grow::None});
    }
    if (Node* decide = _layout->tryFind("DecideButton/Button")) {
        _buttons.wire(decide,
                      [this] {
                          // The choice is already in the fields. The button closes nothing by
                          // itself; that is left to _onDecided.
                          if (_onDecided)
                              _onDecided();
                      },
                      {.sound = SE_SYS_OK, .grow = Grow::Parent});
    }
    if (Node* reset = _layout->tryFind("ResetButton/Button")) {
        _buttons.wire(
            reset,
            [this] {
                // Changes only the current choice, not the record made at opening, so a cancel
                // after a reset still goes back to the earlier one.
                updateCondSort(CONDITION_RANK);
                updateOrder(true);
            },
            choice);
    }
    for (int32_t condition = 0; condition < CONDITION_COUNT; ++condition) {
        auto* button = _conditionNodes[condition] ? _conditionNodes[condition]->tryFind<Widget>("Button") : nullptr;
        if (!button)
            continue;
        // The tag carries the condition to the handler, which reads it back on a tap.
        button->setTag(condition);
        button->setSwallowTouches(false);
        _buttons.wire(
            button, [this, button] { updateCondSort(button->getTag()); }, choice);
    }
    for (const auto& [node, descending] : {std::pair(_descendingNode, true), {_ascendingNode, false}}) {
        if (auto* button = node ? node->tryFind<Widget>("Button") : nullptr) {
            button->setSwallowTouches(false);
            // Takes the direction by copy, because the list being looped over is gone by the time
            // of a tap.
            _buttons.wire(
                button, [this, descending] { updateOrder(descending); }, choice);
        }
    }
}

// The scroll frame closes as the shade does; what the layout has besides moves onto its paper.
void DialogSortFriend::_buildFrame()
{
    _frame = ui::buildScrollWindow(*this, {.layout = _layout,
                                           .frame = "pq_ScrollFrame_M",
                                           .siblings = ui::FrameSiblings::MoveCleanedUp,
                                           .keep = {"fade", "Panel"},
                                           .title = messageText(MESSAGE_TITLE),
                                           .lock = getTouchManager(),
                                           .onClose =
                                               [this] {
                                                   _restore();
                                                   closeDialog(false);
                                               }})
                 .frame;
}

void DialogSortFriend::_restore()
{
    // Goes through the update methods so that the colours follow the fields.
    updateCondSort(_conditionAtOpen);
    updateOrder(_descendingAtOpen);
}

void DialogSortFriend::updateCondSort(int32_t condition)
{
    // Stores any number unchecked; one outside 0 to 4 would leave every button dimmed.
    _condition = condition;
    for (int32_t index = 0; index < static_cast<int32_t>(_conditionNodes.size()); ++index) {
        if (_conditionNodes[index])
            _conditionNodes[index]->setColor(index == condition ? CHOSEN : NOT_CHOSEN);
    }
}

void DialogSortFriend::updateOrder(bool descending)
{
    _descending = descending;
    if (_descendingNode)
        _descendingNode->setColor(descending ? CHOSEN : NOT_CHOSEN);
    if (_ascendingNode)
        _ascendingNode->setColor(descending ? NOT_CHOSEN : CHOSEN);
}

// With the friend ID hidden, the last play label takes the message after its usual one, 90062
// instead of 90061.
void DialogSortFriend::openDialog(bool hideFriendId)
{
    if (_lastPlayLabel)
        _lastPlayLabel->setString(messageText(hideFriendId ? MESSAGE_LAST_PLAY + 1 : MESSAGE_LAST_PLAY));
    if (_friendIdNode) {
        _friendIdNode->setVisible(!hideFriendId);
        // A hidden condition must not stay chosen. This happens before the record below: a 4
        // becomes 0 first, and so cancelling can't bring the 4 back.
        if (hideFriendId && _condition == CONDITION_FRIEND_ID)
            updateCondSort(CONDITION_RANK);
    }
    beginOpening();  // closes any opening or closing at once, shows the dialog and locks the screen's buttons
    scheduleUpdate();
    // The record that _restore() returns to. It must be taken after the fallback above and before
    // any tap.
    _conditionAtOpen = _condition;
    _descendingAtOpen = _descending;
    updateCondSort(_condition);
    updateOrder(_descending);
    // A close while the window unrolls has ended this opening; a forced one left the buttons locked.
    const auto opened = guarded(this, [this] {
        if (_status == STATUS_OPENING)
            finishOpening();
        else if (!getTouchAction())
            touchButtonEnd();
    });
    // Without a frame or its timeline there is nothing to wait for, so the opening is finished at
    // once.
    if (_frame && _frame->getTimeline())
        _frame->playAnim({}, opened);
    else
        opened();
}

// Does not restore the choice: a caller that closes directly keeps what is currently selected. The
// update stopped here is scheduled again by openDialog().
void DialogSortFriend::closeDialog(bool force)
{
    unscheduleUpdate();
    DialogBase::closeDialog(force);
}
