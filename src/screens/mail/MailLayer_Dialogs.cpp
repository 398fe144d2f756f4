/*
 * Builds the mail screen's dialogs: one for a message's text, one for its presents, one for the
 * sum of what several messages gave, and a question with two answers. The three mail dialogs take
 * the same path: create the layout, add it under the dialog parent, fill it, wire the buttons and
 * the back key, then let _frame build the window and play its animation. _frame records that
 * window in _frameParts and _dialogFrames, and _closeDialog takes it out again, so these dialogs
 * must be closed through _closeDialog. The question stays outside this bookkeeping and removes
 * itself once closed.
 */
#include "base/sound/SoundUtils.h"
#include "base/text/SystemMessage.h"
#include "chrome/MenuNode.h"
#include "data/account/AccountData.h"
#include "data/master/AssetObjectData.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Text.h"
#include "net/requests/HomeRequests.h"
#include "screens/mail/MailLayer.h"
#include "ui/dialogs/DialogConfirm.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/dialogs/ScrollWindow.h"
#include "ui/nodes/LayoutCache.h"
#include "ui/nodes/NodeUtils.h"
#include "ui/pemo/nodes/NodeHelpers.h"
#include "ui/pemo/rewards/Rewards.h"
#include "ui/pemo/saves/Knowledge.h"
#include "ui/pemo/touch/TouchCovers.h"

#include <cmath>

using namespace engine;

namespace {

constexpr int32_t MESSAGE_DETAIL_TITLE = 30025;
constexpr int32_t MESSAGE_PRESENT_TITLE = 30026;
constexpr int32_t MESSAGE_RECEIVE_ALL_RESULT = 30027;

// Steps run from centre to centre and are not multiplied by the scale, which applies to the icon
// alone. The margin lies above the first row and below the last. Measured from the middle of the
// view, ONE_MESSAGE puts its columns at -144, 0 and 144, and EVERY_MESSAGE at -199, -105, -11, 83
// and 177.
struct IconGrid {
    int32_t perRow;
    float columnStep;
    float rowStep;
    float margin;
    float scale;
    float leftShift;
};

constexpr IconGrid ONE_MESSAGE{3, 144, 120, 28, 1, 0};
// Our icons are 112 points wide: at this scale five fit a row without touching.
constexpr IconGrid EVERY_MESSAGE{5, 94, 94, 10, 0.82f, 11};

bool isFrameOrShade(const Node* child, std::string_view frameName)
{
    return child->getName() == "fade" || child->getName() == frameName;
}

}  // namespace

Node* MailLayer::_dialogParent() const
{
    // Null without a root or without the named node; the methods that open a dialog then return
    // before anything is shown.
    return _root ? _root->tryFind("//" + std::string(NN_DIALOG_PARENT)) : nullptr;
}

void MailLayer::_frame(Node* dialog, const char* frameName, int32_t title, ui::FrameSiblings siblings, Node* content)
{
    ScrollFrameParts* frame = ui::buildScrollWindow(*dialog, {.layout = dialog,
                                                              .frame = frameName,
                                                              .siblings = siblings,
                                                              .title = messageText(title),
                                                              .lock = &_touchManager,
                                                              .openingSound = _openSound,
                                                              .content = content})
                                  .frame.get();
    // The callers use _frameParts straight after this call. The entry under the dialog lets
    // _closeDialog tell later whether _frameParts still holds this dialog's window.
    _frameParts = frame;
    _dialogFrames[dialog] = frame;
}

// releasesMenu tells whether long presses on the menu's icons are to be turned on again. The
// dialog may be destroyed when this returns, so a caller must do everything else with it first.
void MailLayer::_closeDialog(Node* dialog, bool releasesMenu)
{
    // The parent may hold the last reference to the dialog. This one keeps the node alive to the
    // end of the method, which is called from the dialog's own callbacks.
    const Ref<Node> held = dialog;
    dialog->removeFromParent();
    // Another dialog may have been framed since. Then _frameParts belongs to that one and has to
    // stay.
    if (_dialogFrames[dialog] == _frameParts)
        _frameParts = nullptr;
    _dialogFrames.erase(dialog);
    if (_menu && releasesMenu)
        _menu->enableIconLongPress(true);
}

void MailLayer::showContent(int32_t index)
{
    if (index < 0 || static_cast<size_t>(index) >= _mails.size())
        return;
    MailData& mail = _mails[static_cast<size_t>(index)];
    // Done before the layout is created, so the message stops being new even if the dialog cannot
    // open. Without a cell for the row, just the data changes.
    if (mail.isNew) {
        mail.isNew = false;
        if (Node* row = _rows.cellFor(index))
            ui::Element(row)["//pq_ClearStatus"].hide();
    }
    Node* parent = _dialogParent();
    Node* dialogNode = LayoutCache::createNodeAndTimeline(CSB_DETAIL);
    if (!parent || !dialogNode)
        return;
    parent->addChild(dialogNode);
    const ui::Element dialog(dialogNode);
    dialog["//Title_Text"].setText(mail.title);
    if (auto* view = dialog.find<ScrollView>("//pq_ScrollView")) {
        if (auto* text = ui::Element(view).find<Text>("pq_SendText")) {
            text->setString(mail.message);
            // The zero height lets the text grow downwards at its old width, so the height read
            // next is that of the whole wrapped message.
            text->setTextAreaSize({text->getContentSize().width, 0});
            const float height = text->getContentSize().height;
            const float x = text->getPosition().x;
            const Size size = view->getContentSize();
            // The text's x serves a second time as spare height. With an x of 20 and a view 400
            // high, a text of 500 gives 520, and one of 100 gives 400, the view's own height. The
            // inner size below uses the same value, so the two must change together.
            text->setPosition(x, std::max(size.height, height + x));
            view->setInnerSize({size.width, std::max(size.height, height + x)});
            // Has to follow the placing of the text and the inner size, because the links are laid
            // over the letters where they stand at this moment.
            formatUrlMessage(mail.message, view, text);
        }
        view->setBarEnabled(true);
        view->setBarAutoHide(false);
        Pemo::setupScrollbar(view, {0, 0});
        view->scrollToTop();
    }
    if (_menu)
        _menu->enableIconLongPress(false);

    // This button deletes the message and then closes the dialog. The id is copied because the
    // reference into _mails may not outlast a change to the list. Closing comes last, since it may
    // destroy the dialog along with this callback.
    _buttons.wire(dialog["//pq_CancelButton/Button"],
                  [this, dialogNode, id = mail.message_id] {
                      // The list may have moved under the dialog; the message is found by its id.
                      const auto found = std::ranges::find(_mails, id, &MailData::message_id);
                      if (found != _mails.end())
                          deleteMail(static_cast<int32_t>(found - _mails.begin()));
                      _closeDialog(dialogNode);
                  },
                  {SE_SYS_OK, Grow::Parent});
    _buttons.wire(dialog["//pq_CloseButton/Button"], [this, dialogNode] { _closeDialog(dialogNode); },
                  {SE_SYS_OK, Grow::Parent});
    NodeUtils::addEventListenerBackKey(
        dialogNode,
        [this, dialogNode] {
            _closeDialog(dialogNode);
            return true;
        },
        SE_SYS_CANSEL);

    _frame(dialogNode, "pq_ScrollFrame_S", MESSAGE_DETAIL_TITLE, ui::FrameSiblings::Move);
    _frameParts->playAnim();
}

void MailLayer::showPresent(const MailData& mail)
{
    _presents = mail.present;
    Node* parent = _dialogParent();
    Node* dialogNode = LayoutCache::createNodeAndTimeline(CSB_PRESENT);
    if (!parent || !dialogNode)
        return;
    parent->addChild(dialogNode);
    const ui::Element dialog(dialogNode);
    const IconGrid& grid = ONE_MESSAGE;
    setupPresentIcons(dialogNode, "//pq_ScrollView", _presents, grid.perRow, grid.columnStep, grid.rowStep, grid.margin,
                      grid.scale, grid.leftShift);
    // This dialog does not turn off the menu's long press, so it passes false here and for the
    // back key. With true, closing would turn long presses on even if something else had turned
    // them off.
    _buttons.wire(dialog["//pq_OKButton/Button"], [this, dialogNode] { _closeDialog(dialogNode, false); },
                  {SE_SYS_OK, Grow::Parent});
    NodeUtils::addEventListenerBackKey(
        dialogNode,
        [this, dialogNode] {
            _closeDialog(dialogNode, false);
            return true;
        },
        SE_SYS_OK);

    // Only the first node beside the frame and the shade goes onto the paper, which is widened for the icons after it.
    const auto& children = dialogNode->getChildren();
    // Looked up before _frame changes the dialog. With the children fade, pq_ScrollFrame_S, A and
    // B it finds A; with nothing but shade and frame the content is null.
    const auto first =
        std::ranges::find_if(children, [](const Node* child) { return !isFrameOrShade(child, "pq_ScrollFrame_S"); });
    _frame(dialogNode, "pq_ScrollFrame_S", MESSAGE_PRESENT_TITLE, ui::FrameSiblings::Stay,
           first == children.end() ? nullptr : *first);
    _frameParts->setClippingPanelSizeBigWidth();
    _frameParts->playAnim();
}

// Fills the scroll view row by row from the top left and fits its inner height to the rows. A
// perRow below 1 is refused because the row count and the positions divide by it.
void MailLayer::setupPresentIcons(Node* dialog, const std::string& scrollPath,
                                  const std::vector<MailPresentData>& presents, int32_t perRow, float columnStep,
                                  float rowStep, float margin, float scale, float leftShift)
{
    auto* view = ui::Element(dialog).find<ScrollView>(scrollPath);
    if (!view || perRow <= 0)
        return;
    const Size size = view->getContentSize();
    // Rounds up to whole rows: 7 presents at 3 a row give (7 + 2) / 3 = 3. With ONE_MESSAGE the
    // inner height is then at least 2 * 28 + 3 * 120 = 416. No presents give 0 rows.
    const auto rows =
        static_cast<float>((presents.size() + static_cast<size_t>(perRow) - 1) / static_cast<size_t>(perRow));
    const float inner = std::max(size.height, 2 * margin + rowStep * rows);
    Pemo::RewardKnowledge knowledge;
    knowledge.readUp(Pemo::RewardKnowledge::KEY);
    for (size_t index = 0; index < presents.size(); ++index) {
        const MailPresentData& present = presents[index];
        const auto row = static_cast<float>(index / static_cast<size_t>(perRow));
        const auto column = static_cast<float>(index % static_cast<size_t>(perRow));
        int32_t type = present.type;
        // A unit that the account finds by this value is shown as its piece. The changed type also
        // goes into the known-reward check and the touch cover, so that all of them agree with the
        // icon.
        if (type == ServerObjectType_Unit && AccountData::getInstance()->getUnitDataFromUBID(present.value))
            type = ServerObjectType_Piece;
        const Pemo::KnownRewardIdentifier identifier{
            Pemo::KnownRewardIdentifier::getKnownRewardIdentifierTypeFromMissionRewardDataRewardType(type),
            present.value};
        const bool wasKnown = knowledge.isKnown(identifier, false);
        Node* icon = Pemo::createRewardIconNode(type, present.value, present.num, false, !wasKnown);
        // Positions come from the index, so a present without an icon leaves a gap and the later
        // ones keep their places.
        if (!icon)
            continue;
        knowledge.writeDown();
        Pemo::disableAllSwallowers(icon);
        icon->setScale(scale);
        // Heights count from the bottom, which is why the inner height is worked out before the
        // first icon. With ONE_MESSAGE, row 0 is centred 88 below the top and row 1 is centred 208
        // below it.
        icon->setPosition(size.width / 2 - leftShift + (column - static_cast<float>(perRow - 1) / 2) * columnStep,
                          inner - margin - (row + 0.5f) * rowStep);
        view->addChild(icon);
        _details.createTouchableCoverWidget(type, present.value, present.num, false, icon, true);
    }
    view->setInnerSize({size.width, inner});
    view->setBarEnabled(true);
    view->setBarAutoHide(false);
    Pemo::setupScrollbar(view, {0, 0});
    view->scrollToTop();
}

// Marks the messages as read in the list, in the data manager and in the rows that have a cell,
// and reports them before the dialog is built. A missing layout therefore stops the display but
// not the receiving.
void MailLayer::readMails()
{
    std::vector<std::string> ids;
    std::vector<MailPresentData> merged;
    MailDataManager* manager = AccountData::getInstance()->getMailDataManager();
    for (size_t index = 0; index < _mails.size(); ++index) {
        MailData& mail = _mails[index];
        // Important messages keep their state here, and their presents stay out of the total.
        if (mail.isRead || mail.isImportant)
            continue;
        ids.push_back(mail.message_id);
        mail.isNew = false;
        mail.isRead = true;
        manager->setRead(mail.message_id);
        if (Node* row = _rows.cellFor(static_cast<int32_t>(index)))
            _showOpened(row, mail);
        for (const MailPresentData& present : mail.present) {
            // Presents of the same type and value share one entry: 100 in one message and 50 in
            // another give a single icon with 150. Entries keep the order in which they first
            // appear.
            const auto same = std::ranges::find_if(merged, [&present](const MailPresentData& entry) {
                return entry.type == present.type && entry.value == present.value;
            });
            if (same != merged.end())
                same->num += present.num;
            else
                merged.push_back(present);
        }
    }
    updateListButtons();

    PostDataKVS_mailReceive record(ids);
    // The callback may run after this method has ended, so it takes along a flag and not the local
    // list. It ignores the result it is given: with presents, the user data is requested either
    // way.
    sendReceived(record, [this, hasPresents = !merged.empty()](bool) {
        if (hasPresents)
            sendUpdateUserData([](bool) {});
    });

    Node* parent = _dialogParent();
    Node* dialogNode = LayoutCache::createNodeAndTimeline(CSB_RECEIVE_ALL);
    if (!parent || !dialogNode)
        return;
    parent->addChild(dialogNode);
    const IconGrid& grid = EVERY_MESSAGE;
    setupPresentIcons(dialogNode, "//pq_ScrollView", merged, grid.perRow, grid.columnStep, grid.rowStep, grid.margin,
                      grid.scale, grid.leftShift);
    if (_menu)
        _menu->enableIconLongPress(false);
    const ui::Element dialog(dialogNode);
    _buttons.wire(dialog["//pq_OKButton/Button"], [this, dialogNode] { _closeDialog(dialogNode); },
                  {SE_SYS_OK, Grow::Parent});
    NodeUtils::addEventListenerBackKey(
        dialogNode,
        [this, dialogNode] {
            _closeDialog(dialogNode);
            return true;
        },
        SE_SYS_OK);
    // _frame hands this sound to the window, so it must be set before that call.
    _openSound = SE_SYS_RES_STAR;
    _frame(dialogNode, "pq_ScrollFrame_M", MESSAGE_RECEIVE_ALL_RESULT, ui::FrameSiblings::Stay);
    _frameParts->playAnim();
}

// The first button answers true and the second false. Both callbacks hold their own copy of the
// function, since the dialog stays open after this method returns.
void MailLayer::confirm(const std::string& title, const std::string& text, const std::string& first,
                        const std::string& second, std::function<void(bool)> answer)
{
    DialogConfirm* dialog = ui::addQuestion({this, 1}, nullptr,
                                            {.title = title,
                                             .text = text,
                                             .decide = first,
                                             .cancel = second,
                                             .onDecided = [answer] { answer(true); },
                                             .onCanceled = [answer] { answer(false); }});
    dialog->useOwnTouchManager();
    ui::placeAtDesignOrigin(dialog);
    // The dialog stores this callback itself, so a strong reference in it would keep the dialog
    // alive for good. The weak one gives null once the dialog is gone.
    dialog->setClosedCallback([dialog = Weak<DialogConfirm>(dialog)] {
        if (DialogConfirm* closed = dialog.get())
            closed->removeFromParent();
    });
    // Limits the back key to a fully opened dialog, so a press during the opening or closing does
    // not start another close.
    const auto opened = [dialog] { return dialog->getStatus() == DialogBase::STATUS_OPENED; };
    dialog->onBackKey([dialog] { dialog->closeDialog(); }, {.soundAfter = true, .whileHidden = true, .when = opened});
    dialog->openDialog();
}
