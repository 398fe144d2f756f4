#pragma once

#include "ui/nodes/Element.h"
#include "ui/nodes/TNodeObject.h"

struct AdventAchieveRewardInfo;
struct LiveRankingAchieveRewardInfo;
struct LiveScoreAchieveRewardInfo;
struct ResultItemData;

/// One reward row of the live event: the high score total that a reward needs, or the rank or band of ranks that
/// earns it, with its reward icons. It builds its own layout, or works in place on one that it is given.
class LiveRewardLabel : public TNodeObject<LiveRewardLabel> {
public:
    static constexpr const char* CSB_HIGH_SCORE = "menu/36_LiveEvent/ui_36_RewardList_HighScore.csb";
    static constexpr const char* CSB_RANKING = "menu/36_LiveEvent/ui_36_RewardList_Ranking.csb";
    static constexpr const char* CSB_POINT = "menu/34_DescentEvent/ui_34_RewardPointList.csb";
    static constexpr const char* ICON_NAME = "reward_highscore";

    bool setupHighScore(const LiveScoreAchieveRewardInfo* reward, engine::Node* editNode = nullptr)
    {
        return setupHighScoreResult(reward, nullptr, editNode);
    }
    /// With the items that were received in place of the reward's own.
    bool setupHighScoreResult(const LiveScoreAchieveRewardInfo* reward, const std::vector<ResultItemData>* items,
                              engine::Node* editNode = nullptr);
    bool renewHighScore(const LiveScoreAchieveRewardInfo* reward, const std::vector<ResultItemData>* items);
    bool setupRanking(const LiveRankingAchieveRewardInfo* reward, engine::Node* editNode = nullptr);
    bool renewRanking(const LiveRankingAchieveRewardInfo* reward);

    /// A descent point reward: the points that the first record needs and the records' rewards.
    bool setupAdventReward(const std::vector<const AdventAchieveRewardInfo*>& rewards, engine::Node* editNode = nullptr)
    {
        return setupAdventRewardResult(rewards, nullptr, editNode);
    }
    bool setupAdventRewardResult(const std::vector<const AdventAchieveRewardInfo*>& rewards,
                                 const std::vector<ResultItemData>* items, engine::Node* editNode = nullptr);

    void setVisibleGetIcon(bool shown) { _getMark.setVisible(shown); }
    void setVisibleEdge(bool shown);
    void setEditTargetNode(engine::Node* node);
    void rewind();
    ui::Element getLayout() const { return _layout.get(); }

private:
    bool _load(const char* file, engine::Node* editNode);
    /// Fills the slots from the first, and empties the slots after the last reward.
    void _fillSlots(const std::vector<std::tuple<int32_t, int32_t, int32_t>>& rewards, bool named);

    engine::Ref<engine::Node> _layout;
    bool _editTarget = false;
    ui::Element _getMark;
    ui::Element _userFrame;
    bool _hasBackgrounds = false;
    ui::Element _background;
    ui::Element _ownBackground;
};
