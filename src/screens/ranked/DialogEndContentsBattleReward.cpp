/*
 * Lists the rewards of the ranked battle under three tabs. setup builds the hidden window and
 * calls renew, which makes a row for each reward and queues it in _pending; update then creates
 * the content of one queued row a frame and stops itself when the queue is done. This spreads the
 * costly part over many frames, so openDialog only has to show the window. The tabs are three
 * layout nodes of which setTab shows one.
 */
#include "screens/ranked/DialogEndContentsBattleReward.h"

#include "base/sound/SoundUtils.h"
#include "base/text/SystemMessage.h"
#include "data/events/EndContentsData.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollView.h"
#include "net/connection/HttpContext.h"
#include "parts/ranked/EndContentsRewardParts.h"
#include "ui/dialogs/ScrollWindow.h"
#include "ui/lists/ListGrid.h"
#include "ui/nodes/LayoutCache.h"
#include "ui/nodes/NodeUtils.h"

#include <algorithm>

using namespace engine;

namespace {

constexpr int32_t MESSAGE_TITLE = 200005;
constexpr int32_t CACHE_PRIORITY = 1234;
// In the order of the modes, which count from 1: the node of a mode is TABS[mode - 1].
constexpr const char* TABS[] = {"root/BtFanNode", "root/BtClassNode", "root/BtRankNode"};

}  // namespace

bool DialogEndContentsBattleReward::_isReceivedFunAchieve(const std::vector<int32_t>& received,
                                                          const EndContentsFanAchieveData& record)
{
    return std::ranges::find(received, record.id) != received.end();
}

void DialogEndContentsBattleReward::setup()
{
    LayoutCache::loadData(CSB_FILE, CACHE_PRIORITY);
    _body = LayoutCache::createNodeAndTimeline(CSB_FILE);
    ui::placeAtDesignOrigin(this);
    _frame = ui::buildScrollWindow(*this, {.size = ScrollFrameParts::FRAME_L,
                                           .name = "BattleReward",
                                           .title = messageText(MESSAGE_TITLE),
                                           .lock = &_lock,
                                           .shade = ui::HALF_SHADE,
                                           .content = _body})
                 .frame;
    // The fan tab comes first and without a sound, as nobody has pressed anything yet.
    setTab(MODE_FAN, false);
    renew();

    const ButtonOptions silent{.sound = SE_NONE, .grow = Grow::Parent};
    _buttons.wire(
        _body["root/pq_Button1/Button"], [this] { onCloseButtonAction(); }, silent);
    // Each tab's node carries its own buttons for the other two tabs, and only one node is visible
    // at a time, so two buttons are wired for each mode.
    const struct {
        const char* path;
        int32_t mode;
    } tabs[] = {
        {"root/BtRankNode/tab/BtFanButton/pq_BtFanButton", MODE_FAN},
        {"root/BtClassNode/tab/BtFanButton/pq_BtFanButton", MODE_FAN},
        {"root/BtRankNode/tab/BtClassButton/pq_BtClassButton", MODE_CLASS},
        {"root/BtFanNode/tab/BtClassButton/pq_BtClassButton", MODE_CLASS},
        {"root/BtClassNode/tab/BtRankButton/pq_BtRankButton", MODE_RANK},
        {"root/BtFanNode/tab/BtRankButton/pq_BtRankButton", MODE_RANK},
    };
    for (const auto& [path, mode] : tabs)
        _buttons.wire(
            _body[path], [this, mode] { setTab(mode, true); }, silent);
    onBackKey([this] { onCloseButtonAction(); }, {.sound = SE_NONE, .ownVisibility = true});
    setVisible(false);
    // Starts the building of the rows that renew has queued. It does not wait for openDialog.
    unscheduleUpdate();
    scheduleUpdate();
}

void DialogEndContentsBattleReward::setTab(int32_t mode, bool withSound)
{
    // A mode other than class or rank shows the fan tab, so one of the three is visible whatever
    // is passed.
    const int32_t shown = mode == MODE_CLASS || mode == MODE_RANK ? mode : MODE_FAN;
    for (int32_t tab = MODE_FAN; tab <= MODE_RANK; ++tab)
        _body[TABS[tab - 1]].setVisible(tab == shown);
    _mode = mode;
    if (withSound)
        SoundUtils::playSe(SE_SYS_KIRIKAE);
}

ScrollView* DialogEndContentsBattleReward::_prepareList(const char* tab, int32_t count) const
{
    const ui::Element node = _body.optional(tab);
    auto* view = node ? node.optional("tab/window/pq_ScrollView").as<ScrollView>() : nullptr;
    // A tab or a scroll view that the layout lacks gives null, and renew then skips that list.
    if (!view)
        return nullptr;
    // Drops the rows of an earlier renew, so that a second call does not add them twice.
    view->removeAllChildren();
    view->setDirection(ScrollView::Direction::Vertical);
    // A row a pitch, with room above the first and below the last.
    ui::ListFiller(view, {.pitch = {0, PITCH}, .extra = 20 - 8}).size(count);
    NodeUtils::setupCommonDesignScrollViewBar(view, "");
    view->setBarEnabled(true);
    // Lines up the top of the content with the top of the view. It needs the inner size that was
    // set above.
    view->setInnerPosition({view->getInnerPosition().x, view->getContentSize().height - view->getInnerSize().height});
    view->scrollToTop(0);
    return view;
}

void DialogEndContentsBattleReward::_addRow(ScrollView* view, EndContentsRewardBase* row, int32_t index)
{
    view->addChild(row);
    // Counted down from the top of the content, so the view must have its final inner size before
    // a row is added; _prepareList sees to that. In a content 532 high, row 0 goes to 532 - 10 -
    // 87 = 435 and row 1 to 331.
    row->setPosition({0, view->getInnerSize().height - 10 - 87 - PITCH * static_cast<float>(index)});
    // Held weakly: the view owns the row, and one removed before its turn is simply passed over in
    // update.
    _pending.push_back(row);
}

void DialogEndContentsBattleReward::renew()
{
    // Fills the lists and the queue but does not schedule update, which setup does after this
    // call.
    EndContentsData& ranked = *EndContentsData::getInstance();
    const int64_t now = HttpContext::getInstance()->getServerTime();
    const EndContentsScheduleData* season = ranked.getCurrentEndContentsSchedule(now);
    // Between two seasons the one that has just ended is shown. With neither, the class and rank
    // lists are empty, while the fan rewards, which belong to no season, are still listed.
    if (!season)
        season = ranked.getPreviousEndContentsSchedule(now);
    const EndContentsPlayerData& player = ranked.getPlayerUserData();
    const EndContentsClassData* current = ranked.getClassFromFunAndRank(player.fan, player.ranking);
    // The player's class follows from fans and place together. When none fits, 0 is compared with
    // the class ids below.
    const int32_t classId = current ? current->class_id : 0;

    const auto fans = ranked.getFanAchieveList();
    if (ScrollView* view = _prepareList(TABS[0], static_cast<int32_t>(fans.size())))
        for (int32_t i = 0; i < static_cast<int32_t>(fans.size()); ++i) {
            auto* row = EndContentsRewardBtFan::create();
            const EndContentsFanAchieveData* record = fans[static_cast<size_t>(i)];
            row->setup(record, _isReceivedFunAchieve(ranked.getFanAchieveReceivedID(), *record));
            _addRow(view, row, i);
        }

    const auto classes = season ? ranked.getClassAchieveListFromAchieveGroupID(season->battle_class_achieve_group)
                                : std::vector<const EndContentsClassAchieveData*>();
    if (ScrollView* view = _prepareList(TABS[1], static_cast<int32_t>(classes.size())))
        for (int32_t i = 0; i < static_cast<int32_t>(classes.size()); ++i) {
            auto* row = EndContentsRewardBtClass::create();
            const EndContentsClassAchieveData* record = classes[static_cast<size_t>(i)];
            row->setup(record, record->class_id == classId);
            _addRow(view, row, i);
        }

    const auto bands = season ? ranked.getRankingAchieveListFromAchieveGroupID(season->battle_ranking_achieve_group)
                              : std::vector<const EndContentsRankingAchieveData*>();
    if (ScrollView* view = _prepareList(TABS[2], static_cast<int32_t>(bands.size())))
        for (int32_t i = 0; i < static_cast<int32_t>(bands.size()); ++i) {
            auto* row = EndContentsRewardBtRank::create();
            const EndContentsRankingAchieveData* record = bands[static_cast<size_t>(i)];
            // The last argument counts the worst rank of a band in, as the result dialog does, so
            // the mark here and the reward there follow the same rule.
            row->setup(record, EndContentsRewards::isInBand(*record, player.ranking, true));
            _addRow(view, row, i);
        }
}

std::vector<EndContentsRewardBase*> DialogEndContentsBattleReward::getRows(int32_t mode) const
{
    std::vector<EndContentsRewardBase*> rows;
    // The mode is held to 1 to 3 before it becomes an index of TABS, so 0 reads the fan tab and 9
    // the rank tab.
    const ui::Element node = _body.optional(TABS[std::clamp(mode, MODE_FAN, MODE_RANK) - 1]);
    if (auto* view = node ? node.optional("tab/window/pq_ScrollView").as<ScrollView>() : nullptr)
        for (Node* child : view->getInnerContainer()->getChildren())
            if (auto* row = dynamic_cast<EndContentsRewardBase*>(child))
                rows.push_back(row);
    return rows;
}

void DialogEndContentsBattleReward::update(float)
{
    // One row a frame. With three rows queued, the first three calls build them and the fourth
    // clears the queue and stops the update. A row that is gone still uses up its frame.
    if (_nextPending < static_cast<int32_t>(_pending.size())) {
        if (EndContentsRewardBase* row = _pending[static_cast<size_t>(_nextPending)].get())
            row->createContent();
        ++_nextPending;
        return;
    }
    // Reset together with the queue, because getPendingCount subtracts it from the queue's size.
    _nextPending = 0;
    // Swapping with a new vector also gives back the memory, which clear would keep.
    std::vector<Weak<EndContentsRewardBase>>().swap(_pending);
    unscheduleUpdate();
}

void DialogEndContentsBattleReward::openDialog()
{
    setVisible(true);
    if (_frame && _frame->getRoot())
        _frame->playAnimCovered(this, ScrollFrameParts::Cover::UntilEnd);
}

void DialogEndContentsBattleReward::onCloseButtonAction()
{
    // Only hides the dialog; the rows stay built for the next openDialog.
    SoundUtils::playSe(SE_SYS_OK);
    setVisible(false);
}
