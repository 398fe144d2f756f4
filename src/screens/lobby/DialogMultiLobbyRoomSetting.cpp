/*
 * Lets the player pick one of four policies and one of four ways in, then confirm or cancel. A tap
 * on a choice stores its index and recolours its group, and the getters hand the two indexes to
 * the owner. Confirming only calls the owner's function and leaves the closing to the owner. Each
 * way of closing that is not forced ends in closeDialog(), which calls the closed function last,
 * unless a cancel has cleared it. setup() has to come before the first opening.
 */
#include "screens/lobby/DialogMultiLobbyRoomSetting.h"

#include "base/sound/SoundUtils.h"
#include "base/text/SystemMessage.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Widget.h"
#include "net/responses/RoomResponses.h"
#include "ui/Ui.h"
#include "ui/dialogs/ScrollWindow.h"
#include "ui/nodes/LayoutCache.h"

using namespace engine;

namespace {

constexpr Rgb CHOSEN{255, 255, 255};
constexpr Rgb NOT_CHOSEN{100, 100, 100};

// Nodes that the layout lacks are skipped, and an index outside 0 to 3 leaves the whole group in
// the dark colour.
void tint(const std::array<Node*, 4>& nodes, int32_t chosen)
{
    for (int32_t index = 0; index < static_cast<int32_t>(nodes.size()); ++index) {
        if (nodes[index])
            nodes[index]->setColor(index == chosen ? CHOSEN : NOT_CHOSEN);
    }
}

}  // namespace

DialogMultiLobbyRoomSetting::~DialogMultiLobbyRoomSetting() = default;

bool DialogMultiLobbyRoomSetting::init()
{
    _status = STATUS_INIT;
    return Node::init();
}

// The order of the choices and the server's room types are separate numberings, so they are
// matched by name here. An unknown choice becomes a room open to everybody.
int32_t DialogMultiLobbyRoomSetting::roomTypeOf(int32_t invitation)
{
    switch (invitation) {
    case FRIENDS_ONLY: return ResponseMultiRoomList::FriendsOnly;
    case LOCKED: return ResponseMultiRoomList::Locked;
    case MESSENGER: return ResponseMultiRoomList::Messenger;
    default: return ResponseMultiRoomList::Everybody;
    }
}

void DialogMultiLobbyRoomSetting::setup()
{
    _layout = LayoutCache::createNodeAndTimeline(CSB_FILE_NAME);
    if (!_layout)
        return;
    addChild(_layout);
    _layout->setPosition({0, 0});
    if (auto* view = _layout->tryFind<ScrollView>("PartyPolicyNode/pq_ScrollView")) {
        view->setDirection(ScrollView::Direction::Vertical);
        // The list takes no touches itself; the buttons inside it are wired one by one.
        view->setTouchEnabled(false);
        _policyView = view;
    }
    setupButtons();
    onBackKey([this] {
        // Cleared before closing, since closeDialog() would otherwise call it at its end.
        _closedFunc = nullptr;
        closeDialog(false);
    });
    // The starting choices come after setupButtons(), which fills the node arrays that the tinting
    // goes through; earlier, nothing would be coloured.
    updateChoicedRoomPolicyButton(BEGINNERS);
    updateChoicedInviteButton(EVERYBODY);
    setupScrollFrame();
    setVisible(false);
}

void DialogMultiLobbyRoomSetting::_cancel()
{
    // The function stays cleared afterwards, so an owner that wants it at a later closing has to
    // set it again.
    _closedFunc = nullptr;
    closeDialog(false);
}

void DialogMultiLobbyRoomSetting::setupButtons()
{
    const ButtonOptions pressed{.sound = SE_NONE, .grow = Grow::Parent};
    _buttons.wire(
        _layout->tryFind("PartyCreateButton/Button"),
        [this] {
            SoundUtils::playSe(SE_SYS_OK);
            decidedFunc();
        },
        pressed);
    _buttons.wire(
        _layout->tryFind("CancelButton/Button"),
        [this] {
            SoundUtils::playSe(SE_SYS_CANSEL);
            _cancel();
        },
        pressed);
    _buttons.wire(_layout->tryFind("fade"),
                  [this] {
                      SoundUtils::playSe(SE_SYS_CANSEL);
                      _cancel();
                  },
                  {.sound = SE_NONE, .grow = Grow::None});

    const auto policies = _wireChoices("PartyPolicyNode/pq_ScrollView/", POLICY_NODES, _policyNodes,
                                       [this](int32_t index) { updateChoicedRoomPolicyButton(index); });
    for (Widget* button : policies) {
        // A held policy grows past the edge of its list: the list stops clipping until the finger lifts.
        button->setOnTouch([this, wired = button->getOnTouch()](Widget* widget, TouchPhase phase) {
            // Clipping goes off when the touch begins and comes back when it ends or is cancelled.
            // Moves are left out, as they would switch it on again under a held finger.
            if (auto* view = dynamic_cast<ScrollView*>(_policyView); view && phase != TouchPhase::Moved)
                view->setClippingEnabled(phase != TouchPhase::Began);
            // The new handler replaces the one from _wireChoices(), so that one was captured first
            // and is passed every phase; without this the tap would no longer choose.
            if (wired)
                wired(widget, phase);
        });
    }
    _wireChoices("InvitationSetupNode/", INVITATION_NODES, _invitationNodes,
                 [this](int32_t index) { updateChoicedInviteButton(index); });
}

std::vector<Widget*> DialogMultiLobbyRoomSetting::_wireChoices(const std::string& parent,
                                                               const std::array<const char*, 4>& names,
                                                               std::array<Node*, 4>& nodes,
                                                               const std::function<void(int32_t)>& choose)
{
    std::vector<Widget*> wired;
    for (size_t index = 0; index < names.size(); ++index) {
        // The node is stored even if its button is missing: it can then still be tinted, but not
        // tapped.
        nodes[index] = _layout->tryFind(parent + names[index]);
        auto* button = nodes[index] ? nodes[index]->tryFind<Widget>("Button") : nullptr;
        if (!button)
            continue;
        // The tag carries the place in the group to the press handler, so a missing button does
        // not shift the indexes of the others.
        button->setTag(static_cast<int32_t>(index));
        // Lets a touch on the button also reach what lies beneath it.
        button->setSwallowTouches(false);
        _buttons.wire(button,
                      [button, choose] {
                          SoundUtils::playSe(SE_SYS_KIRIKAE);
                          choose(button->getTag());
                      },
                      {.sound = SE_NONE, .grow = Grow::Parent});
        wired.push_back(button);
    }
    return wired;
}

void DialogMultiLobbyRoomSetting::setupScrollFrame()
{
    if (!_layout->tryFind("//pq_ScrollFrame_L"))
        return;
    // Its close button keeps the closed function.
    _frame = ui::buildScrollWindow(*this, {.layout = _layout,
                                           .frame = "//pq_ScrollFrame_L",
                                           .siblings = ui::FrameSiblings::MoveCleanedUp,
                                           .title = messageText(MESSAGE_TITLE),
                                           .lock = getTouchManager(),
                                           .onClose = [this] { closeDialog(false); }})
                 .frame;
}

bool DialogMultiLobbyRoomSetting::decidedFunc()
{
    if (!_onDecided)
        return false;
    // Called through a copy, so that the function stays alive while it runs even if it replaces or
    // clears the stored one.
    const auto decided = _onDecided;
    decided();
    return true;
}

bool DialogMultiLobbyRoomSetting::closedFunc()
{
    if (!_closedFunc || !_layout)
        return false;
    // Copied for the same reason: the closed function may set a new one while it runs.
    const auto closed = _closedFunc;
    closed();
    return true;
}

void DialogMultiLobbyRoomSetting::updateChoicedRoomPolicyButton(int32_t index)
{
    _policy = index;
    tint(_policyNodes, index);
}

void DialogMultiLobbyRoomSetting::updateChoicedInviteButton(int32_t index)
{
    _invitation = index;
    tint(_invitationNodes, index);
}

void DialogMultiLobbyRoomSetting::openDialog()
{
    beginOpening();  // closes at once first, shows the dialog and locks the buttons
    // Only the frame shows while it opens; what it holds comes with it once it has.
    Node* frameRoot = _frame ? _frame->getRoot() : nullptr;
    // With no frame root to keep visible, the children are left as they are rather than all
    // hidden.
    if (_layout && frameRoot) {
        for (Node* child : _layout->getChildren())
            child->setVisible(child == frameRoot);
    }
    const auto opened = guarded(this, [this] {
        if (_layout) {
            for (Node* child : _layout->getChildren())
                child->setVisible(true);
        }
        finishOpening();
    });
    // The children hidden above come back only in this callback, so it has to run even when there
    // is no animation to wait for.
    if (_frame && _frame->getTimeline())
        _frame->playAnim({}, opened);
    else
        opened();
}

void DialogMultiLobbyRoomSetting::closeDialog(bool force)
{
    // A forced close hides the dialog here and therefore ends at the visibility test below: no
    // closed function is called and the status stays as it was.
    if (force) {
        if (_layout)
            _layout->stopAllActions();
        setVisible(false);
        setTouchAction(false);
    }
    // Also makes a second close do nothing, so the closed function is not called twice for one
    // opening.
    if (!isVisible())
        return;
    touchButtonBegan(nullptr);
    closeBeginFunc();
    setVisible(false);
    touchButtonEnd(nullptr);
    _status = STATUS_CLOSED;
    // Comes last, so the owner's function finds the dialog hidden and its status already closed,
    // and may open it again.
    closedFunc();
}
