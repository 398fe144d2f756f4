/*
 * Shows the live event rankings in a scroll window, one page at a time. Two parallel vectors drive
 * it: _pages holds each page's kind and _stageIds the matching stage id, with _currentPage
 * indexing both. setup() builds the window, fills the vectors and selects page 0. From then on the
 * arrows change the page through setPageWithTab(), which hands the list new data pointers, while
 * the scheduled update() asks the list to renew itself. Closing only hides the dialog and stops
 * the updates, so open() can show it again.
 */
#include "screens/localmap/live/DialogLiveRanking.h"

#include "base/sound/SoundUtils.h"
#include "base/text/FormatText.h"
#include "data/account/AccountData.h"
#include "data/events/LiveEventData.h"
#include "data/master/records/StageRecords.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Widget.h"
#include "net/call/ServerAPICall.h"
#include "net/requests/EventRequests.h"
#include "ui/dialogs/ScrollWindow.h"
#include "ui/nodes/LayoutCache.h"
#include "ui/nodes/NodeUtils.h"

#include <algorithm>
#include <array>

using namespace engine;

namespace {

constexpr int32_t LAYOUT_PRIORITY = 1234;
constexpr uint8_t FADE_OPACITY = 128;
constexpr int32_t CALL_SLOT = 0;
constexpr const char* TITLE_EVENT = "ライブイベントランキング";
constexpr std::array<const char*, 11> FULL_WIDTH = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９", "１０"};

LiveEventData& live()
{
    return *LiveEventData::getInstance();
}

}  // namespace

// Kinds 1 to 10 come straight from the table, where index 10 is already the two-digit "１０". A kind
// of 12 is split into '1' and '2' and becomes "１２". Zero and negative kinds get the event title,
// so the digit loop never meets a minus sign.
std::string DialogLiveRanking::pageTitle(int32_t kind)
{
    if (kind <= 0)
        return TITLE_EVENT;
    // Above ten, the number is composed digit by digit.
    std::string number;
    if (kind < static_cast<int32_t>(FULL_WIDTH.size())) {
        number = FULL_WIDTH[static_cast<size_t>(kind)];
    } else {
        for (const char digit : std::to_string(kind))
            number += FULL_WIDTH[static_cast<size_t>(digit - '0')];
    }
    return formatText("ステージ%s ランキング", number);
}

void DialogLiveRanking::setup(int32_t eventId)
{
    // The list has to exist before the window is built, because it is passed in as the window's
    // content. It starts on slot 0, the same data that page 0 selects below.
    _list = LiveEventRankingList::create();
    _list->setup(&live().upperRankLists[0], &live().myRankingLists[0], this);
    _host = LayoutCache::createNodeAndTimeline(CSB_FRAME_HOST, LAYOUT_PRIORITY);
    _eventId = eventId;
    addChild(NodeUtils::createFadeLayout(colors::black, FADE_OPACITY));
    addChild(_host);
    _frame = ui::buildScrollWindow(*this, {.layout = _host,
                                           .frame = "pq_ScrollFrame_L",
                                           .siblings = ui::FrameSiblings::Stay,
                                           .title = TITLE_EVENT,
                                           .lock = &_lock,
                                           .content = _list})
                 .frame;
    // Runs after _frame is assigned, since the OK button is loaded onto the frame's joint node and
    // is not wired without a frame.
    _initParts(_host);
    onBackKey([this] { onCloseButtonAction(); }, {.sound = SE_NONE, .ownVisibility = true});
    _initPages();
    // With -1 no page counts as current, so the call below cannot be turned away as a repeat of
    // page 0. It also has to follow _initPages(), because the page number is checked against the
    // size of _pages.
    _currentPage = -1;
    setPageWithTab(0, LiveEventRankingList::MODE_AROUND, false);
    open();
}

void DialogLiveRanking::_initParts(const ui::Element& host)
{
    host.optional("pq_OKButton").hide();
    if (_frame) {
        const ui::Element ok = ui::load(CSB_OK_BUTTON, _frame->getJointNode());
        _buttons.wire(ok["pq_OKButton/Button"], [this] { onCloseButtonAction(); }, {.sound = SE_NONE});
    }
    _buttons.wire(host["pq_NextButton/R_Button/pq_Button"], [this] { pushNext(); }, {.sound = SE_NONE});
    _buttons.wire(host["pq_BackButton/L_Button/pq_Button"], [this] { pushPrev(); }, {.sound = SE_NONE});
    // The host layout brings its own scroll view. It is hidden and made deaf to touches so that it
    // does not compete with the list, which is the window's content.
    if (auto* view = host.optional("pq_ScrollView").as<Widget>()) {
        view->setVisible(false);
        view->pause();
        view->setTouchEnabled(false);
        view->setSwallowTouches(false);
    }
    for (const char* name : {"fade", "Panel"}) {
        if (auto* widget = host.optional(name).as<Widget>()) {
            widget->setTouchEnabled(false);
            widget->setSwallowTouches(false);
        }
    }
}

// Builds _pages and _stageIds in step, so the two must grow together. A stage's kind is its
// position in the event's stage list plus one, not its page number. If the event has stages 501,
// 502 and 503 and records come back for 501 and 503, _pages is {0, 1, 3} and _stageIds is {-1,
// 501, 503}.
void DialogLiveRanking::_initPages()
{
    const auto stages = live().getStageInfoFromEventID(_eventId);
    const auto infos = live().getEventInfoFromEventID(_eventId);
    _pages = {0};
    _stageIds = {-1};
    for (const ResponseStageInfoList* record :
         AccountData::getInstance()->getResponseStageInfoFromStageInfoList(stages)) {
        // Null records and stages outside this event get no page.
        if (!record)
            continue;
        const auto info = std::ranges::find(infos, record->m_stage_id, &LiveEventInfo::stage_id);
        if (info == infos.end())
            continue;
        _pages.push_back(static_cast<int32_t>(info - infos.begin()) + 1);
        _stageIds.push_back(record->m_stage_id);
    }
    // With the event page alone there is nowhere to turn, so both arrows go. pushNext() and
    // pushPrev() test the same condition.
    if (_pages.size() < 2) {
        for (const char* arrow : {"pq_NextButton/R_Button", "pq_BackButton/L_Button"}) {
            const ui::Element node = _host.optional(arrow);
            node.hide();
            if (node)
                node->pause();
        }
    }
}

// Turns the page index into its kind: with _pages {0, 1, 3}, index 2 gives 3. An index out of
// range, such as the -1 during setup(), gives 0, the same answer as the whole event's page.
int32_t DialogLiveRanking::getCurrentPage() const
{
    if (_currentPage < 0 || _currentPage >= static_cast<int32_t>(_pages.size()))
        return 0;
    return _pages[static_cast<size_t>(_currentPage)];
}

// Returns false, changing nothing, for a page out of range or when both the page and the list's
// mode are already the ones asked for.
bool DialogLiveRanking::setPageWithTab(int32_t page, int32_t mode, bool withSound)
{
    if (page < 0 || page >= static_cast<int32_t>(_pages.size()) ||
        (page == _currentPage && _list && mode == _list->getMode()))
        return false;
    _currentPage = page;
    const int32_t kind = _pages[static_cast<size_t>(page)];
    // The kind also indexes LiveEventData's ranking slots. A kind past the last slot gives the
    // list null pointers instead of reading beyond the arrays.
    const bool known = kind >= 0 && kind < LiveEventData::RankingSlotCount;
    // The list receives pointers into LiveEventData's own slots, not copies.
    if (_list)
        _list->setRankingData(known ? &live().upperRankLists[static_cast<size_t>(kind)] : nullptr,
                              known ? &live().myRankingLists[static_cast<size_t>(kind)] : nullptr);
    if (_frame)
        _frame->setTitleText(pageTitle(kind));
    if (withSound)
        SoundUtils::playSe(SE_SYS_KIRIKAE);
    return true;
}

bool DialogLiveRanking::pushNext()
{
    if (_pages.size() < 2)
        return false;
    // Wraps round: with three pages, index 2 is followed by 0. The list's present mode is kept,
    // because setPage() passes it along.
    setPage(_currentPage + 1 >= static_cast<int32_t>(_pages.size()) ? 0 : _currentPage + 1, true);
    return true;
}

bool DialogLiveRanking::pushPrev()
{
    if (_pages.size() < 2)
        return false;
    // The first page wraps to the last one.
    setPage(_currentPage <= 0 ? static_cast<int32_t>(_pages.size()) - 1 : _currentPage - 1, true);
    return true;
}

void DialogLiveRanking::setTab(int32_t mode, bool withSound)
{
    if (_list)
        _list->setTab(mode, withSound);
}

void DialogLiveRanking::_renew(int32_t userId, bool force)
{
    // The last argument tells the list whether the whole event's page is showing.
    if (_list)
        _list->renew(userId, force, getCurrentPage() == 0);
}

void DialogLiveRanking::update(float)
{
    _renew(AccountData::getInstance()->getUserData().id, false);
}

void DialogLiveRanking::open()
{
    if (_list)
        _list->resetScrollPos();
    resume();
    setVisible(true);
    if (_frame)
        _frame->playAnimCovered(this, ScrollFrameParts::Cover::UntilOpened);
    scheduleUpdate();
}

// The counterpart of open(): it undoes the scheduling, visibility and resume done there, and the
// nodes stay built.
void DialogLiveRanking::onCloseButtonAction()
{
    unscheduleUpdate();
    SoundUtils::playSe(SE_SYS_OK);
    setVisible(false);
    pause();
}

// Asks the server for the tapped player's team on the current stage and runs the continuation only
// when the call succeeds. It does nothing without an entry, a continuation or a ServerAPICall,
// which setServerAPICall() has to supply beforehand.
void DialogLiveRanking::startCallTeamDialog(const ResponseLiveRankingData* entry, std::function<void()> continuation)
{
    // The whole event's page has no team to show.
    if (!entry || !continuation || getCurrentPage() == 0 || !_call)
        return;
    PostDataKVS_getLiveRankingTeamInfo request;
    request.target_user_id = entry->u_user_id;
    request.target_shard_id = entry->shard_id;
    request.event_id = _eventId;
    // The check above has ruled out kind 0, which getCurrentPage() also returns for an index out
    // of range, so _currentPage is a valid index here and the id is a real stage's, not the -1 of
    // page 0.
    request.m_stage_id = _stageIds[static_cast<size_t>(_currentPage)];
    _call->request(std::move(request),
                   guarded(this,
                           [this, continuation](HttpClient*, HttpResponse* response) {
                               if (response && _call->getResultCode() == CONNECTION_OK)
                                   continuation();
                           }),
                   CALL_SLOT);
}
