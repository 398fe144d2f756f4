/*
 * Lets the player pick one of the luck-raising items they hold, or none, for a team. The setup
 * step loads the layout, lists the held items as icons in a scroll view and wires the buttons; it
 * must run before openDialog, which shows the dialog for a team. A tap on a cell goes through
 * _highlight to updateChoicedUnkaInfomation, which rewrites the name, text and picture, and the
 * decide button hands the chosen id to decidedFunc. The id 0 stands for no item throughout. The
 * first class is given its luck figures by its owner through updateLuckNum, whereas
 * DialogLuckupItemChoice works them out itself.
 */
#include "parts/luck/DialogMultiStandbyLuckupItemChoice.h"

#include "base/logic/GameLogic.h"
#include "base/sound/SoundUtils.h"
#include "base/text/SystemMessage.h"
#include "data/account/AccountData.h"
#include "data/eGameMode.h"
#include "data/master/ConstData.h"
#include "data/master/MasterTables.h"
#include "data/master/records/ItemRecords.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Files.h"
#include "engine/widgets/LoadingBar.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Text.h"
#include "ui/Ui.h"
#include "ui/dialogs/ScrollWindow.h"
#include "ui/icons/objects/ItemIconNode.h"
#include "ui/lists/ListGrid.h"
#include "ui/nodes/LayoutCache.h"
#include "ui/pemo/nodes/NodeHelpers.h"

#include <fmt/format.h>

#include <cmath>

using namespace engine;

namespace {

constexpr int32_t PER_ROW = 5;
constexpr float ROW_HEIGHT = 112;
constexpr float TOP_MARGIN = 11;
// The measures depend on each other: 112 × 0.82 / 2 is 45.92, FIRST_X is the 11 of TOP_MARGIN plus
// this, and PITCH is twice this plus 2. A change of ICON_SCALE therefore calls for new values here
// too. The fifth cell of a row lies at 56.92 + 4 × 93.84 = 432.28.
constexpr float HALF_CELL = 45.92f;
constexpr float FIRST_X = 56.92f;
constexpr float PITCH = 93.84f;
constexpr float ICON_SCALE = 0.82f;

/// Five cells a row, one pitch apart, each row making the list a little longer than that; a short list hangs from
/// the view's top.
const ui::ListGrid CELLS{.lines = PER_ROW,
                         .pitch = {PITCH, PITCH},
                         .first = {FIRST_X, TOP_MARGIN + HALF_CELL},
                         .rowLength = ROW_HEIGHT,
                         .fillView = true};

}  // namespace

// Counts the full multiples of LUCK_PER_CHEST in the total. If that were 100, a total of 250 would
// give "*2".
std::string DialogMultiStandbyLuckupItemChoice::sureDropsText(int32_t total)
{
    return fmt::format("*{}", static_cast<int32_t>(std::floor(total / static_cast<double>(LUCK_PER_CHEST))));
}

// The part left over after the full multiples, as a percentage. With 100 per chest, 250 fills the
// bar to 50, and exactly 200 leaves it empty again.
float DialogMultiStandbyLuckupItemChoice::progressPercent(int32_t total)
{
    return static_cast<float>(total % LUCK_PER_CHEST) / LUCK_PER_CHEST * 100.f;
}

bool DialogMultiStandbyLuckupItemChoice::init()
{
    _status = STATUS_INIT;
    return Node::init();
}

// The order matters: the lookups need the layout, and the list needs the scroll view found just
// before it. If the layout cannot be loaded, nothing else is set up.
void DialogMultiStandbyLuckupItemChoice::setup()
{
    _layout = _loadCSB();
    if (!_layout)
        return;
    addChild(_layout);
    _nameText = _layout->tryFind<Text>("pq_LuckIncenseLabel/pq_LuckIncenseName");
    _explainText = _layout->tryFind<Text>("pq_LuckIncenseLabel/pq_Explain");
    if (Node* holder = _layout->tryFind("pq_LuckIncenseLabel/pq_ItemIconNode")) {
        _picture = Sprite::create();
        holder->addChild(_picture);
    }
    // Fills in the name, explanation and picture for the current choice; the icons do not exist
    // yet on a first setup and are made further down.
    updateChoicedUnkaInfomation();
    _findLuckTexts();
    initItemIconScrollView();
    initItemIconList();
    initTouchEventListener();
    setupScrollFrame();
    // Stays hidden until openDialog shows it.
    setVisible(false);
    scheduleUpdate();
}

Node* DialogMultiStandbyLuckupItemChoice::_loadCSB()
{
    return LayoutCache::createNodeAndTimeline(CSB_FILE_NAME);
}

// These paths belong to this form's layout. DialogLuckupItemChoice looks up just the count and the
// gain, under other paths, and has no bar or sure drop text to fill.
void DialogMultiStandbyLuckupItemChoice::_findLuckTexts()
{
    _countText = _layout->tryFind<Text>("TotalLuckNode/pq_LuckCountText");
    _sureDropText = _layout->tryFind<Text>("TotalLuckNode/ConfirmNode/pq_ConfirmNum");
    _bar = _layout->tryFind<LoadingBar>("//TotalLuckNode/pq_LuckBar/pq_LuckProgressBar");
    _gainText = _layout->tryFind<Text>("TotalLuckNode/pq_ParameterBalloon/pq_Number");
}

// A layout without the scroll view is tolerated: the list is then not built, and the rest of the
// dialog is still set up.
void DialogMultiStandbyLuckupItemChoice::initItemIconScrollView()
{
    _scrollView = _layout->tryFind<ScrollView>("//pq_ScrollView");
    if (!_scrollView)
        return;
    _scrollView->setDirection(ScrollView::Direction::Vertical);
    _scrollView->setInnerSize(_scrollView->getContentSize());
    _scrollView->setSwallowTouches(false);
    Pemo::setupScrollbar(_scrollView, {0, 0});
    _scrollView->setBarAutoHide(false);
    _scrollView->scrollToTop(0, false);
    // Tells a drag from a tap. Once the content has moved by a distance that rounds to at least 1
    // from where the touch began, _isScrolling is set, and the item icons ignore a release while
    // it is. A shift of 0.4 still counts as a tap, one of 0.6 does not.
    _scrollView->setOnTouch([this](TouchPhase phase) {
        const float y = std::abs(_scrollView->getInnerPosition().y);
        switch (phase) {
        case TouchPhase::Began: _touchBeganY = y; break;
        case TouchPhase::Moved:
            if (std::lround(std::abs(y - _touchBeganY)) > 0)
                _isScrolling = true;
            break;
        case TouchPhase::Ended:
        case TouchPhase::Cancelled: _isScrolling = false; break;
        }
    });
}

// Rebuilds the list from the account's present holdings, so it can run again when they change. The
// entries keep plain pointers to their icons, which is why the entries and the view's children are
// cleared in the same pass.
void DialogMultiStandbyLuckupItemChoice::initItemIconList()
{
    if (!_layout || !_scrollView)
        return;
    _entries.clear();
    const AccountData& account = *AccountData::getInstance();
    for (const ItemDataBase& item : ConstData::getInstance()->tables().items) {
        // Other kinds of item are left out, and so are items of which the player holds none.
        if (item.effect_type != ItemDataBase::LuckUp)
            continue;
        if (const int32_t count = account.getItemHaveNum(item.item_id); count > 0)
            _entries.push_back({item.item_id, count, nullptr});
    }
    _scrollView->removeAllChildren();
    // The first cell takes the charm off; the charms follow.
    ui::ListFiller cells(_scrollView, CELLS);
    // One more than the items, for the cell that takes the choice off: seven items need eight
    // cells, which makes two rows.
    cells.size(static_cast<int32_t>(_entries.size()) + 1);

    _removeCell = LayoutCache::createNode(REMOVE_CELL);
    if (_removeCell) {
        _removeCell->setScale(ICON_SCALE);
        _removeCell->setPosition(cells.position(0));
        _scrollView->addChild(_removeCell);
        if (auto* button = _removeCell->tryFind<Widget>("Button")) {
            button->setSwallowTouches(false);
            button->setOnTouch([this](TouchPhase phase) {
                if (phase != TouchPhase::Ended)
                    return;
                SoundUtils::playSe(SE_SYS_KIRIKAE);
                // Choosing 0 clears the mark from the previous item and shows the texts for no
                // item.
                _highlight(0);
            });
        }
    }
    for (size_t k = 0; k < _entries.size(); ++k) {
        Entry& entry = _entries[k];
        // Shifted by one past the removing cell, so the first item sits in cell 1.
        const int32_t cell = static_cast<int32_t>(k) + 1;
        auto* icon = ItemIconNode::create();
        _scrollView->addChild(icon);
        icon->setup(ServerObjectType_Item, entry.itemId);
        icon->setScale(ICON_SCALE);
        if (Widget* button = icon->getButton())
            button->setSwallowTouches(false);
        icon->setEnableOptionNodeDraw(true);
        icon->setEnableOptionNewMarkDraw(false);
        icon->setEnableOptionRemainNumberDraw(false);
        icon->setEnableOptionParameterDraw(true);
        // The held count is drawn as the parameter text, as the icon's own remaining number is
        // switched off above. Larger counts are cut to MOST_SHOWN_COUNT for display, while the
        // entry keeps the true one.
        icon->setOptionParameterText(std::to_string(std::min(entry.count, MOST_SHOWN_COUNT)));
        icon->setDrawExclamationMark(false);
        icon->setPosition(cells.position(cell));
        // Captures the id by value: a reference to the entry would dangle once the list is
        // rebuilt.
        icon->setupIconButtonTouchEventListener([this, id = entry.itemId](TouchPhase phase) {
            if (phase != TouchPhase::Ended || _isScrolling)
                return;
            SoundUtils::playSe(SE_SYS_KIRIKAE);
            _highlight(id);
        });
        entry.icon = icon;
    }
}

// Moves the mark from the old choice to the new one. With 12 chosen and 15 tapped, entry 12 loses
// its mark, entry 15 gains it and the others are left alone. DialogLuckupItemChoice relies on this
// loop, because its updateChoicedUnkaInfomation does not touch the marks.
void DialogMultiStandbyLuckupItemChoice::_highlight(int32_t itemId)
{
    for (const Entry& entry : _entries) {
        if (entry.icon && (entry.itemId == _highlighted || entry.itemId == itemId))
            entry.icon->setDrawExclamationMark(entry.itemId == itemId);
    }
    // Assigned after the loop, which still needs the old id to find the icon to clear, and before
    // the update, which reads the new one.
    _highlighted = itemId;
    updateChoicedUnkaInfomation();
}

// Shows the current choice and reports it to the owner. An id of 0, or one for which the master
// data has no item, leads to the texts for no item and a hidden picture.
void DialogMultiStandbyLuckupItemChoice::updateChoicedUnkaInfomation()
{
    const ItemDataBase* item = _highlighted > 0 ? ConstData::getInstance()->getItemBase(_highlighted) : nullptr;
    if (item) {
        if (_nameText)
            _nameText->setString(item->name);
        if (_explainText)
            _explainText->setString(item->comment);
        if (_picture) {
            const std::string picture = ItemIconNode::objectType2SpriteFilePath(ServerObjectType_Item, item->item_id);
            // Evaluated from left to right, so the picture is loaded just when its path is not
            // empty and the file exists, and the sprite is shown only if loading worked.
            _picture->setVisible(!picture.empty() && Files::exists(picture) && _picture->setPicture(picture));
        }
    } else {
        if (_nameText)
            _nameText->setString(messageText(MESSAGE_NONE_NAME));
        if (_explainText)
            _explainText->setString(messageText(MESSAGE_NONE_TEXT));
        if (_picture)
            _picture->setVisible(false);
    }
    // Sets the marks of all entries afresh, which also brings them back on reopening, after
    // _clearMarks has taken them away.
    for (const Entry& entry : _entries) {
        if (entry.icon)
            entry.icon->setDrawExclamationMark(entry.itemId == _highlighted);
    }
    // Also runs during setup and openDialog, not just after a tap, and passes 0 when nothing is
    // chosen.
    if (highlightFunc)
        highlightFunc(_highlighted);
}

// Count, sure drop text and bar are written together or not at all; the gain text is optional.
void DialogMultiStandbyLuckupItemChoice::updateLuckNum(int32_t total, int32_t gain)
{
    if (!_countText || !_sureDropText || !_bar)
        return;
    _countText->setString(std::to_string(total));
    if (_gainText)
        _gainText->setString(formatMessage(MESSAGE_GAIN, gain));
    _sureDropText->setString(sureDropsText(total));
    _bar->setPercent(progressPercent(total));
}

// Takes away the marks alone. The choice in _highlighted stays, so _onDecide can still pass it on
// afterwards.
void DialogMultiStandbyLuckupItemChoice::_clearMarks()
{
    for (const Entry& entry : _entries) {
        if (entry.icon)
            entry.icon->setDrawExclamationMark(false);
    }
}

// Does not close the dialog itself; what follows the decision is up to decidedFunc, which gets 0
// when no item is chosen.
void DialogMultiStandbyLuckupItemChoice::_onDecide()
{
    SoundUtils::playSe(SE_SYS_OK);
    _clearMarks();
    if (decidedFunc)
        decidedFunc(_highlighted);
}

// The chosen id is not passed on here, so the owner hears just that the dialog was dismissed.
void DialogMultiStandbyLuckupItemChoice::_onClose()
{
    SoundUtils::playSe(SE_SYS_CANSEL);
    _clearMarks();
    if (closeFunc)
        closeFunc();
}

void DialogMultiStandbyLuckupItemChoice::initTouchEventListener()
{
    // The buttons are wired without a sound because _onDecide and _onClose each play their own.
    const ButtonOptions pressed{.sound = SE_NONE, .grow = Grow::Parent};
    _buttons.wire(
        _layout->tryFind("//pq_SendButton/Button"), [this] { _onDecide(); }, pressed);
    _buttons.wire(
        _layout->tryFind("//pq_CancelButton/Button"), [this] { _onClose(); }, pressed);
    // The back key closes the dialog without the close function: the owner's state stays as it was.
    if (_hearsBackKey())
        onBackKey([this] { closeDialog(false); });
}

// A layout without this frame node gets no scroll window, and openDialog then finishes without an
// animation.
void DialogMultiStandbyLuckupItemChoice::setupScrollFrame()
{
    if (!_layout->tryFind("pq_ScrollFrame_L"))
        return;
    _frame = ui::buildScrollWindow(*this, {.layout = _layout,
                                           .frame = "pq_ScrollFrame_L",
                                           .siblings = ui::FrameSiblings::MoveCleanedUp,
                                           .title = messageText(MESSAGE_TITLE),
                                           .lock = getTouchManager()})
                 .frame;
}

// The team and the item are stored first, since the update reads them. That update also calls
// highlightFunc, so the total and gain given here are written after it and stand even if the owner
// sets other figures in that call.
void DialogMultiStandbyLuckupItemChoice::openDialog(int32_t teamNumber, int32_t total, int32_t gain, int32_t itemId)
{
    _teamNumber = teamNumber;
    _highlighted = itemId;
    updateChoicedUnkaInfomation();
    updateLuckNum(total, gain);
    beginOpening();  // closes any opening or closing at once, shows the dialog and locks the screen's buttons
    scheduleUpdate();
    const auto opened = guarded(this, [this] { finishOpening(); });
    // Without a frame that has a timeline there is no animation to hand the final step to, so it
    // runs at once; otherwise the opening would not be finished.
    if (_frame && _frame->getTimeline())
        _frame->playAnim({}, opened);
    else
        opened();
}

void DialogMultiStandbyLuckupItemChoice::closeDialog(bool force)
{
    // Undoes the scheduleUpdate of setup or openDialog, so a closed dialog gets no more updates
    // until it is opened again.
    unscheduleUpdate();
    DialogBase::closeDialog(force);
}

// The older form

void DialogLuckupItemChoice::setup(int32_t gameMode, int32_t connectType)
{
    // Both values are stored before the shared setup runs, because _loadCSB picks the layout file
    // by _connectType.
    _gameMode = gameMode;
    _connectType = connectType;
    DialogMultiStandbyLuckupItemChoice::setup();
}

Node* DialogLuckupItemChoice::_loadCSB()
{
    // Every connect type other than CONNECT_MULTI takes the solo layout; _calcTotalLuck draws the
    // same line.
    return LayoutCache::createNodeAndTimeline(_connectType == CONNECT_MULTI ? CSB_FILE_NAME_MULTI : CSB_FILE_NAME_SOLO);
}

void DialogLuckupItemChoice::_findLuckTexts()
{
    _countText = _layout->tryFind<Text>("LuckNode/pq_LuckCountText");
    _gainText = _layout->tryFind<Text>("LuckNode/pq_ParameterBalloon/pq_Number");
}

// Works out the team's total luck with the highlighted item taken into account, and hands back the
// gain through the pointer. It reads _teamNumber and _highlighted, so both must be current when it
// is called.
int32_t DialogLuckupItemChoice::_calcTotalLuck(int32_t* gain) const
{
    const ItemDataDetailUnka* luckUp = ConstData::getInstance()->getItemDetailUnkaFromItemID(_highlighted);
    return GameLogic::calcTotalLuckFromTeamNo(_teamNumber, _connectType != CONNECT_MULTI, luckUp,
                                              _gameMode == static_cast<int32_t>(eGameMode::Advent), gain);
}

// Besides the item's texts and picture, this form recalculates the luck at each change of choice,
// as its owner does not supply it. It neither redraws the marks nor calls highlightFunc.
void DialogLuckupItemChoice::updateChoicedUnkaInfomation()
{
    const ItemDataBase* item = _highlighted > 0 ? ConstData::getInstance()->getItemBase(_highlighted) : nullptr;
    if (_nameText)
        _nameText->setString(item ? item->name : messageText(MESSAGE_NONE_NAME));
    if (_explainText)
        _explainText->setString(item ? item->comment : messageText(MESSAGE_NONE_TEXT));
    if (_picture) {
        const std::string picture =
            item ? ItemIconNode::objectType2SpriteFilePath(ServerObjectType_Item, item->item_id) : "";
        _picture->setVisible(!picture.empty() && Files::exists(picture) && _picture->setPicture(picture));
    }
    // Starts from a count of 0 and a hidden balloon, which is what remains when no team has been
    // set and the method returns early below.
    if (_countText)
        _countText->setString("0");
    Node* balloon = _gainText ? _gainText->getParent() : nullptr;
    if (balloon)
        balloon->setVisible(false);
    // During setup the count text has not been looked up yet on the first call, and team numbers
    // start at 1, so there is nothing to calculate in either case.
    if (_teamNumber < 1 || !_countText)
        return;
    int32_t gain = 0;
    const int32_t total = _calcTotalLuck(&gain);
    _countText->setString(std::to_string(total));
    // White is set explicitly because an earlier choice may have left the gain colour. A total of
    // 120 with a gain of 20 shows 120 in GAIN_COLOR with the balloon; a gain of 0 shows it in
    // white without.
    _countText->setColor(gain >= 1 ? GAIN_COLOR : colors::white);
    if (balloon)
        balloon->setVisible(gain > 0);
    if (_gainText)
        _gainText->setString(formatMessage(MESSAGE_GAIN, gain));
}

// Takes no item, so the choice from the last time still holds. The team number has to be stored
// before the update, which calculates the luck from it.
void DialogLuckupItemChoice::openDialog(int32_t teamNumber)
{
    _teamNumber = teamNumber;
    updateChoicedUnkaInfomation();
    beginOpening();
    scheduleUpdate();
    const auto opened = guarded(this, [this] { finishOpening(); });
    if (_frame && _frame->getTimeline())
        _frame->playAnim({}, opened);
    else
        opened();
}

// Leaves the mark on the chosen icon. Clearing it here would lose it, as reopening this form does
// not draw the marks again.
void DialogLuckupItemChoice::_onDecide()
{
    SoundUtils::playSe(SE_SYS_OK);
    if (decidedFunc)
        decidedFunc(_highlighted);
}

// Plays the same sound as deciding, unlike the base form, and keeps both the choice and its mark.
void DialogLuckupItemChoice::_onClose()
{
    SoundUtils::playSe(SE_SYS_OK);
    if (closeFunc)
        closeFunc();
}
