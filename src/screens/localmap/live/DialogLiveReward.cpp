/*
 * Lists an event's rewards in two tabs, each a scroll view served by a small ring of reusable
 * labels. setRewardData() has to come before setup(), which sizes the views from the records,
 * creates the labels and opens the dialog on the high score tab. After that the scheduled update()
 * polls the scroll position of the current tab, and _renew() turns it into a first row and refills
 * just the labels whose row has changed. Both tabs share _firstShown, so switching tabs or
 * reopening resets it to force a full refill.
 */
#include "screens/localmap/live/DialogLiveReward.h"

#include "base/app/GameApp.h"
#include "base/sound/SoundUtils.h"
#include "data/events/LiveEventData.h"
#include "engine/actions/Actions.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollView.h"
#include "parts/live/LiveRewardLabel.h"
#include "ui/dialogs/ScrollWindow.h"
#include "ui/nodes/LayoutCache.h"
#include "ui/nodes/NodeUtils.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {

constexpr int32_t LAYOUT_PRIORITY = 1234;
constexpr uint8_t FADE_OPACITY = 128;
constexpr float PULL_LIMIT = 0.75f;
constexpr float SPRING_SECONDS = 0.5f;

LiveEventData& live()
{
    return *LiveEventData::getInstance();
}

}  // namespace

// The lower bound is the better rank, as smaller numbers rank higher. Bounds 4 and 10 hold ranks 4
// to 10, while bounds 0 and 1 hold rank 1 alone. A player's rank of 0 falls outside a band whose
// upper bound is positive.
bool DialogLiveReward::isInBand(const LiveRankingAchieveRewardInfo& reward, int32_t rank)
{
    const int32_t best = reward.required_rank_lower > 0 ? reward.required_rank_lower : reward.required_rank_upper;
    return best <= rank && rank <= reward.required_rank_upper;
}

// The inner y is viewHeight - contentHeight at the top and 0 at the bottom, so adding
// contentHeight - viewHeight gives the height scrolled out above. With 20 rows the content is 2092
// high; in a view of 500, an inner y of -1342 hides 250, which is two whole rows, so row 2 comes
// first.
int32_t DialogLiveReward::firstShownRow(float innerY, float contentHeight, float viewHeight, int32_t count)
{
    const float hidden =
        contentHeight < viewHeight ? viewHeight - contentHeight : std::max(0.0f, innerY + contentHeight - viewHeight);
    // Near the end the start is held back so that a full pool still fits. With 20 rows, the bottom
    // of a 500 high view works out as row 15, which becomes 13, and the labels cover rows 13 to
    // 19. With seven rows or fewer the result is 0, which keeps the refill loops inside the
    // records.
    int32_t first = static_cast<int32_t>(hidden / ROW_PITCH);
    if (first >= count - (POOL - 1))
        first = count - POOL;
    return std::max(0, first);
}

// Keeps pointers only, so the records must outlive their use here. The content heights are worked
// out in setup(), which is why the data has to be set first.
void DialogLiveReward::setRewardData(std::vector<const LiveScoreAchieveRewardInfo*> scoreRewards,
                                     std::vector<const LiveRankingAchieveRewardInfo*> rankRewards)
{
    _scoreRewards = std::move(scoreRewards);
    _rankRewards = std::move(rankRewards);
}

void DialogLiveReward::setup(bool)
{
    _body = LayoutCache::createNodeAndTimeline(CSB_BODY, LAYOUT_PRIORITY);
    _host = LayoutCache::createNodeAndTimeline(CSB_FRAME_HOST, LAYOUT_PRIORITY);
    addChild(NodeUtils::createFadeLayout(colors::black, FADE_OPACITY));
    addChild(_host);
    _frame = ui::buildScrollWindow(*this, {.layout = _host,
                                           .frame = "pq_ScrollFrame_L",
                                           .siblings = ui::FrameSiblings::Stay,
                                           .title = TITLE,
                                           .lock = &_lock,
                                           .content = _body})
                 .frame;
    _initParts(_host);

    // _initParts() sets the touch manager only when there is a frame, so it is set here as well
    // before the tab buttons are wired.
    _buttons.setTouchManager(&_lock);
    _buttons.wire(_body["RankingButton"], [this] { setTab(MODE_RANKING, true); }, {.sound = SE_NONE});
    _buttons.wire(_body["HighScoreButton"], [this] { setTab(MODE_HIGH_SCORE, true); }, {.sound = SE_NONE});
    _rankingTab = _body["pq_RankingNode"];
    _highScoreTab = _body["pq_HighScoreNode"];
    onBackKey([this] { onCloseButtonAction(); }, {.sound = SE_NONE, .ownVisibility = true});

    _rankingView = _body.find<ScrollView>("window/pq_ScrollView");
    _highScoreView = _body.find<ScrollView>("window/pq_ScrollView2");
    for (ScrollView* view : {_rankingView, _highScoreView}) {
        if (view) {
            view->setSwallowTouches(true);
            _setScrollLimitListener(view);
        }
    }
    // The labels start hidden and without a record. With fewer than seven records, the surplus
    // labels are never filled and stay hidden.
    for (int32_t i = 0; i < POOL; ++i) {
        auto* ranking = LiveRewardLabel::create();
        ranking->setupRanking(nullptr);
        ranking->setVisible(false);
        if (_rankingView)
            _rankingView->addChild(ranking);
        _rankingLabels[static_cast<size_t>(i)] = ranking;
        auto* highScore = LiveRewardLabel::create();
        highScore->setupHighScore(nullptr);
        highScore->setVisible(false);
        if (_highScoreView)
            _highScoreView->addChild(highScore);
        _highScoreLabels[static_cast<size_t>(i)] = highScore;
    }
    _initRewardData();
    // setTab() ignores the mode it is already in. Starting from the other mode makes the next call
    // do its work, which shows one view and hides the other.
    _mode = MODE_RANKING;
    setTab(MODE_HIGH_SCORE, false);
    open();
}

void DialogLiveReward::_initParts(const ui::Element& host)
{
    host.optional("pq_OKButton").hide();
    if (_frame) {
        const ui::Element ok = ui::load(CSB_OK_BUTTON, _frame->getJointNode());
        _buttons.setTouchManager(&_lock);
        _buttons.wire(ok["pq_OKButton/Button"], [this] { onCloseButtonAction(); }, {.sound = SE_NONE});
    }
    host.optional("pq_NextButton").hide();
    host.optional("pq_BackButton").hide();
    if (auto* view = host.optional("pq_ScrollView").as<Widget>()) {
        view->setVisible(false);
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

// Limits how far the content can be dragged past either end to three quarters of the view's
// height, then springs it back. For a view of 400 and content of 1000, the limits are y = 300
// below and y = -900 above, each 300 beyond the resting positions of 0 and -600.
void DialogLiveReward::_setScrollLimitListener(ScrollView* view)
{
    view->setOnScrolled([view] {
        const float y = view->getInnerPosition().y;
        const float content = view->getInnerSize().height;
        const float height = view->getContentSize().height;
        if (y > PULL_LIMIT * height) {
            // A scroll still running is stopped first, so that it does not carry on from the
            // clamped position.
            view->stopAutoScroll();
            view->setInnerPosition({view->getInnerPosition().x, PULL_LIMIT * height});
            view->scrollToBottom(SPRING_SECONDS, true);
        } else if (y <= -(content - (1 - PULL_LIMIT) * height)) {
            view->stopAutoScroll();
            view->setInnerPosition({view->getInnerPosition().x, -(content - (1 - PULL_LIMIT) * height)});
            view->scrollToTop(SPRING_SECONDS, true);
        }
    });
}

// The content is FIRST_ROW high for the first record plus ROW_PITCH for each further one: ten
// records give 116 + 9 * 104 = 1052. An empty list is treated like a single row, so the height
// never drops below 116.
void DialogLiveReward::_updateScrollView(ScrollView* view, int32_t count)
{
    if (!view)
        return;
    view->setDirection(ScrollView::Direction::Vertical);
    view->setInnerSize(
        {view->getContentSize().width, FIRST_ROW + static_cast<float>(std::max(0, count - 1)) * ROW_PITCH});
    view->setBarEnabled(true);
    view->setBarAutoHide(false);
    view->getBarStyle().fromCorner = {14, 14};
    view->getBarStyle().width = 8;
    // Done after resizing, because the inner position that counts as the top depends on the
    // content's height.
    view->scrollToTop(0);
}

void DialogLiveReward::_resetScrollPos()
{
    for (ScrollView* view : {_highScoreView, _rankingView}) {
        if (!view)
            continue;
        view->stopAutoScroll();
        view->scrollToTop(0);
    }
}

// Only a real change of mode goes further, so tapping the current tab neither plays the sound nor
// loses the scroll position.
void DialogLiveReward::setTab(int32_t mode, bool withSound)
{
    if (mode == _mode)
        return;
    _mode = mode;
    if (_rankingView) {
        _rankingView->setVisible(mode == MODE_RANKING);
        _rankingView->setTouchEnabled(mode == MODE_RANKING);
        _rankingView->setSwallowTouches(mode != MODE_RANKING);
    }
    _rankingTab.setVisible(mode == MODE_RANKING);
    if (_highScoreView) {
        _highScoreView->setVisible(mode == MODE_HIGH_SCORE);
        _highScoreView->setTouchEnabled(mode == MODE_HIGH_SCORE);
        _highScoreView->setSwallowTouches(mode != MODE_HIGH_SCORE);
    }
    _highScoreTab.setVisible(mode == MODE_HIGH_SCORE);
    _resetScrollPos();
    // The value left here belongs to the other tab's rows. With -7, even row 0 is seven places
    // past the old window, so each visible row counts as new at the next update.
    _firstShown = -POOL;
    if (withSound)
        SoundUtils::playSe(SE_SYS_KIRIKAE);
}

// Leaves early without a view or records, and also when the first row is unchanged, so an idle
// dialog does no label work on most updates. The force flag skips that last test.
void DialogLiveReward::_renew(int32_t mode, bool force)
{
    const bool highScore = mode == MODE_HIGH_SCORE;
    ScrollView* view = highScore ? _highScoreView : _rankingView;
    const int32_t count = static_cast<int32_t>(highScore ? _scoreRewards.size() : _rankRewards.size());
    if (!view || count == 0)
        return;
    const int32_t first =
        firstShownRow(view->getInnerPosition().y, view->getInnerSize().height, view->getContentSize().height, count);
    if (!force && first == _firstShown)
        return;
    if (highScore)
        updateListItem_ScoreReward(_scoreRewards, view, first, force);
    else
        updateListItem_RankingReward(_rankRewards, view, live().userData.ranking, first, force);
}

// Fills the labels for the rows from first onwards. A row's label is its index modulo 7, so a row
// keeps its label for as long as it stays in the window. Moving from first row 2 to 3 skips rows 3
// to 8 and fills only row 9, which takes label 2, just given up by row 2.
void DialogLiveReward::updateListItem_ScoreReward(const std::vector<const LiveScoreAchieveRewardInfo*>& records,
                                                  ScrollView* view, int32_t first, bool force)
{
    // The received ids are collected anew at each refill. A row that stays in the window keeps the
    // mark it was given until it is filled again.
    std::vector<int32_t> received;
    for (const ResponseLiveScoreBonusId& id : live().scoreBonusLog)
        received.push_back(id.id);
    const int32_t count = static_cast<int32_t>(records.size());
    const float content = view->getInnerSize().height;
    for (int32_t index = first; index < first + std::min(count, POOL); ++index) {
        if (!force && index - _firstShown >= 0 && index - _firstShown < POOL)
            continue;
        const LiveScoreAchieveRewardInfo* reward = records[static_cast<size_t>(index)];
        LiveRewardLabel* label = _highScoreLabels[static_cast<size_t>(index % POOL)];
        label->renewHighScore(reward, nullptr);
        // The y axis runs upwards, so rows are placed down from the content's top. In a content of
        // 1052, row 0 sits at 948 and row 9 at 12, the difference between FIRST_ROW and ROW_PITCH.
        label->setPosition({0, content - static_cast<float>(index + 1) * ROW_PITCH});
        label->setVisibleGetIcon(std::ranges::find(received, reward->id) != received.end());
        label->setVisible(true);
    }
    // Recorded after the loop, since the loop compares each row with the previous window.
    if (count > 0)
        _firstShown = first;
}

// Uses the same ring of labels as the score tab, with its own pool. The rank is compared when a
// row is filled, so a rank that changes later shows only once that row is refilled.
void DialogLiveReward::updateListItem_RankingReward(const std::vector<const LiveRankingAchieveRewardInfo*>& records,
                                                    ScrollView* view, int32_t rank, int32_t first, bool force)
{
    const int32_t count = static_cast<int32_t>(records.size());
    const float content = view->getInnerSize().height;
    for (int32_t index = first; index < first + std::min(count, POOL); ++index) {
        if (!force && index - _firstShown >= 0 && index - _firstShown < POOL)
            continue;
        const LiveRankingAchieveRewardInfo* reward = records[static_cast<size_t>(index)];
        const bool inBand = isInBand(*reward, rank);
        LiveRewardLabel* label = _rankingLabels[static_cast<size_t>(index % POOL)];
        label->renewRanking(reward);
        label->setPosition({0, content - static_cast<float>(index + 1) * ROW_PITCH});
        label->setVisibleEdge(inBand);
        label->setVisibleGetIcon(inBand && _showsRankingGetMarks);
        label->setVisible(true);
    }
    if (count > 0)
        _firstShown = first;
}

// Needs both the views and the records in place, so setup() calls it after finding the views.
void DialogLiveReward::_initRewardData()
{
    _updateScrollView(_highScoreView, static_cast<int32_t>(_scoreRewards.size()));
    _updateScrollView(_rankingView, static_cast<int32_t>(_rankRewards.size()));
    _resetScrollPos();
}

void DialogLiveReward::open()
{
    _resetScrollPos();
    resume();
    setVisible(true);
    if (_frame)
        _frame->playAnimCovered(this, ScrollFrameParts::Cover::UntilOpened);
    // Forces a full refill on the first update after opening, which brings the received marks and
    // the player's rank up to date.
    _firstShown = -POOL;
    scheduleUpdate();
}

// Stops the polling and hides the dialog but keeps its nodes and labels, so open() can be called
// again without setup().
void DialogLiveReward::onCloseButtonAction()
{
    unscheduleUpdate();
    SoundUtils::playSe(SE_SYS_OK);
    setVisible(false);
}

void DialogLiveReward::update(float)
{
    _renew(_mode, false);
}
