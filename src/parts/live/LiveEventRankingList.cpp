/*
 * Shows two ranking lists, the top ranks and those around the player, with a fixed pool of reused
 * rows for each. setRankingData() sizes the scroll areas and marks the rows stale, setTab() picks
 * the visible list, and renew() works out from the scroll position which entries show and hands
 * them to the rows. Only renew() moves rows on to other entries, so it has to run again as the
 * view scrolls. A tap on a row's icon goes to the parent first and comes back through a callback
 * to open the team dialog.
 */
#include "parts/live/LiveEventRankingList.h"

#include "base/sound/SoundUtils.h"
#include "base/text/FormatText.h"
#include "data/account/AccountData.h"
#include "data/events/LiveEventData.h"
#include "data/master/ConstData.h"
#include "data/master/records/PlayerRecords.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Widget.h"
#include "net/connection/HttpContext.h"
#include "parts/live/DialogLiveRankingTeam.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/icons/chara/CharaIconNode.h"
#include "ui/nodes/LayoutCache.h"
#include "ui/widgets/titles/TitleMiniIconNode.h"

#include <algorithm>

using namespace engine;

namespace {

constexpr int32_t LAYOUT_PRIORITY = 1234;
constexpr int32_t MEDAL_RANKS = 3;
constexpr Rgb SCORE_COLOR{255, 252, 30};
constexpr const char* LABEL_TOTAL = "ﾊｲｽｺｱ合計";
constexpr const char* LABEL_STAGE = "ﾊｲｽｺｱ";

}  // namespace

// A row

bool LiveEventRanking::setup(const ResponseLiveRankingData* entry, const Vec2* position, bool highlighted)
{
    _layout = LayoutCache::createNode(CSB_ROW);
    if (!_layout)
        return false;
    addChild(_layout.get());
    const ui::Element layout(_layout.get());
    _rankNumber = layout.optional("pq_TextNode/pq_ranknum");
    _rank = layout.optional("//pq_Rank");
    _name = layout.optional("//pq_UserName");
    _charaHolder = layout.optional("//pq_CharaIconNode");
    _userFrame = layout.optional("//pq_UserFrame");
    _background = layout.optional("bg");
    _ownBackground = layout.optional("bg_you");
    _label = layout.optional("//pq_ParameterText");
    _score = layout.optional("//pq_HighScoreNum");
    _score.setTextColor({SCORE_COLOR, 255});
    _title = layout.optional("//pq_SyougouText");
    _titleIcon = TitleMiniIconNode::create();
    _titleIcon->setup();
    layout.optional("//pq_TrophyIconNode").addChild(_titleIcon);
    // The pool passes a null entry here, which leaves the row hidden until the list fills it.
    renew(entry, position, highlighted, false);
    _layout->setPosition(_elementOffset);
    return true;
}

void LiveEventRanking::setElementOffset(int32_t x, int32_t y)
{
    _elementOffset = {static_cast<float>(x), static_cast<float>(y)};
    if (_layout)
        _layout->setPosition(_elementOffset);
}

void LiveEventRanking::renew(const ResponseLiveRankingData* entry, const Vec2* position, bool highlighted, bool total)
{
    if (!entry) {
        // Forgetting the entry matters: if the same one comes back later, the check below must not
        // take it for already shown, or the layout would stay hidden.
        _entry = nullptr;
        if (_layout)
            _layout->setVisible(false);
        return;
    }
    // A row that already shows the entry is left alone, unless it must now read as the other page's kind of score.
    if (entry == _entry && total == _total)
        return;
    _entry = entry;
    _total = total;
    if (_layout)
        _layout->setVisible(true);

    if (_rankNumber && _rank) {
        // Ranks 1 to 3 get a picture, so rank 2 uses 00_rank_2.png. Others are written out, and a
        // rank above SHOWN_RANK_MOST shows as that limit.
        if (entry->rank >= 1 && entry->rank <= MEDAL_RANKS) {
            _rankNumber.hide();
            _rank.setPicture(formatText("menu/00_common/ui_00_common/00_rank_%d.png", entry->rank)).show();
        } else {
            _rank.hide();
            _rankNumber.setText(formatText("%d", std::min(entry->rank, SHOWN_RANK_MOST))).show();
        }
    }
    _label.setText(total ? LABEL_TOTAL : LABEL_STAGE);
    _score.setText(formatText("%d", entry->score));
    _name.setText(entry->user_name);

    // The first team member's unit is shown; the entry's own unit steps in when the team is empty
    // or that first id is negative. If the result is negative too, the icon's holder is hidden.
    const int32_t unit = !entry->user_list.empty() && entry->user_list.front().m_unit_id >= 0
                             ? entry->user_list.front().m_unit_id
                             : entry->m_unit_id;
    if (_charaHolder && unit >= 0) {
        // Rows are reused for other entries, so the previous icon has to go first.
        _charaHolder.removeAllChildren();
        auto* icon = CharaIconNode::create();
        _charaHolder.addChild(icon);
        icon->setup(unit);
        icon->setOptionVisible(true);
        icon->setShadowVisible(true);
        // Through the weak reference, a tap handled after the row is gone does nothing. The entry
        // is a plain pointer into the list and must still exist at that time.
        const Weak<LiveEventRanking> self(this);
        icon->setTouchCallback([self, entry](Widget*, TouchPhase phase) {
            if (phase == TouchPhase::Ended)
                if (LiveEventRanking* row = self.get())
                    row->_callTeamDialog(entry);
        });
        icon->setupEffectiveIconOnly(EffectiveIconEnable_Live);
        _charaHolder.show();
    } else {
        _charaHolder.hide();
    }

    if (_titleIcon)
        _titleIcon->renew(entry->degree);
    const PlayerTitleInfo* title = ConstData::getInstance()->getPlayerTitle(entry->degree);
    // Set even when the degree has no master record, or a reused row would keep the last player's
    // title.
    _title.setText(title ? title->title : std::string());
    _userFrame.setVisible(highlighted);
    _background.setVisible(!highlighted);
    _ownBackground.setVisible(highlighted);
    if (position)
        setPosition(*position);
}

void LiveEventRanking::_callTeamDialog(const ResponseLiveRankingData* entry)
{
    if (!entry || !_parent)
        return;
    const Weak<LiveEventRanking> self(this);
    _parent->startCallTeamDialog(entry, [self] {
        if (LiveEventRanking* row = self.get())
            row->_callTeamDialogSub();
    });
}

void LiveEventRanking::_callTeamDialogSub()
{
    const auto& members = LiveEventData::getInstance()->rankingTeamUnits;
    // The parent can still refuse at this point, and an empty team opens no dialog.
    if (!_parent || !_parent->isDisplayTeam() || members.empty())
        return;
    // Places without a member stay at id 0 and level 0, which the dialog leaves empty. Members
    // past the fourth are dropped.
    std::array<DialogLiveRankingTeam::UnitData, 4> team{};
    for (size_t i = 0; i < team.size() && i < members.size(); ++i)
        team[i] = {members[i].m_unit_id, members[i].level};
    ui::addDialog<DialogLiveRankingTeam>(ui::DialogPlace::onceSetUp(_parent->teamDialogHost()), nullptr, team);
}

// The list

bool LiveEventRankingList::isOwnEntry(const ResponseLiveRankingData& entry, int32_t userId)
{
    // Both must match: the same user id on another shard is not taken for the player.
    return entry.shard_id == HttpContext::getInstance()->getShard() && entry.u_user_id == userId;
}

float LiveEventRankingList::_contentHeight(size_t count) const
{
    // With a margin of 100 and a pitch of 120, five rows need 200 + 4 * 120 = 680. Counting at
    // least one row keeps an empty list at 200, where the unsigned count minus 1 would wrap round.
    return 2 * _margin + static_cast<float>(std::max<size_t>(count, 1) - 1) * _pitch;
}

// setElementPosParam() belongs before this, as the content heights and the row offsets are
// computed here from its values.
void LiveEventRankingList::setup(const Entries* top, const Entries* own, ILiveRankingParent* parent)
{
    const ui::Element layout = LayoutCache::createNodeAndTimeline(CSB_LIST, LAYOUT_PRIORITY);
    addChild(layout);
    _topTab = layout["pq_UpperRankNode"];
    _ownTab = layout["pq_MyRankingNode"];
    _topTabButton = layout.find<Widget>("//UpperRankButton");
    _ownTabButton = layout.find<Widget>("//MyRankingButton");
    if (auto* button = _topTabButton) {
        button->setSwallowTouches(false);
        button->setOnClick([this] { setTab(MODE_TOP, true); });
    }
    if (auto* button = _ownTabButton) {
        button->setSwallowTouches(false);
        button->setOnClick([this] { setTab(MODE_AROUND, true); });
    }
    _topView = layout.find<ScrollView>("window/pq_ScrollView");
    _ownView = layout.find<ScrollView>("window/pq_ScrollView2");
    for (ScrollView* view : {_topView, _ownView})
        if (view)
            view->setSwallowTouches(false);
    setRankingData(top, own);
    for (size_t i = 0; i < POOL; ++i) {
        for (auto [rows, view] : {std::pair{&_topRows, _topView}, std::pair{&_ownRows, _ownView}}) {
            auto* row = LiveEventRanking::create();
            row->setup(nullptr, nullptr, false);
            row->setParent(parent);
            row->setElementOffset(static_cast<int32_t>(_elementX), static_cast<int32_t>(_pitch - _margin));
            if (view)
                view->addChild(row);
            (*rows)[i] = row;
        }
    }
    setRankingData(top, own);
    _total = false;
    // setTab() returns early on an unchanged mode, so the mode is cleared to make the next call
    // take effect. This relies on MODE_AROUND not being 0.
    _mode = 0;
    setTab(MODE_AROUND, false);
    setVisible(true);
}

void LiveEventRankingList::setRankingData(const Entries* top, const Entries* own)
{
    // The lists are borrowed, not copied, and rows keep pointers to their entries, so the caller
    // must leave the vectors alive and unchanged until it passes others. A null list becomes the
    // empty one, which spares later code a null check.
    _top = top ? top : &_empty;
    _own = own ? own : &_empty;
    _updateScrollView(_ownView, _own->size());
    _updateScrollView(_topView, _top->size());
    resetScrollPos();
    // Far enough back that no entry counts as already shown: index - _firstShown is then at least
    // POOL for any index.
    _firstShown = -POOL;
    _needsRefresh = true;
}

void LiveEventRankingList::_updateScrollView(ScrollView* view, size_t count)
{
    if (!view)
        return;
    view->setDirection(ScrollView::Direction::Vertical);
    view->setInnerSize({view->getContentSize().width, _contentHeight(count)});
    view->setBarEnabled(true);
    view->setBarAutoHide(false);
    view->getBarStyle().fromCorner = {14, 14};
    view->getBarStyle().width = 8;
    view->scrollToTop(0);
}

void LiveEventRankingList::resetScrollPos()
{
    if (_topView) {
        _topView->stopAutoScroll();
        _topView->scrollToTop(0);
    }
    if (!_ownView)
        return;
    _ownView->stopAutoScroll();
    const int32_t userId = AccountData::getInstance()->getUserData().id;
    // Stays 0 when the player is not in the list, which then counts from its first entry.
    size_t own = 0;
    for (size_t i = 0; i < _own->size(); ++i) {
        if (isOwnEntry((*_own)[i], userId)) {
            own = i;
            break;
        }
    }
    const float viewHeight = _ownView->getContentSize().height;
    // Too few entries follow to fill the view from the player's row down, so the list goes to its
    // end. With a pitch of 120 and a view of 600, this holds for the last four entries.
    if (static_cast<float>(_own->size() - own) * _pitch < viewHeight) {
        _ownView->scrollToBottom(0);
        return;
    }
    const float content = _contentHeight(_own->size());
    // At the top, the inner y is the view height minus the content height, and each entry passed
    // adds one pitch. With a margin of 100, a pitch of 120, a view of 600 and 20 entries, the
    // content is 2480. The player at index 5 gives 600 - 2480 + 600 = -1280, from which renew()
    // gets (-1280 + 2480 - 600) / 120 = 5 as the first entry.
    _ownView->setInnerPosition({0, static_cast<float>(own) * _pitch - content + viewHeight});
}

void LiveEventRankingList::setElementPosParam(float x, float margin, float pitch)
{
    // Only the row offsets follow at once; the scroll areas keep their heights until
    // setRankingData() runs again. The pitch must be above 0, since renew() divides by it.
    _elementX = x;
    _margin = margin;
    _pitch = pitch;
    for (auto* rows : {&_topRows, &_ownRows})
        for (LiveEventRanking* row : *rows)
            if (row)
                row->setElementOffset(static_cast<int32_t>(x), static_cast<int32_t>(pitch - margin));
}

void LiveEventRankingList::setTouchEventListenerToScrollView(int32_t mode, TouchHandler listener)
{
    if (ScrollView* view = mode == MODE_TOP ? _topView : _ownView)
        view->setOnTouch(std::move(listener));
}

void LiveEventRankingList::setTouchEventListenerToTabButton(int32_t mode, TouchHandler listener)
{
    if (Widget* button = mode == MODE_TOP ? _topTabButton : _ownTabButton)
        button->setOnTouch(std::move(listener));
}

void LiveEventRankingList::setTab(int32_t mode, bool withSound)
{
    if (mode == _mode)
        return;
    // Set first, because renew() below chooses its list, view and rows by it.
    _mode = mode;
    if (_topView) {
        _topView->setVisible(mode == MODE_TOP);
        _topView->setTouchEnabled(mode == MODE_TOP);
    }
    if (_ownView) {
        _ownView->setVisible(mode == MODE_AROUND);
        _ownView->setTouchEnabled(mode == MODE_AROUND);
    }
    _topTab.setVisible(mode == MODE_TOP);
    _ownTab.setVisible(mode == MODE_AROUND);
    resetScrollPos();
    renew(AccountData::getInstance()->getUserData().id, true, _total);
    // Leaves the rows marked stale, so the next renew() goes through them again even at the same
    // scroll position.
    _needsRefresh = true;
    _firstShown = -POOL;
    if (withSound)
        SoundUtils::playSe(SE_SYS_KIRIKAE);
}

void LiveEventRankingList::renew(int32_t userId, bool force, bool total)
{
    _total = total;
    const bool around = _mode == MODE_AROUND;
    ScrollView* view = around ? _ownView : _topView;
    const Entries& list = around ? *_own : *_top;
    auto& rows = around ? _ownRows : _topRows;
    if (!view)
        return;
    if (list.empty()) {
        // A page or tab without entries shows no rows, whatever the page before showed.
        for (LiveEventRanking* row : rows)
            if (row)
                row->renew(nullptr, nullptr, false, total);
        return;
    }
    const float content = _contentHeight(list.size());
    const int32_t count = static_cast<int32_t>(list.size());
    // Counts the whole pitches scrolled past the top. Pulling the list beyond its top would make
    // this negative, so it is held at 0.
    int32_t first = static_cast<int32_t>(
        std::max(0.0f, view->getInnerPosition().y + content - view->getContentSize().height) / _pitch);
    // Keeps the window of rows inside the list. Were POOL 10 with 20 entries, 11 and above would
    // become 10, covering 10 to 19; with 4 entries the result would be -6, which the next step
    // raises to 0.
    if (first >= count - (POOL - 1))
        first = count - POOL;
    first = std::max(0, first);
    if (force || _needsRefresh || first != _firstShown) {
        _updateListItem(list, view, userId, first, _needsRefresh || force, total);
        _needsRefresh = false;
    }
}

void LiveEventRankingList::_updateListItem(const Entries& list, ScrollView*, int32_t userId, int32_t first, bool force,
                                           bool total)
{
    auto& rows = _mode == MODE_AROUND ? _ownRows : _topRows;
    const int32_t count = static_cast<int32_t>(list.size());
    const float content = _contentHeight(list.size());
    for (int32_t index = first; index < first + std::min(count, POOL); ++index) {
        // Entries from the last window already have their row. Were POOL 10, going from first 0 to
        // 1 would skip 1 to 9 and draw only entry 10.
        if (!force && index - _firstShown >= 0 && index - _firstShown < POOL)
            continue;
        // The remainder gives each entry in the window a row of its own and reuses the one that
        // scrolled out: with 10 rows, entry 10 takes row 0, which entry 0 has left.
        LiveEventRanking* row = rows[static_cast<size_t>(index % POOL)];
        const ResponseLiveRankingData& entry = list[static_cast<size_t>(index)];
        // Positions count up from the bottom. With five entries, a margin of 100 and a pitch of
        // 120, the content is 680, so the first row sits at 560 and the last at 80. The element
        // offset of 120 - 100 = 20 then puts them 100 from the top and the bottom edge.
        const Vec2 at{0, content - static_cast<float>(index + 1) * _pitch};
        row->setVisible(true);
        row->renew(&entry, &at, isOwnEntry(entry, userId), total);
    }
    // Runs only for a list shorter than the pool. The window then starts at 0, so these are the
    // rows that no entry uses, and they are hidden.
    for (int32_t number = count; number < POOL; ++number)
        rows[static_cast<size_t>(number)]->renew(nullptr, nullptr, false, total);
    // Stored last, since the loop above compares against the previous window.
    _firstShown = first;
}
