#pragma once

#include "screens/result/ResultLayer_Base.h"
#include "ui/nodes/Element.h"

#include <map>
#include <string>

/// What a descent stage's end brought: the points gained, the event's total before and after, and the point
/// rewards that this stage reached, grouped by the points they need.
class ResultPreData_Advent : public ResultPagePreData {
public:
    struct PendingGroup {
        int32_t needPoint = 0;
        std::vector<ResultItemData> items;
    };

    static ResultPreData_Advent* create() { return engine::make<ResultPreData_Advent>(); }
    void initWork(const ResultSettingData* setting);
    /// From an answer's "get_point", "subjugate_point" and "subjugate_reward"; an empty or unreadable text leaves no
    /// groups.
    void readAnswer(const std::string& text);
    void setRewards(const std::vector<const AdventAchieveRewardInfo*>& rewards);
    std::vector<ResultItemData*> getRewardList() override;
    /// The largest need_point of the event's rewards, 0 without any.
    int32_t lastNeedPoint() const;

    int32_t _pointGain = 0;
    int32_t _pointBefore = 0;
    int32_t _pointAfter = 0;
    std::map<int32_t, std::vector<const AdventAchieveRewardInfo*>> _rewardsByNeedPoint;
    std::vector<PendingGroup> _pendingRewards;
    int32_t _shownNextNeedPoint = 0;
};

/// The page after a descent stage: the points gained, the event's total counting up, the next reward with the
/// points still missing, and a window for each reward that the count passes.
class ResultLayer_Advent : public ResultLayer_Base {
public:
    static constexpr const char* CSB_FILE = "menu/34_DescentEvent/ui_34_ResultPoint.csb";
    static constexpr float WAIT_SECONDS = 0.5f;
    static constexpr float COUNT_SECONDS = 3.0f;

    static bool checkShowPage(ResultSettingData* setting);
    static ResultPagePreData* makePreData(ResultSettingData* setting);

    void setup(ResultSettingData* setting, ResultPagePreData* preData);
    void onEnterTransitionFinished() override;
    void update(float dt) override;

    /// Shows the total at that share of the gain, and the next reward; answers the total.
    int32_t updateUI_Reward(float rate);
    ResultPreData_Advent* getPreData() const { return _preData.get(); }

private:
    void _initWork() override {}
    void _initCSB() override;
    void _createNodes() override;
    engine::Node* _createBaseCSB() override;
    void _startupAction();
    void _countUp(float value);

    engine::Ref<ResultPreData_Advent> _preData;
    ui::Element _layout;
    engine::Ref<engine::Node> _nextIcon;
    bool _windowOpen = false;
};
