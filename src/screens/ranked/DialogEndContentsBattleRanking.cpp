/*
 * Shows one season's ranking in two tabs, with a pool of recycled rows for each list. setup builds
 * the window and asks the server for the player's own places; a tab whose list is still empty is
 * asked for when it is pressed. An answer ends in onRankingReturn, which stores the entries, sizes
 * and places the scroll view, switches the tab and fills the rows. After that renew compares the
 * scroll position with _firstShown and refills just the rows whose entry has changed. _busy is up
 * from request to answer and holds back closing, tab changes and refills.
 */
#include "screens/ranked/DialogEndContentsBattleRanking.h"

#include "base/sound/SoundUtils.h"
#include "base/text/SystemMessage.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollView.h"
#include "net/call/ServerAPICall.h"
#include "net/requests/EventRequests.h"
#include "parts/ranked/EndContentsRewardParts.h"
#include "ui/dialogs/ScrollWindow.h"
#include "ui/nodes/LayoutCache.h"
#include "ui/nodes/NodeUtils.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {

constexpr int32_t MESSAGE_TITLE = 200002;
constexpr int32_t CACHE_PRIORITY = 1234;
constexpr float TOP_MARGIN = 10;
constexpr float ROW_OFFSET = 87;

/// Where the layout of the row of entry i goes in a content of that height.
Vec2 rowPosition(float height, int32_t index)
{
    // y grows upwards, so the first entry lies nearest the full height. Ten entries make a content
    // of 10 * 104 + 12 = 1052: entry 0 goes to 1052 - 10 - 87 = 955, entry 1 to 851 and entry 9 to
    // 19.
    return {0, height - TOP_MARGIN - ROW_OFFSET - DialogEndContentsBattleRanking::PITCH * static_cast<float>(index)};
}

float innerHeight(const ScrollView* view)
{
    return view ? view->getInnerSize().height : 0;
}

}  // namespace

DialogEndContentsBattleRanking::~DialogEndContentsBattleRanking() = default;

bool DialogEndContentsBattleRanking::readEntries(const std::string& text, Entries& entries)
{
    // Reads into a list of its own, so that a text which fails half way leaves the caller's
    // entries untouched.
    Entries read;
    if (text.empty() || !json::read(text, [&](json::Archive& ar) { ar("response", read); }))
        return false;
    entries = std::move(read);
    return true;
}

EndContentsRewardRanking* DialogEndContentsBattleRanking::getRow(int32_t mode, int32_t index) const
{
    // The index is a place in the pool, 0 to 6, and not the index of an entry; updateListItem
    // turns one into the other.
    if (index < 0 || index >= POOL)
        return nullptr;
    return mode == MODE_OWN ? _ownRows[static_cast<size_t>(index)] : _topRows[static_cast<size_t>(index)];
}

void DialogEndContentsBattleRanking::setup(ServerAPICall* call, int32_t seasonId)
{
    LayoutCache::loadData(CSB_FILE, CACHE_PRIORITY);
    _body = LayoutCache::createNodeAndTimeline(CSB_FILE);
    _seasonId = seasonId;
    _call = call;
    ui::placeAtDesignOrigin(this);
    _frame = ui::buildScrollWindow(*this, {.size = ScrollFrameParts::FRAME_L,
                                           .name = "BattleRanking",
                                           .title = messageText(MESSAGE_TITLE),
                                           .lock = &_lock,
                                           .shade = ui::HALF_SHADE,
                                           .content = _body})
                 .frame;
    // Without the layout no button is wired, no request goes out and the dialog is not opened.
    if (!_body)
        return;

    const ButtonOptions silent{.sound = SE_NONE, .grow = Grow::Parent};
    _buttons.wire(
        _body["root/pq_Button1/Button"], [this] { onCloseButtonAction(); }, silent);
    _buttons.wire(
        _body["root/BtPlayerNode/tab/BtMasterButton/pq_BtMasterButton"], [this] { pushTab(MODE_TOP, true); }, silent);
    _buttons.wire(
        _body["root/BtMasterNode/tab/BtPlayerButton/pq_BtPlayerButton"], [this] { pushTab(MODE_OWN, true); }, silent);
    onBackKey([this] { onCloseButtonAction(); }, {.sound = SE_NONE, .ownVisibility = true});

    _topView = _body.find<ScrollView>("root/BtMasterNode/tab/window/pq_ScrollView");
    _ownView = _body.find<ScrollView>("root/BtPlayerNode/tab/window/pq_ScrollView");
    for (auto [view, rows] : {std::pair{_topView, &_topRows}, std::pair{_ownView, &_ownRows}})
        for (EndContentsRewardRanking*& row : *rows) {
            row = EndContentsRewardRanking::create();
            row->setup(nullptr, nullptr, false);
            if (view)
                view->addChild(row);
        }
    // Raises _busy, so the close button and the tabs do nothing until the answer is in.
    getRankingData(false);
    open();
}

void DialogEndContentsBattleRanking::open()
{
    setVisible(true);
    if (_frame && _frame->getRoot())
        _frame->playAnimCovered(this, ScrollFrameParts::Cover::UntilEnd);
}

void DialogEndContentsBattleRanking::onCloseButtonAction()
{
    // Hiding waits for the answer to a running request. Closing only hides the dialog, so its
    // lists are still there when open is called again.
    if (_busy)
        return;
    SoundUtils::playSe(SE_SYS_OK);
    setVisible(false);
}

void DialogEndContentsBattleRanking::setTab(int32_t mode, bool withSound)
{
    if (_busy || mode == _mode)
        return;
    const bool top = mode == MODE_TOP;
    _body["root/BtMasterNode"].setVisible(top);
    _body["root/BtPlayerNode"].setVisible(!top);
    _mode = mode;
    // Forgets what the rows show. With -7 as the old first entry, every new index is at least 7
    // past it, so updateListItem takes no row for up to date and fills them all for the new tab.
    _firstShown = -POOL;
    if (withSound)
        SoundUtils::playSe(SE_SYS_KIRIKAE);
}

void DialogEndContentsBattleRanking::pushTab(int32_t mode, bool withSound)
{
    if (_busy)
        return;
    // A list that is still empty, after a failed request too, is asked for again; the tab then
    // changes in onRankingReturn and without the tab sound.
    const bool isEmpty = (mode == MODE_OWN && _ownEntries.empty()) || (mode == MODE_TOP && _topEntries.empty());
    if (isEmpty)
        getRankingData(mode == MODE_TOP);
    else
        setTab(mode, withSound);
}

void DialogEndContentsBattleRanking::getRankingData(bool top)
{
    if (!_call || _busy)
        return;
    _busy = true;
    PostDataKVS_battleGetRanking request;
    request.is_top = top ? 1 : 0;
    request.battle_id = _seasonId;
    // The dialog may be gone when the answer comes, so the callback tests this weak reference
    // before it touches any member.
    const Weak<Node> self = this;
    _call->request(request, [this, self, top](HttpClient*, HttpResponse* response) {
        if (self)
            onRankingReturn(top, response && _call->getResultCode() == CONNECTION_OK,
                            _call->getResponseData().get("response"));
    });
}

void DialogEndContentsBattleRanking::onRankingReturn(bool top, bool succeeded, const std::string& text)
{
    Entries entries;
    // An answer that cannot be read counts as a failed one: the lists stay as they were.
    if (succeeded && readEntries(text, entries)) {
        const auto count = static_cast<int32_t>(entries.size());
        if (top) {
            _topEntries = std::move(entries);
            updateScrollView(_topView, count);
            initializeScrollViewPositionByIndex(_topView, 0, false);
        } else {
            _ownEntries = std::move(entries);
            updateScrollView(_ownView, count);
            const auto own = std::ranges::find_if(_ownEntries, &ResponseEndContentsRankingData::isLocalPlayer);
            // Without an entry of the player the index equals count, which also sends the list to
            // its bottom. With 20 entries, index 13 is placed at the top of the view, while 14 and
            // above scroll to the end.
            const auto index = static_cast<int32_t>(own - _ownEntries.begin());
            initializeScrollViewPositionByIndex(_ownView, index, index >= count - 6);
        }
    }
    // Has to come before the next two calls, since setTab and renew both return at once while
    // _busy is up.
    _busy = false;
    setTab(top ? MODE_TOP : MODE_OWN, false);
    renew();
}

void DialogEndContentsBattleRanking::updateScrollView(ScrollView* view, int32_t count)
{
    if (!view)
        return;
    view->setDirection(ScrollView::Direction::Vertical);
    view->setInnerSize({view->getContentSize().width, contentHeight(count)});
    NodeUtils::setupCommonDesignScrollViewBar(view, "");
    view->setBarEnabled(true);
    // Lines up the top of the content with the top of the view: a content of 1052 in a view 600
    // high needs y = -452.
    view->setInnerPosition({view->getInnerPosition().x, view->getContentSize().height - innerHeight(view)});
    view->scrollToTop(0);
}

void DialogEndContentsBattleRanking::initializeScrollViewPositionByIndex(ScrollView* view, int32_t index, bool toBottom)
{
    if (!view)
        return;
    // Ends any scroll still under way, which would otherwise move the list off the place set here.
    view->stopAutoScroll();
    if (toBottom) {
        view->scrollToBottom(0);
        return;
    }
    // Starts from the top position and moves the content up one pitch for each entry before the
    // wanted one. For index 3, with a content of 1052 in a view of 600, that is 312 - 1052 + 600 =
    // -140.
    const float y = static_cast<float>(index) * PITCH - innerHeight(view) + view->getContentSize().height;
    view->setInnerPosition({view->getInnerPosition().x, y});
}

void DialogEndContentsBattleRanking::renew()
{
    if (_busy)
        return;
    ScrollView* view = getView(_mode);
    const Entries& entries = getEntries(_mode);
    if (!view || entries.empty())
        return;
    const auto count = static_cast<int32_t>(entries.size());
    // The distance scrolled down from the top, less the margin above the first row. At y = -140 in
    // the same view it is -140 + 1052 - 600 - 10 = 302, and 302 / 104 gives entry 2 as the first.
    const float scrolled = view->getInnerPosition().y + innerHeight(view) - view->getContentSize().height - 10;
    int32_t first = static_cast<int32_t>(std::floor(std::max(0.f, scrolled) / PITCH));
    // Near the end the window of seven stops at the last entry: with 10 entries a first of 4 or
    // more becomes 3, for rows 3 to 9. Lists shorter than the pool come out negative here and are
    // raised to 0 below.
    if (first >= count - 6)
        first = count - POOL;
    first = std::max(first, 0);
    if (first != _firstShown)
        updateListItem(entries, view, first);
}

void DialogEndContentsBattleRanking::updateListItem(const Entries& entries, ScrollView* view, int32_t first)
{
    const auto count = static_cast<int32_t>(entries.size());
    const float height = innerHeight(view);
    const int32_t last = first + std::min(count, POOL) - 1;
    for (int32_t index = first; index <= last && index < count; ++index) {
        // An entry that was already within the last window keeps its row. Going from first 2 to
        // first 3 leaves 3 to 8 alone and fills entry 9 only.
        const int32_t offset = index - _firstShown;
        if (offset >= 0 && offset < POOL)
            continue;
        // Seven entries in a row have seven different remainders, so no two share a row. Entry 9
        // takes row 2, the one that entry 2 has just left.
        EndContentsRewardRanking* row = getRow(_mode, index % POOL);
        if (!row)
            continue;
        const ResponseEndContentsRankingData& entry = entries[static_cast<size_t>(index)];
        const Vec2 at = rowPosition(height, index);
        row->renew(&entry, &at, entry.isLocalPlayer());
    }
    if (!entries.empty())
        _firstShown = first;
}
