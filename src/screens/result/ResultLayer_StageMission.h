#pragma once

#include "data/account/records/UserData.h"
#include "screens/result/ResultLayer_Base.h"

#include <array>

struct StageMissionInfo;

/// The stage's three missions before and after this play, and the rewards of those that it achieved first.
class ResultPreData_StageMission : public ResultPagePreData {
public:
    static constexpr int32_t SLOTS = 3;

    struct Mission {
        const StageMissionInfo* mission = nullptr;
        std::vector<const MissionRewardInfo*> bonus;
        bool isNewlyAchieved = false;
        std::vector<ResultItemData> rewards;
    };

    void initWork(const ResultSettingData* setting);
    /// Whether this play fulfils the mission of slot 1 to 3.
    bool checkAchieved(const ResultSettingData* setting, int32_t slot) const;
    std::vector<ResultItemData*> getRewardList() override;

    const ResponseStageInfoList& getBefore() const { return _before; }
    const ResponseStageInfoList& getAfter() const { return _after; }
    const Mission& getMission(int32_t slot) const { return _missions[static_cast<size_t>(slot - 1)]; }
    const std::vector<const MissionRewardInfo*>& getCompleteBonus() const { return _completeBonus; }
    bool isNewlyCompleted() const { return _isNewlyCompleted; }
    std::vector<ResultItemData>& getCompleteRewards() { return _completeRewards; }

    static int32_t starOf(const ResponseStageInfoList& record, int32_t slot);

private:
    static int32_t& _starOf(ResponseStageInfoList& record, int32_t slot);

    ResponseStageInfoList _before;
    ResponseStageInfoList _after;
    std::array<Mission, SLOTS> _missions;
    std::vector<const MissionRewardInfo*> _completeBonus;
    bool _isNewlyCompleted = false;
    std::vector<ResultItemData> _completeRewards;
};

/// The first page after a stage with missions still open: the stars that this play earned are stamped one by one,
/// their bonuses handed over, and a last star lights the complete bonus.
class ResultLayer_StageMission : public ResultLayer_Base {
public:
    static constexpr const char* CSB_FILE_NAME = "menu/06_result/ui_06_StageMission.csb";

    static ResultPagePreData* makePreData(ResultSettingData* setting);

    void setup(ResultSettingData* setting, ResultPagePreData* preData);
    void onEnterTransitionFinished() override;
    void update(float dt) override;

private:
    void _initWork() override {}
    engine::Node* _createBaseCSB() override;
    void startupAction();
    /// Holds the page's direction until the player closes the list of what the new stamps earned.
    void _openMissionBonus(const std::vector<const ResultItemData*>& rewards);

    engine::Ref<ResultPreData_StageMission> _preData;
    engine::Node* _complete = nullptr;  // owned by the layout
};
