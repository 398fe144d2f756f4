/*
 * Shows the player's messages as a recycled list and carries out receiving and deleting.
 * requestInitConnection asks for the mail list, initWithIntent copies the manager's messages into
 * _mails, and setupBaseLayout builds the list, the buttons and the dialog parents from that copy.
 * A change is made in _mails and in the manager, followed by the rows and the two block buttons,
 * while the request goes out through _send without holding any of this up. Rows and their buttons
 * know a message only by its index in _mails, so whatever removes messages must set the list up
 * again.
 */
#include "screens/mail/MailLayer.h"

#include "base/app/GameApp.h"
#include "base/sound/SoundUtils.h"
#include "base/text/SystemMessage.h"
#include "chrome/MenuNode.h"
#include "chrome/ScreenChrome.h"
#include "data/account/AccountData.h"
#include "engine/services/Clock.h"
#include "engine/services/Utf.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Text.h"
#include "net/call/ServerAPICall.h"
#include "net/requests/AccountRequests.h"
#include "net/requests/HomeRequests.h"
#include "shell/scene/Leave.h"
#include "ui/Ui.h"
#include "ui/dialogs/ScrollFrameParts.h"
#include "ui/nodes/LayoutCache.h"
#include "ui/nodes/NodeUtils.h"
#include "ui/pemo/nodes/NodeHelpers.h"

#include <fmt/format.h>

using namespace engine;

namespace {

constexpr int32_t MESSAGE_TITLE_BAND = 30024;
constexpr int32_t MESSAGE_OPENED_BUTTON = 30028;
// The first of four messages in a row, 30029 to 30032, which fill the question in the order of
// confirm's parameters. The receive-all question uses 30033 to 30036 in the same way.
constexpr int32_t MESSAGE_DELETE_TITLE = 30029;
constexpr int32_t MESSAGE_RECEIVE_ALL_TITLE = 30033;
constexpr int32_t MESSAGE_NOTE = 30037;
constexpr int32_t MESSAGE_RECEIVE_BUTTON = 30035;  // "Receive", as on the question before receiving all

constexpr const char* NOTE_FONT = "fonts/Display.ttf";
constexpr float NOTE_FONT_SIZE = 24;
constexpr float NOTE_MARGIN = 24;
constexpr float LIST_TOP_GAP = 2;
constexpr float TOUCH_TOLERANCE = 10;
constexpr int32_t TITLE_UNITS = 28;
constexpr int32_t SECONDS_PER_DAY = 86'400;
constexpr int32_t MOST_DAYS_SHOWN = 99;
// Used for opened rows and for block buttons that cannot be pressed.
constexpr Rgb READ_TINT{127, 127, 127};

}  // namespace

// The title, the days left and the links

std::string MailLayer::shortenTitle(const std::string& title)
{
    const std::u16string units = utf::toUtf16(title);
    // A title that does not survive the round trip is not well-formed UTF-8, and cutting it could
    // damage it further, so it is returned whole.
    if (utf::toUtf8(units) != title)
        return title;
    int32_t width = 0;
    for (size_t index = 0; index < units.size(); ++index) {
        // Counted by UTF-16 unit: an ASCII letter is 1, a kana or kanji 2, and an emoji made of a
        // surrogate pair 4.
        width += units[index] > 127 ? 2 : 1;
        // A title of exactly 28 stays whole. Of 30 ASCII letters, the one at index 28 passes the
        // limit and 27 are kept before the "…"; of 15 wide characters, 13 are kept.
        if (width <= TITLE_UNITS)
            continue;
        // Keeps the units before the one that passed the limit, but never half of a surrogate pair.
        size_t kept = index == 0 ? 0 : index - 1;
        // With 24 letters, an emoji and one more letter, the last letter passes the limit and 25
        // units would be kept. The 25th is the first half of the emoji, so only 24 stay.
        if (kept > 0 && units[kept - 1] >= 0xD800 && units[kept - 1] <= 0xDBFF)
            --kept;
        return utf::toUtf8(std::u16string_view(units).substr(0, kept)) + "…";
    }
    return title;
}

int32_t MailLayer::daysLeft(int32_t receiveLimit, int32_t now)
{
    // Widened first, because the difference of two 32-bit times may not fit in 32 bits.
    const int64_t remaining = int64_t{receiveLimit} - now;
    if (remaining <= 0)
        return 0;
    // Part of a day is dropped: 86,399 seconds give 0 and 86,400 give 1. A result of 0 therefore
    // means either less than a day or a limit already passed.
    return static_cast<int32_t>(std::min<int64_t>(remaining / SECONDS_PER_DAY, MOST_DAYS_SHOWN));
}

// Entry

std::vector<std::string> MailLayer::precreateCsbFilename()
{
    return withChromeLayouts({CSB_MAIL, CSB_LABEL});
}

bool MailLayer::requestInitConnection(ServerAPICall* call, const HttpClient::Completion& completion)
{
    // Asked for on entry, because initWithIntent lists only what the manager holds by then.
    return _entry.then<PostDataKVS_mailListGet>().start(this, call, completion);
}

bool MailLayer::initWithIntent(const Intent* intent, Object* setting)
{
    if (!SceneBaseLayer::initWithIntent(intent, setting))
        return false;
    MailDataManager* manager = AccountData::getInstance()->getMailDataManager();
    // A copy, taken before updateMailList runs, so what that call changes in the manager does not
    // show in this visit's rows. Every later change has to be made in both places.
    _mails = manager->getMails();
    manager->updateMailList();
    setupBaseLayout();
    return true;
}

void MailLayer::update(float dt)
{
    _holding.update(dt);
    _rows.update();
}

void MailLayer::setupBaseLayout()
{
    _root = LayoutCache::createNodeAndTimeline(CSB_MAIL);
    if (!_root)
        return;
    _root->setPosition(ui::designOrigin());
    addChild(_root);
    ui::Element root(_root);

    _list = root.find<ScrollView>("//ScrollView");
    setupList();
    // Nothing is deleted until the question is answered with yes; any other answer leaves the box
    // as it was.
    _buttons.wire(root["//BlockDeleteButton/Button"],
                  [this] {
                      confirm(messageText(MESSAGE_DELETE_TITLE), messageText(MESSAGE_DELETE_TITLE + 1),
                              messageText(MESSAGE_DELETE_TITLE + 2), messageText(MESSAGE_DELETE_TITLE + 3),
                              [this](bool decided) {
                                  if (decided)
                                      deleteReadMails();
                              });
                  },
                  {SE_SYS_OK, Grow::Parent});
    _buttons.wire(root["//BlockReceiveButton/Button"],
                  [this] {
                      confirm(messageText(MESSAGE_RECEIVE_ALL_TITLE), messageText(MESSAGE_RECEIVE_ALL_TITLE + 1),
                              messageText(MESSAGE_RECEIVE_ALL_TITLE + 2), messageText(MESSAGE_RECEIVE_ALL_TITLE + 3),
                              [this](bool decided) {
                                  if (decided)
                                      readMails();
                              });
                  },
                  {SE_SYS_OK, Grow::Parent});
    // setupList has done this already if there is a list; without one, the buttons still need
    // their state.
    updateListButtons();
    setupMenu(_root);

    Node* dialogs = root["pq_DialogNode"];
    if (!dialogs)
        return;
    Node* parent = Node::create();
    parent->setName(NN_DIALOG_PARENT);
    dialogs->addChild(parent);
    Node* detailParent = Node::create();
    detailParent->setName(NN_DETAIL_DIALOG_PARENT);
    dialogs->addChild(detailParent);
    NodeUtils::addEventListenerBackKey(
        detailParent, [this] { return _details.closeSomething(); }, SE_SYS_CANSEL);
    // The condition is asked through the holding watcher, which must therefore be updated every
    // frame by update.
    _details.setup(detailParent, &_touchManager, getServerAPICall(), [this] { return !_holding.wasStilling(); });
    // Nobody is notified by the watcher; its state is only polled through wasStilling.
    _holding.setEventListner(nullptr);
    _holding.stillRadius = TOUCH_TOLERANCE;
    scheduleUpdate();
}

void MailLayer::setupMenu(Node* rootNode)
{
    const ui::Chrome chrome = ui::placeChrome(this, rootNode,
                                              {.lock = &_touchManager,
                                               .place = false,
                                               .menuBackground = true,
                                               .rhythm = true,
                                               .windowHolderZ = 1,
                                               .dialogHolderZ = 1,
                                               .backStack = &_back,
                                               .title = MESSAGE_TITLE_BAND});
    _menu = chrome.menu;
    // Changes show in the box before their requests are finished, so Back is ignored while a
    // request is running or its error dialog is up.
    _back
        .ignoreWhile([this] {
            ServerAPICall* call = getServerAPICall();
            return call->isConnecting() || call->isShowingErrorDialog();
        })
        .sound()
        .leave([] { ui::leavePrevious(); });
}

// The list

void MailLayer::setupList()
{
    if (!_list)
        return;
    const Size view = _list->getContentSize();
    // The note, the row height and the grid are made once; later calls only count the rows again
    // and move the note.
    if (!_note) {
        _note = Text::create(messageText(MESSAGE_NOTE), NOTE_FONT, NOTE_FONT_SIZE);
        _note->setAnchorPoint({0, 1});
        _note->setAlignment(HAlign::Left, VAlign::Top);
        _note->enableOutline(colors::black, 2);
        _note->enableShadow(colors::black, {1, -1}, 0);
        // Only the width is fixed. The height follows from the wrapped text, and the grid reads it
        // below to leave room for the note, so the text area has to be set first.
        _note->setTextAreaSize({view.width - 2 * NOTE_MARGIN, 0});
        _list->addChild(_note);

        // Made only to measure a row and never added to the list. With a row height of 100, the
        // first row's origin lies 102 under the top and the second's 202.
        Node* sample = LayoutCache::createNodeAndTimeline(CSB_LABEL);
        _rowHeight = sample ? ui::Element(sample)["Panel"]->getContentSize().height : 0;
        // Rows stand from the top, each with its origin at its bottom left; the note follows the last.
        const ui::ListGrid grid{.pitch = {0, _rowHeight},
                                .first = {0, LIST_TOP_GAP + _rowHeight},
                                .extra = LIST_TOP_GAP + _note->getContentSize().height + 2 * NOTE_MARGIN,
                                .fillView = true};
        // The time is read whenever a row is filled, so the days left are current even after the
        // screen has been open for long.
        _rows.setup(
            _list, grid, [] { return LayoutCache::createNodeAndTimeline(CSB_LABEL); },
            [this](Node* row, int32_t index) { setupListLabel(row, index, MailDataManager::getNowTime()); });
    }
    // Comes before the inner height is read, since that height depends on the number of rows.
    _rows.setCount(static_cast<int32_t>(_mails.size()));
    // The y axis points up, so the rows' lower edge is found by subtracting from the inner height:
    // 1000 high with three rows of 100 gives 698. The note hangs by its top left corner, a margin
    // lower, at 674.
    const float bottom = _list->getInnerSize().height - LIST_TOP_GAP - _rowHeight * static_cast<float>(_mails.size());
    _note->setPosition(NOTE_MARGIN, bottom - NOTE_MARGIN);

    _list->setBarEnabled(true);
    _list->setBarAutoHide(false);
    Pemo::setupScrollbar(_list, {0, 0});
    // Each setup goes back to the top; setupListWithKeepPosition puts the old place back
    // afterwards.
    _list->scrollToTop();
    ui::Element(_root)["//pq_OwnNum"].setText(fmt::format("{}", std::min<size_t>(_mails.size(), MOST_LISTED)));
    updateListButtons();
}

void MailLayer::setupListLabel(Node* rowNode, int32_t index, int32_t now)
{
    // at() throws for an index outside _mails, so the row count must match the vector whenever
    // rows are filled.
    const MailData& mail = _mails.at(static_cast<size_t>(index));
    ui::Element row(rowNode);
    row["//pq_MailTitle"].setText(shortenTitle(mail.title));
    // Rows are reused, so whatever one branch changes, the other has to set as well; a part added
    // to only one of them would linger on the next message.
    if (mail.isRead) {
        _showOpened(rowNode, mail);
    } else {
        // A row that showed another message before shows this one whole.
        row["//pq_LabelNode/Image"].setColor(colors::white);
        row["//pq_MailIcon"].setPicture(mail.isImportant ? ICON_UNREAD_OPERATOR : ICON_UNREAD);
        row["//pq_ReceiveButton/Text"].setMessage(MESSAGE_RECEIVE_BUTTON);
        row["//pq_GetNode"].hide();
        row["//pq_ReceiveNode"].show();
        row["//pq_ReceiveNode"]["pq_Num"].setText(fmt::format("{}", daysLeft(mail.receiveLimit, now)));
    }
    row["//pq_ClearStatus"].setVisible(mail.isNew);
    // A row shows another message as the list scrolls, and takes that message's action.
    _buttons.wire(row["//pq_ReceiveButton/Button"], [this, index] { _receiveOne(index); }, {SE_NONE, Grow::Parent});
}

// Serves both a row being filled and a row whose message has just been opened in place, which
// spares setting up the whole list.
void MailLayer::_showOpened(Node* rowNode, const MailData& mail)
{
    ui::Element row(rowNode);
    row["//pq_LabelNode/Image"].setColor(READ_TINT);
    row["//pq_MailIcon"].setPicture(mail.isImportant ? ICON_READ_OPERATOR : ICON_READ);
    row["//pq_ReceiveButton/Text"].setMessage(MESSAGE_OPENED_BUTTON);
    row["//pq_ClearStatus"].hide();
    row["//pq_ReceiveNode"].hide();
    const ui::Element got = row["//pq_GetNode"];
    got.show();
    // The time comes from the manager and not from the message, so a message has to be marked
    // there before its row is shown as opened.
    const std::tm local =
        Clock::toLocal(AccountData::getInstance()->getMailDataManager()->getReadTime(mail.message_id));
    got["pq_YearNum"].setText(fmt::format("{:04d}", local.tm_year + 1900));
    got["pq_MonthNum"].setText(fmt::format("{}", local.tm_mon + 1));
    got["pq_DayNum"].setText(fmt::format("{}", local.tm_mday));
    // Only the minutes are padded here: five past nine reads 9 and 05.
    got["pq_HourNum"].setText(fmt::format("{}", local.tm_hour));
    got["pq_MinuteNum"].setText(fmt::format("{:02d}", local.tm_min));
}

void MailLayer::setupListWithKeepPosition()
{
    if (!_list)
        return;
    // Both are read before setupList, which resizes the inner area and scrolls to the top.
    const float innerY = _list->getInnerPosition().y;
    const float view = _list->getContentSize().height;
    setupList();
    const float inner = _list->getInnerSize().height;
    // Keeps the old offset, which runs from view minus inner at the top to 0 at the bottom. With a
    // view of 600 and an offset of -500, an inner height shrunk to 1900 still gives -500. One
    // shrunk to 900 gives -300, the new top, so no gap opens above the first row.
    _list->setInnerPosition({_list->getInnerPosition().x, std::min(0.f, view - std::min(inner, view - innerY))});
}

void MailLayer::updateListButtons()
{
    ui::Element root(_root);
    // The tint and the usable state are set together, so a grey button is also one that does not
    // react.
    const auto setBlock = [&root](const char* block, bool usable) {
        root[block].setColor(usable ? colors::white : READ_TINT);
        root[std::string(block) + "/Button"].setUsable(usable);
    };
    setBlock("//BlockReceiveButton", isUnreadMailExist());
    setBlock("//BlockDeleteButton", isReadMailExist());
}

bool MailLayer::isUnreadMailExist() const
{
    // Important messages do not count: if only those are unread, the receive-all button stays grey
    // and they have to be opened one by one.
    return std::ranges::any_of(_mails, [](const MailData& mail) { return !mail.isRead && !mail.isImportant; });
}

bool MailLayer::isReadMailExist() const
{
    // Here important messages count too, once they have been read.
    return std::ranges::any_of(_mails, &MailData::isRead);
}

// Receiving and deleting

void MailLayer::_receiveOne(int32_t index)
{
    // The index was captured when the row was wired, and the list may have become shorter since.
    if (index < 0 || static_cast<size_t>(index) >= _mails.size())
        return;
    _presents.clear();
    // A reference into _mails, used down to the last line, so nothing in between may add or erase
    // messages.
    MailData& mail = _mails[static_cast<size_t>(index)];
    // A message already read is only shown again: no request is sent and no presents are given.
    if (mail.isRead) {
        SoundUtils::playSe(SE_SYS_OK);
        _openSound = SE_SYS_POPUP;
        showContent(index);
        return;
    }
    // Marked before anything is sent, so that a second press on the row takes the branch above and
    // does not ask for the message twice.
    mail.isRead = true;
    const bool hasPresents = !mail.present.empty();
    PostDataKVS_mailReceive record(mail.message_id);
    // The user data is requested from the callback and not right after, because both requests use
    // the same ServerAPICall and the second would replace the first one's data and callback. The
    // callback's flag is ignored, so the user data is asked for whether or not an answer came.
    sendReceived(record, [this, hasPresents](bool) {
        if (hasPresents)
            sendUpdateUserData([](bool) {});
    });
    // Must come before the row is redrawn, since _showOpened asks the manager for the read time.
    AccountData::getInstance()->getMailDataManager()->setRead(mail.message_id);
    // A row scrolled out of sight has no node; it is drawn as opened when it is next filled.
    if (Node* row = _rows.cellFor(index))
        _showOpened(row, mail);
    updateListButtons();
    // With presents two dialogs open one after the other. The first is kept silent, and the sound
    // is set again before the second, so only one is heard.
    _openSound = hasPresents ? SE_NONE : SE_SYS_POPUP;
    showContent(index);
    if (hasPresents) {
        _openSound = SE_SYS_RES_STAR;
        showPresent(mail);
    }
}

void MailLayer::deleteMail(int32_t index)
{
    if (index < 0 || static_cast<size_t>(index) >= _mails.size())
        return;
    // Copied before the erase, which destroys the message, because the manager and the request
    // still need the id.
    const std::string id = _mails[static_cast<size_t>(index)].message_id;
    _mails.erase(_mails.begin() + index);
    AccountData::getInstance()->getMailDataManager()->delete1(id);
    PostDataKVS_mailDeleteRead record(id);
    sendDeleteRead(record, [](bool) {});
    // Later messages have moved down by one index, so the rows must be filled and wired again.
    setupListWithKeepPosition();
}

void MailLayer::deleteReadMails()
{
    // Built without an id, unlike the record in deleteMail, which names a single message.
    PostDataKVS_mailDeleteRead record;
    sendDeleteRead(record, [](bool) {});
    std::set<std::string> deleted;
    // Takes the ids down while removing, because they are gone from _mails afterwards. The unread
    // messages keep their order.
    std::erase_if(_mails, [&deleted](const MailData& mail) {
        if (mail.isRead)
            deleted.insert(mail.message_id);
        return mail.isRead;
    });
    // The manager gets exactly the ids removed here, so its list and this copy stay alike.
    AccountData::getInstance()->getMailDataManager()->deleteMulti(deleted);
    setupListWithKeepPosition();
}

void MailLayer::sendReceived(PostDataKVS_mailReceive& record, std::function<void(bool)> done)
{
    _send(record, std::move(done));
}

void MailLayer::sendDeleteRead(PostDataKVS_mailDeleteRead& record, std::function<void(bool)> done)
{
    _send(record, std::move(done));
}

void MailLayer::sendUpdateUserData(std::function<void(bool)> done)
{
    // A local record is enough: _send hands it over and starts the request before it returns.
    PostDataKVS_getFreqUsedUserData record;
    _send(record, std::move(done));
}

void MailLayer::_send(PostDataKVS_Interface& record, std::function<void(bool)> done)
{
    ServerAPICall* call = getServerAPICall();
    // The call gets a pointer to the caller's record, so that record must stay alive until send
    // has been called below.
    call->setPostData(&record);
    // The flag says only that an answer came; what the box shows has changed already.
    call->setCallback(guarded(this,
                              [done = std::move(done)](HttpClient*, HttpResponse* response) {
                                  // An empty function is allowed as the callback; calling it
                                  // unchecked would throw.
                                  if (done)
                                      done(response != nullptr);
                              }),
                      0);
    // Comes last, once the data and the callback are both in place.
    call->send(0);
}
