/*
 * Fills the three layouts of the descent event's screens from master data: the banner with its
 * countdown, a stage row and a reward step. Each `setup` refuses missing data, obtains its layout
 * through the shared `takeLayout`, then writes texts and pictures into nodes found by name. The
 * layout is either one handed in, which stays where it is, or one loaded and added as a child. The
 * banner also keeps its end time and two text nodes, so `updateDateText` has an effect only after
 * a successful `setup`.
 */
#include "screens/advent/AdventEventParts.h"

#include "base/text/SystemMessage.h"
#include "data/events/AdventEventRecords.h"
#include "data/master/records/ScheduleRecords.h"
#include "data/master/records/StageRecords.h"
#include "engine/scene/Sprite.h"
#include "net/connection/HttpContext.h"
#include "ui/Ui.h"
#include "ui/icons/objects/RewardIconNode.h"
#include "ui/nodes/LayoutCache.h"
#include "ui/pemo/text/Formats.h"

#include <fmt/format.h>

using namespace engine;

namespace {

// The units of the countdown, as message ids; the number is written to a node of its own.
constexpr int32_t MESSAGE_DAYS = 170001;
constexpr int32_t MESSAGE_HOURS = 170002;
constexpr int32_t MESSAGE_MINUTES = 170003;
constexpr int64_t HOUR = 3600;
constexpr int64_t DAY = 24 * HOUR;
constexpr int64_t MOST_DAYS = 99;
constexpr int32_t COLOUR_LABELS = 3;

constexpr const char* CLEARED = "menu/00_common/ui_00_common/00_ClearStatus_Clear.png";
constexpr const char* NEW = "menu/00_common/ui_00_common/00_ClearStatus_New.png";

/// The given node, or a freshly loaded layout added to the owner.
Node* takeLayout(Node& owner, Node* given, const char* file, Ref<Node>& layout, bool& isEditTarget)
{
    // A given node replaces any earlier layout and is not added to the owner, as it already has
    // its place in the scene.
    if (given) {
        layout = given;
        isEditTarget = true;
        return given;
    }
    // A layout from an earlier call, or from setEditTargetNode, is used again, so a second setup
    // does not add a second one. If loading fails this returns null and setup gives false.
    if (!layout) {
        layout = LayoutCache::createNode(file);
        if (layout)
            owner.addChild(layout.get());
    }
    return layout.get();
}

}  // namespace

void AdventEventBanner::setEditTargetNode(Node* node)
{
    _layout = node;
    _isEditTarget = true;
}

bool AdventEventBanner::setup(const EventDetailInfo* event, Node* node)
{
    if (!event)
        return false;
    const ui::Element layout = takeLayout(*this, node, CSB_FILE, _layout, _isEditTarget);
    if (!layout)
        return false;
    if (auto* banner = layout.find<Sprite>("//pq_BannerNode")) {
        banner->setPicture(event->event_banner_filename);
        // Read after the picture is set, as the size can change with it. The banner is placed at
        // half its size: 600 x 200 goes to (300, 100).
        const Size size = banner->getContentSize();
        banner->setPosition({size.width / 2, size.height / 2});
    }
    layout["//pq_ClearStatus"].hide();
    layout["//pq_HEStageName/pq_StageType"].hide();
    layout["//pq_HEStageName/pq_StageName"].setText(event->event_name);
    _end = Pemo::getTimeFromExcelDatetimeString(event->event_result_publication_period);
    _number = layout["//RemainingTimeNode/pq_Num"].get();
    _unit = layout["//RemainingTimeNode/pq_UnitText"].get();
    return true;
}

// Shows one unit, rounded down: 3599 seconds give 59 minutes, 3600 give 1 hour, 86399 give 23
// hours and 90000 give 1 day. Server time is used, so the device's clock does not matter.
void AdventEventBanner::updateDateText()
{
    if (!_number || !_unit)
        return;
    const int64_t left = _end - HttpContext::getInstance()->getServerTime();
    int64_t value = 0;
    int32_t unit = MESSAGE_MINUTES;
    if (left < HOUR) {
        // Once the end has passed this stays at 0 minutes rather than going negative.
        value = std::max<int64_t>(left, 0) / 60;
    } else if (left < DAY) {
        value = left / HOUR;
        unit = MESSAGE_HOURS;
    } else {
        value = std::min(left / DAY, MOST_DAYS);
        unit = MESSAGE_DAYS;
    }
    ui::Element(_number.get()).setText(fmt::format("{}", value));
    ui::Element(_unit.get()).setText(messageText(unit));
}

void AdventEventListElement::setEditTargetNode(Node* node)
{
    _layout = node;
    _isEditTarget = true;
}

bool AdventEventListElement::setup(const StageInfo* stage, ClearState state, Node* node)
{
    if (!stage)
        return false;
    const ui::Element layout = takeLayout(*this, node, CSB_FILE, _layout, _isEditTarget);
    if (!layout)
        return false;
    const ui::Element mark = layout["//pq_ClearStatus"];
    // Every state sets the mark's visibility, since a layout used again may still show the mark of
    // another stage.
    switch (state) {
    case ClearState::Cleared: mark.setPicture(CLEARED).show(); break;
    case ClearState::NeverPlayed: mark.setPicture(NEW).show(); break;
    case ClearState::Played: mark.hide(); break;
    }
    layout["//pq_StageName'n'Class"].setText(stage->name);
    layout["//StaminaNode/pq_StaminaNum"].setText(fmt::format("{}", stage->stamina));
    return true;
}

// Null until a layout has been set or loaded, so callers must check before they attach a handler.
Node* AdventEventListElement::getButton() const
{
    return _layout ? ui::Element(_layout.get())["Button"].get() : nullptr;
}

void AdventEventRewardElement::setEditTargetNode(Node* node)
{
    _layout = node;
    _isEditTarget = true;
}

bool AdventEventRewardElement::setup(const std::vector<const AdventAchieveRewardInfo*>& rewards, bool achieved,
                                     Node* node)
{
    if (rewards.empty())
        return false;
    const ui::Element layout = takeLayout(*this, node, CSB_FILE, _layout, _isEditTarget);
    if (!layout)
        return false;
    if (!achieved)
        layout["//pq_GetIcon"].hide();
    // The first reward stands for the whole step: its points and its grade are the ones shown.
    const AdventAchieveRewardInfo& first = *rewards.front();
    layout["//TextNode/pq_num"].setText(fmt::format("{}", first.need_point));
    // Grades count from 0 and labels from 1: grade 0 shows label 01 and grade 2 shows 03. A grade
    // outside 0 to 2 shows none.
    for (int32_t k = 1; k <= COLOUR_LABELS; ++k)
        layout[fmt::format("//pq_ColorLabelImage_{:02}", k)].setVisible(first.frame_grade == k - 1);
    // Rewards past the fifth are left out; with fewer, the remaining icon nodes get no icon.
    const auto shown = std::min<size_t>(SHOWN_REWARDS, rewards.size());
    for (size_t i = 0; i < shown; ++i) {
        RewardIconNode* icon = RewardIconNode::create();
        icon->setup(rewards[i]->reward_item_type, rewards[i]->reward_item_id, rewards[i]->num, false);
        layout[fmt::format("//pq_IconNode_{:02}", i + 1)].addChild(icon);
    }
    return true;
}
