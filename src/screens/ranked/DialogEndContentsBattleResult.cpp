/*
 * Shows what the last finished season earned the player. setup looks up the reward for the final
 * class and the one for the final rank, builds the window with a row for each that exists, and
 * otherwise asks for the dialog's removal. Closing takes the same way out through _removeSelf,
 * whose flag tells onExit that the exit callback may run.
 */
#include "screens/ranked/DialogEndContentsBattleResult.h"

#include "base/sound/SoundUtils.h"
#include "base/text/SystemMessage.h"
#include "data/events/EndContentsData.h"
#include "engine/actions/Actions.h"
#include "engine/events/Listeners.h"
#include "engine/widgets/Panel.h"
#include "net/connection/HttpContext.h"
#include "parts/ranked/EndContentsRewardParts.h"
#include "ui/dialogs/ScrollWindow.h"
#include "ui/nodes/LayoutCache.h"
#include "ui/nodes/NodeUtils.h"

using namespace engine;

namespace {

constexpr int32_t MESSAGE_TITLE = 200003;
constexpr int32_t CACHE_PRIORITY = 1234;

}  // namespace

// Looks through the class rewards of the season's own group, so the same class can earn something
// else in another season.
const EndContentsClassAchieveData* DialogEndContentsBattleResult::findClassReward(const EndContentsScheduleData& season,
                                                                                  int32_t classId)
{
    for (const EndContentsClassAchieveData* record :
         EndContentsData::getInstance()->getClassAchieveListFromAchieveGroupID(season.battle_class_achieve_group))
        if (record->class_id == classId)
            return record;
    return nullptr;
}

// The order of the group's list decides: should two bands both hold the rank, the earlier one is
// returned.
const EndContentsRankingAchieveData*
DialogEndContentsBattleResult::findRankReward(const EndContentsScheduleData& season, int32_t rank)
{
    for (const EndContentsRankingAchieveData* record :
         EndContentsData::getInstance()->getRankingAchieveListFromAchieveGroupID(season.battle_ranking_achieve_group))
        if (EndContentsRewards::isInBand(*record, rank, true))
            return record;
    return nullptr;
}

void DialogEndContentsBattleResult::_removeSelf()
{
    // Has to be set before the node leaves, because onExit reads it to tell this removal from the
    // end of the whole scene. The removal is an action, so the dialog is still alive when the
    // calling method returns.
    _isRemovingItself = true;
    runAction(act::removeSelf());
}

void DialogEndContentsBattleResult::onExit()
{
    Node::onExit();
    // Only its own removal goes on with the season's windows: a scene that is torn down around it must not count the
    // next season's start window as seen.
    if (!_isRemovingItself)
        return;
    // Empties _onExit before the call, so the callback runs once at most, and the local copy stays
    // alive while it runs.
    if (const std::function<void()> onExit = std::exchange(_onExit, {}))
        onExit();
}

bool DialogEndContentsBattleResult::setup()
{
    EndContentsData& ranked = *EndContentsData::getInstance();
    const EndContentsScheduleData* season =
        ranked.getPreviousEndContentsSchedule(HttpContext::getInstance()->getServerTime());
    // Both early ends also go through _removeSelf, so the exit callback can still run. The result
    // tells them apart: false for no finished season, true for a season that earned nothing.
    if (!season) {
        _removeSelf();
        return false;
    }
    const EndContentsLastSeasonData& last = ranked.getLastSeasonData();
    // In the last season's data rank is the id of the class, while ranking is the place in the
    // table that the bands are compared with.
    const EndContentsClassAchieveData* classReward = findClassReward(*season, last.rank);
    const EndContentsRankingAchieveData* rankReward = findRankReward(*season, last.ranking);
    if (!classReward && !rankReward) {
        _removeSelf();
        return true;
    }

    ui::placeAtDesignOrigin(this);
    LayoutCache::loadData(CSB_FILE, CACHE_PRIORITY);
    _body = LayoutCache::createNodeAndTimeline(CSB_FILE);
    const ui::ScrollWindow window = ui::buildScrollWindow(*this, {.size = ScrollFrameParts::FRAME_M,
                                                                  .name = "BattleResult",
                                                                  .title = messageText(MESSAGE_TITLE),
                                                                  .lock = &_lock,
                                                                  .shade = ui::HALF_SHADE,
                                                                  .content = _body});
    _frame = window.frame;

    // A row needs both the reward and its node in the layout; with one of them missing, hide is
    // called on the node instead. Its content is created only when the row's setup succeeds.
    const ui::Element classNode = _body.optional("root/ClassReward_Node/RewardBtClass");
    auto* classRow = classReward && classNode ? EndContentsRewardBtClass::create() : nullptr;
    if (classRow) {
        addChild(classRow);
        if (classRow->setup(classReward, false, classNode))
            classRow->createContent();
    } else {
        classNode.hide();
    }
    // Handled apart from the class, so either row can show without the other.
    const ui::Element rankNode = _body.optional("root/RankReward_Node/RewardBtRank");
    auto* rankRow = rankReward && rankNode ? EndContentsRewardBtRank::create() : nullptr;
    if (rankRow) {
        addChild(rankRow);
        if (rankRow->setup(rankReward, false, rankNode))
            rankRow->createContent();
    } else {
        rankNode.hide();
    }

    if (window.root)
        _frame->playAnimCovered(this, ScrollFrameParts::Cover::UntilEnd);

    _buttons.wire(_body["root/pq_Button1/Button"], [this] { onCloseButtonAction(); },
                  {.sound = SE_NONE, .grow = Grow::Parent});
    // Every key stops here while the dialog is up; the back key closes it.
    onBackKey([this] { onCloseButtonAction(); }, {.sound = SE_NONE, .ownVisibility = true, .stopsEveryKey = true});
    return true;
}

void DialogEndContentsBattleResult::onCloseButtonAction()
{
    SoundUtils::playSe(SE_SYS_KIRIKAE);
    // The removal comes a frame later. Without its buttons the dialog cannot be closed a second
    // time by a tap in between.
    _buttons.clear();
    _removeSelf();
}
