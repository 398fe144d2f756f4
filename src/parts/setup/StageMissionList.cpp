/*
 * Fills the mission page of a stage from the master data and the player's record: titles, stamps,
 * rewards and the bonus for completing everything. fill goes through the slots once, gathers
 * whether each displayed mission is done, and uses the result both to choose the closing animation
 * and as its return value.
 */
#include "parts/setup/StageMissionList.h"

#include "data/account/AccountData.h"
#include "data/account/records/UserData.h"
#include "data/master/ConstData.h"
#include "data/master/records/MissionRecords.h"
#include "data/master/records/StageRecords.h"
#include "ui/Ui.h"
#include "ui/icons/objects/ItemIconSmallNode.h"
#include "ui/icons/objects/RewardIconNode.h"

#include <fmt/format.h>

using namespace engine;

namespace StageMissionList {

namespace {

constexpr int32_t MISSIONS = 3;
constexpr int32_t REWARD_SLOTS = 3;

}  // namespace

// One mission known to the master data is enough; the other ids may lead nowhere.
bool hasMission(const StageInfo& stage)
{
    const ConstData& master = *ConstData::getInstance();
    for (const int32_t id : {stage.m_mission_id1, stage.m_mission_id2, stage.m_mission_id3}) {
        if (master.getStageMissionInfoFromMissionID(id))
            return true;
    }
    return false;
}

bool fill(Node* content, Node* layout, const StageInfo& stage, Icons icons)
{
    if (!content)
        return false;
    const ConstData& master = *ConstData::getInstance();
    const ResponseStageInfoList* record = AccountData::getInstance()->getResponseStageInfoFromStageID(stage.stage_id);
    const int32_t missionIds[] = {stage.m_mission_id1, stage.m_mission_id2, stage.m_mission_id3};
    const int32_t rewardIds[] = {stage.star1_bonus, stage.star2_bonus, stage.star3_bonus};
    // A stage without a player record counts as having no stars, so none of its missions is
    // stamped.
    const int32_t stars[] = {record ? record->star1 : 0, record ? record->star2 : 0, record ? record->star3 : 0};
    bool allComplete = true;
    // Mission slots are numbered from 00 and reward slots from 1, so j = 0 pairs pq_Mission_00
    // with pq_Reward_1 to pq_Reward_3.
    for (int32_t j = 0; j < MISSIONS; ++j) {
        const ui::Element slot = ui::Element(content).optional(fmt::format("pq_Mission_{:02}", j));
        if (!slot)
            continue;
        if (auto* button = slot.optional("pq_Button").as<Widget>())
            button->setTouchEnabled(false);
        const StageMissionInfo* mission = master.getStageMissionInfoFromMissionID(missionIds[j]);
        // An unknown mission hides its slot and does not count against completion.
        if (!mission) {
            slot.hide();
            continue;
        }
        slot.show();
        slot["pq_ContentText"].setText(mission->title);
        if (record && stars[j] != 0)
            slot.play("StampAnim");
        else
            allComplete = false;
        const std::vector<const MissionRewardInfo*> rewards =
            master.getMatchMissionRewardInfoFromRewardID(rewardIds[j]);
        for (int32_t n = 1; n <= REWARD_SLOTS; ++n) {
            const ui::Element reward = slot.optional(fmt::format("pq_Reward_{}", n));
            if (!reward)
                continue;
            // With two rewards, the third slot only has its number hidden.
            if (n > static_cast<int32_t>(rewards.size())) {
                reward.optional("pq_Num").hide();
                continue;
            }
            const MissionRewardInfo& item = *rewards[n - 1];
            if (const ui::Element holder = reward.optional("pq_IconNode")) {
                ItemIconSmallNode* icon = ItemIconSmallNode::create();
                // Either the icon is given the holder as its target node, or it is placed at the
                // holder's centre: (40, 30) in one of 80 by 60.
                if (icons == Icons::DrawnIntoSlot)
                    icon->setEditTargetNode(holder);
                else
                    icon->setPosition(Vec2(holder->getContentSize().width, holder->getContentSize().height) * 0.5f);
                icon->setup(static_cast<eServerObjectType>(item.object_type), item.object_id);
                holder.addChild(icon);
            }
            // The label is shown again because an earlier fill with fewer rewards may have hidden
            // it.
            reward.optional("pq_Num").setText(fmt::format("x{}", item.num)).show();
        }
    }
    const MissionRewardInfo* bonus = master.getMissionRewardInfoFromRewardID(stage.complete_bonus);
    if (const ui::Element complete = ui::Element(content).optional("CompleteBonus"); bonus && complete) {
        if (const ui::Element holder = complete.optional("pq_IconNode")) {
            RewardIconNode* icon = RewardIconNode::create();
            // The amount is passed as 0 and the icon's label is hidden, since the number goes into
            // the separate pq_Num text below.
            icon->setup(bonus->object_type, bonus->object_id, 0, false);
            icon->setLabelRewardVisible(false);
            icon->enableTouch(false);
            holder.addChild(icon);
        }
        complete.optional("pq_num2/pq_Num").setText(fmt::format("x{}", bonus->num));
    }
    // The animation is played on layout, which may be a different node from the content that holds
    // the slots.
    ui::Element(layout).play(allComplete ? "get_complete" : "not_complete");
    return allComplete;
}

}  // namespace StageMissionList
