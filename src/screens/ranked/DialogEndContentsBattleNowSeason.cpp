/*
 * Opens the window that greets the player with the running season, their standing in it and the
 * units that have a bonus. `setup` frames the window with the season's title, and `renew` fills in
 * the standing and the scrolling grid. The season is looked up by server time in both places.
 * `_icons` holds a reference to each icon, while the scroll view arranges them.
 */
#include "screens/ranked/DialogEndContentsBattleNowSeason.h"
#include "screens/ranked/RankedWindow.h"

#include "base/sound/SoundUtils.h"
#include "base/text/SystemMessage.h"
#include "data/events/EndContentsData.h"
#include "engine/widgets/ScrollView.h"
#include "net/connection/HttpContext.h"
#include "ui/Ui.h"
#include "ui/icons/chara/CharaIconNode.h"
#include "ui/lists/ListGrid.h"
#include "ui/nodes/NodeUtils.h"
#include "ui/widgets/titles/BattleRankIconNode.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {

constexpr int32_t MESSAGE_HAS_BEGUN = 200004;
constexpr int32_t SHOWN_MOST = 99999;

const EndContentsScheduleData* runningSeason()
{
    return EndContentsData::getInstance()->getCurrentEndContentsSchedule(HttpContext::getInstance()->getServerTime());
}

}  // namespace

bool DialogEndContentsBattleNowSeason::setup()
{
    _content = ui::load(CSB_FILE);
    const EndContentsScheduleData* season = runningSeason();
    // Without a running season the window still opens, but with an empty title and no filling from
    // `renew`.
    ranked::frameWindow(*this, _lock, ScrollFrameParts::FRAME_L, "pq_ScrollFrame_L",
                        season ? season->season_title + messageText(MESSAGE_HAS_BEGUN) : "", "BattleNewSeason");
    _backKeySound = SE_NONE;
    renew();
    ranked::openWindow(*this, [this] { onCloseButtonAction(); });
    return true;
}

void DialogEndContentsBattleNowSeason::onCloseButtonAction()
{
    closeScrollDialog();
}

void DialogEndContentsBattleNowSeason::renew()
{
    EndContentsData& ranked = *EndContentsData::getInstance();
    const EndContentsScheduleData* season = runningSeason();
    if (!season)
        return;
    const EndContentsPlayerData& player = ranked.getPlayerUserData();
    // The class follows from the full fan count and ranking; the cap of 99999 below applies only
    // to the printed numbers.
    if (const EndContentsClassData* rank = ranked.getClassFromFunAndRank(player.fan, player.ranking))
        if (const ui::Element holder = _content.optional("root/PlayerFanRanking/root/rank")) {
            // The badge draws into the layout's own badge nodes.
            auto* badge = BattleRankIconNode::create();
            addChild(badge);
            badge->setup(rank->class_id, holder);
        }
    _content.optional("root/PlayerFanRanking/root/fame/num").setText(std::min(player.fan, SHOWN_MOST));
    _content.optional("root/PlayerFanRanking/root/number/num").setText(std::min(player.ranking, SHOWN_MOST));

    // The sample icon in the layout gives the grid its measures, so this is read before the view
    // is emptied.
    const ui::ListGrid grid = ui::sampleGrid(_content, "root/icon/01", COLUMNS);
    auto* view = _content.find<ScrollView>("//root/pq_ScrollView");
    if (!view)
        return;
    // The icons are gathered first because their number sets the height of the list.
    for (const EndContentsEffectiveUnitData* bonus : ranked.getEndContentsEffectiveUnitList(season->effective_group))
        _pushPickupWork(bonus->unit_id);

    // The list has a row for each five icons and one more, so a full last row has an empty one below it.
    const auto count = static_cast<int32_t>(_icons.size());
    // Seven icons give 7 / 5 + 1 = 2 rows and a list of 10 places; five icons also give 2, and
    // none still gives 1.
    const int32_t rows = count / COLUMNS + 1;
    view->removeAllChildren();
    view->setDirection(ScrollView::Direction::Vertical);
    NodeUtils::setupCommonDesignScrollViewBar(view, "");
    ui::ListFiller list(view, grid);
    list.size(rows * COLUMNS);
    for (int32_t k = 0; k < count; ++k) {
        // The view receives a plain pointer, and the reference in `_icons` keeps the icon alive
        // apart from it.
        CharaIconNode* icon = _icons[static_cast<size_t>(k)].get();
        icon->setPosition(list.position(k));
        icon->setScale(ICON_SCALE);
        view->addChild(icon);
    }
    view->setBarEnabled(true);
    view->setBarAutoHide(false);
}

void DialogEndContentsBattleNowSeason::_pushPickupWork(int32_t unitId)
{
    Ref<CharaIconNode> icon = CharaIconNode::create();
    icon->initSetup();
    icon->setupIconOnly(unitId);
    icon->setupNewIconOnly(false);
    // Level and rarity are hidden since the icon stands for the unit as such, not for one a player
    // owns; the battle bonus mark is set instead.
    icon->setLevelVisible(false);
    icon->setRarityVisible(false);
    icon->setShadowVisible(true);
    icon->setupEffectiveIconOnly(EffectiveIconEnable_Battle);
    _icons.push_back(std::move(icon));
}
