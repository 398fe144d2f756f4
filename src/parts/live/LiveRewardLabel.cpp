/*
 * Fills one reward row in one of three forms: a high score total, a rank or band of ranks, or a
 * point total. Each setup method obtains a layout through _load, then writes the texts and turns
 * the rewards into type, id and count triples, from which the icons are made. High score and
 * ranking rows share _fillSlots and can be renewed in place with another record, while point rows
 * place their icons themselves. The _editTarget flag records whether the layout was handed in or
 * built here, which decides whether it is positioned and whether rewind takes it out of its
 * parent.
 */
#include "parts/live/LiveRewardLabel.h"

#include "base/text/FormatText.h"
#include "data/events/AdventEventRecords.h"
#include "data/events/LiveEventData.h"
#include "parts/result/ResultItemData.h"
#include "ui/icons/objects/RewardIconNode.h"
#include "ui/nodes/LayoutCache.h"

using namespace engine;

namespace {

// Applied by the high score and ranking forms to a layout they built themselves; a layout that was
// handed in keeps its own position.
constexpr Vec2 LAYOUT_OFFSET{242, 46};
constexpr int32_t MEDAL_RANKS = 3;

}  // namespace

// Succeeds when a layout is at hand, whether given or newly built. The given node is registered
// first, so that the test of _editTarget below skips building one. A node set earlier through
// setEditTargetNode counts too, but just for ranking rows: the other two setups call rewind first,
// which forgets it.
bool LiveRewardLabel::_load(const char* file, Node* editNode)
{
    if (editNode)
        setEditTargetNode(editNode);
    if (!_editTarget) {
        _layout = LayoutCache::createNode(file);
        if (_layout)
            addChild(_layout.get());
    }
    return _layout != nullptr;
}

bool LiveRewardLabel::setupHighScoreResult(const LiveScoreAchieveRewardInfo* reward,
                                           const std::vector<ResultItemData>* items, Node* editNode)
{
    // Must come before _load: it takes a layout built earlier out of the row, so that a repeated
    // setup does not stack a second one on top.
    rewind();
    if (!_load(CSB_HIGH_SCORE, editNode))
        return false;
    return renewHighScore(reward, items);
}

// Can be called repeatedly after a successful setup, and returns false before one. A null reward
// shows a total of 0. Received items take precedence over the reward's group, even when the item
// list is empty, in which case the slots are emptied.
bool LiveRewardLabel::renewHighScore(const LiveScoreAchieveRewardInfo* reward, const std::vector<ResultItemData>* items)
{
    if (!_layout)
        return false;
    const ui::Element layout(_layout.get());
    layout["TextNode/pq_num"].setText(groupedDigits(reward ? reward->high_score_total : 0));
    _getMark = layout.optional("//pq_GetIcon");
    std::vector<std::tuple<int32_t, int32_t, int32_t>> rewards;
    if (items) {
        for (const ResultItemData& item : *items)
            rewards.emplace_back(item.getType(), item.getID(), item.getNum());
    } else if (reward) {
        // The record holds just a group id; the group's entries carry the actual type, value and
        // number.
        for (const LiveRewardGroupInfo* item :
             LiveEventData::getInstance()->getRewardGroupFromGroupID(reward->reward_group))
            rewards.emplace_back(item->type, item->value, item->num);
    }
    _fillSlots(rewards, true);
    if (!_editTarget)
        _layout->setPosition(LAYOUT_OFFSET);
    return true;
}

// Unlike the other two setups this does not rewind, so a node chosen beforehand with
// setEditTargetNode is still used when editNode is null.
bool LiveRewardLabel::setupRanking(const LiveRankingAchieveRewardInfo* reward, Node* editNode)
{
    if (!_load(CSB_RANKING, editNode))
        return false;
    return renewRanking(reward);
}

// Every branch sets the visibility of all five text parts, because a renewed row still has
// whatever the previous record showed or hid.
bool LiveRewardLabel::renewRanking(const LiveRankingAchieveRewardInfo* reward)
{
    if (!_layout)
        return false;
    const ui::Element layout(_layout.get());
    const ui::Element medal = layout.optional("//pq_Rank");
    // Hidden up front, since just the single medal rank below shows it again.
    medal.hide();
    const ui::Element text = layout["TextNode"];
    if (reward) {
        const int32_t lower = reward->required_rank_lower, upper = reward->required_rank_upper;
        // A band needs two different bounds. Upper 11 with lower 50 shows both numbers and the
        // texts around them; lower 0, or lower equal to upper, means the single rank in upper.
        if (lower != 0 && lower != upper) {
            text["text_1"].show();
            text["text_0"].show();
            text["text"].show();
            text["pq_num_0"].setText(formatText("%d", upper)).show();
            text["pq_num"].setText(formatText("%d", lower)).show();
        } else {
            // Upper 2 shows the picture 00_rank_2.png and no number, while upper 5 shows 5 in
            // pq_num_0 together with text_1.
            const bool isMedal = upper >= 1 && upper <= MEDAL_RANKS;
            if (isMedal)
                medal.setPicture(formatText("menu/00_common/ui_00_common/00_rank_%d.png", upper)).show();
            text["text_1"].setVisible(!isMedal);
            text["text_0"].hide();
            text["text"].hide();
            text["pq_num_0"].setVisible(!isMedal).setText(formatText("%d", upper));
            text["pq_num"].hide();
        }
    } else {
        for (const char* name : {"text_1", "text_0", "text", "pq_num_0", "pq_num"})
            text[name].hide();
    }
    _getMark = layout.optional("//pq_GetIcon");
    _userFrame = layout.optional("//pq_UserFrame");
    // Tells setVisibleEdge that it has a pair of backgrounds to switch as well as the frame.
    _hasBackgrounds = true;
    _background = layout.optional("bg");
    _ownBackground = layout.optional("bg_you");
    std::vector<std::tuple<int32_t, int32_t, int32_t>> rewards;
    if (reward)
        for (const LiveRewardGroupInfo* item :
             LiveEventData::getInstance()->getRewardGroupFromGroupID(reward->reward_group))
            rewards.emplace_back(item->type, item->value, item->num);
    _fillSlots(rewards, false);
    if (!_editTarget)
        _layout->setPosition(LAYOUT_OFFSET);
    return true;
}

bool LiveRewardLabel::setupAdventRewardResult(const std::vector<const AdventAchieveRewardInfo*>& rewards,
                                              const std::vector<ResultItemData>* items, Node* editNode)
{
    rewind();
    if (!_load(CSB_POINT, editNode))
        return false;
    const ui::Element layout(_layout.get());
    _userFrame = layout.optional("//pq_UserFrame");
    // The points come from the first record alone; an empty list or a null first record leaves the
    // layout's own text in place.
    if (!rewards.empty() && rewards.front())
        layout["TextNode/pq_num"].setText(formatText("%d", rewards.front()->need_point));
    _getMark = layout.optional("//pq_GetIcon");
    std::vector<std::tuple<int32_t, int32_t, int32_t>> shown;
    if (items) {
        for (const ResultItemData& item : *items)
            shown.emplace_back(item.getType(), item.getID(), item.getNum());
    } else {
        // Here each record names its reward directly, without a group; null records are skipped
        // and take up no slot.
        for (const AdventAchieveRewardInfo* reward : rewards)
            if (reward)
                shown.emplace_back(reward->reward_item_type, reward->reward_item_id, reward->num);
    }
    // Point rows number their slots from 1, in two digits; the walk stops at the first slot that the row lacks.
    for (size_t k = 0; k < shown.size(); ++k) {
        const ui::Element slot = layout.optional(formatText("//pq_IconNode_%02d", static_cast<int32_t>(k) + 1));
        if (!slot)
            break;
        slot.removeAllChildren();
        const auto [type, id, count] = shown[k];
        auto* icon = RewardIconNode::create();
        icon->setup(type, id, count, false);
        slot.addChild(icon);
    }
    return true;
}

// Slots are numbered from 0 without padding, and the first missing number ends the walk, so
// rewards beyond the last slot are not shown. With two rewards and four slots, slots 0 and 1 get
// icons and slots 2 and 3 are emptied.
void LiveRewardLabel::_fillSlots(const std::vector<std::tuple<int32_t, int32_t, int32_t>>& rewards, bool named)
{
    const ui::Element layout(_layout.get());
    for (int32_t k = 0;; ++k) {
        const ui::Element slot = layout.optional(formatText("//pq_IconNode_%d", k));
        if (!slot)
            break;
        if (k >= std::ssize(rewards)) {
            // A slot past this record's rewards keeps nothing of an earlier record's.
            slot.removeAllChildren();
            continue;
        }
        const auto [type, id, count] = rewards[static_cast<size_t>(k)];
        auto* held = dynamic_cast<RewardIconNode*>(slot->getChildByName(ICON_NAME));
        // An icon for the same type and id stays and has at most its number changed, which spares
        // building a new one at each renewal.
        if (held && held->getType() == type && held->getId() == id) {
            if (held->getNum() != count)
                held->setNum(count);
            continue;
        }
        slot.removeAllChildren();
        auto* icon = RewardIconNode::create();
        icon->setup(type, id, count, false);
        icon->setSwallowTouches(false);
        // Only a high score row's icons are kept for the next record of the same kind.
        icon->setName(named ? ICON_NAME : "reward_ranking");
        slot.addChild(icon);
    }
}

void LiveRewardLabel::setVisibleEdge(bool shown)
{
    // The frame and the player's own background go together, and the plain background is their
    // opposite.
    _userFrame.setVisible(shown);
    if (_hasBackgrounds) {
        _background.setVisible(!shown);
        _ownBackground.setVisible(shown);
    }
}

void LiveRewardLabel::setEditTargetNode(Node* node)
{
    _editTarget = true;
    _layout = node;
}

void LiveRewardLabel::rewind()
{
    // Has to be tested before _editTarget is cleared below: a handed-in node belongs to someone
    // else's tree and stays there, while a layout built here is removed.
    if (_layout && !_editTarget)
        _layout->removeFromParent();
    _layout = nullptr;
    _editTarget = false;
    _getMark = nullptr;
    _userFrame = nullptr;
}
