/*
 * Draws one mission: its text and a fixed number of reward slots with icon and amount. setup works
 * on labelNode, which is either a row layout loaded and added as a child here, or a node that the
 * caller named through setEditTargetNode or the last argument.
 */
#include "parts/setup/StageMissionReward.h"

#include "data/master/records/MissionRecords.h"
#include "ui/Ui.h"
#include "ui/icons/objects/ItemIconSmallNode.h"

#include <fmt/format.h>

using namespace engine;

void StageMissionReward::setEditTargetNode(Node* node)
{
    hasEditTarget = true;
    labelNode = node;
}

bool StageMissionReward::setup(const std::string& text, const std::vector<const MissionRewardInfo*>& rewards, bool,
                               Node* editTarget)
{
    if (editTarget)
        setEditTargetNode(editTarget);
    if (!hasEditTarget) {
        labelNode = LayoutCache::createNode(CSB_FILE_NAME);
        if (!labelNode)
            return false;
        addChild(labelNode.get());
    }
    if (!labelNode)
        return false;
    if (Text* content = labelNode->tryFind<Text>("//pq_ContentText"))
        content->setString(text);
    for (int32_t n = 1; n <= REWARD_SLOTS; ++n) {
        Node* slot = labelNode->getChildByName(fmt::format("pq_Reward_{}", n));
        if (!slot)
            continue;
        // Slot names count from 1 and the list from 0: with two rewards, slots 1 and 2 show
        // entries 0 and 1, and slot 3 is hidden. A null entry hides its slot too.
        const bool shown = n <= static_cast<int32_t>(rewards.size()) && rewards[n - 1];
        slot->setVisible(shown);
        if (!shown)
            continue;
        const MissionRewardInfo& reward = *rewards[n - 1];
        if (Node* iconHolder = slot->getChildByName("pq_IconNode")) {
            ItemIconSmallNode* icon = ItemIconSmallNode::create();
            icon->setEditTargetNode(iconHolder);
            icon->setup(static_cast<eServerObjectType>(reward.object_type), reward.object_id);
            iconHolder->addChild(icon);
        }
        if (Node* num = slot->getChildByName("pq_Num"))
            ui::Element(num).setText(fmt::format("x{}", reward.num));
    }
    return true;
}
