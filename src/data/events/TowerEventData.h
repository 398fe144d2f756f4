#pragma once

#include "data/master/RunningInstance.h"

#include <cstdint>

struct StageInfo;

/// A floor of a tower.
struct TowerEventStageInfo {
    int32_t id = 0;
    int32_t event_id = 0;
    int32_t stage_id = 0;
    int32_t floor = 0;
};

/// A character that is stronger in a tower.
struct TowerUnitBonusInfo {
    int32_t id = 0;
    int32_t event_id = 0;
    int32_t unit_id = 0;
    int32_t hp_bonus_val = 0;
    int32_t atk_bonus_val = 0;
    int32_t heal_bonus_val = 0;
    int32_t luck_bonus_val = 0;
    int32_t effective_icon_grade = 0;
};

/// Answers for the tower events as the other event data do. There are no tower files, so it finds nothing.
class TowerEventData {
public:
    /// The newest one that is alive, or null.
    static TowerEventData* getInstance();

    bool loadData() { return true; }

    /// Among those of the current event.
    const TowerEventStageInfo* getEventInfoFromStageID(int32_t stageId) const;
    std::vector<const TowerEventStageInfo*> getEventInfoFromEventID(int32_t eventId) const;
    std::vector<const StageInfo*> getStageInfoFromEventID(int32_t eventId) const;
    std::vector<const TowerUnitBonusInfo*> getBonusUnitFromCurrentEventID() const;

    int32_t currentEventId = 0;

private:
    std::vector<TowerEventStageInfo> _stages;
    std::vector<TowerUnitBonusInfo> _unitBonuses;
    RunningInstance<TowerEventData> _running{this};
};
