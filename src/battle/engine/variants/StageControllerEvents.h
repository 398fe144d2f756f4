#pragma once

#include "battle/engine/controller/StageController.h"

/// A stage of a descent event, where the event's bonus characters are stronger.
class StageControllerAdvent : public StageController {
protected:
    void _adjustTeamUnitStatusBonus(StageUserDataSet* set) override;
};

/// A floor of a tower, which is played by the ordinary rules.
class StageControllerTower : public StageController {};

/// A stage of a live event: it is played for score, and each boss beaten in time earns an encore.
class StageControllerLive : public StageController {
public:
    using StageController::calcScoreFromBoss;

    /// The factor that the event's bonus characters put on every score.
    float calcScoreBonusRate() const;
    int32_t calcScoreFromOneAction(const ActionQueueData* action) const override;
    int32_t calcScoreFromBoss(int32_t part, int32_t turns) const override;
    int32_t getCurrentEncoreChallangeTurn() const override;
    /// Beating the first boss is enough.
    bool isResultClear() const override { return StageController::isResultClear() || getStagePart() > 0; }

private:
    int32_t _withBonus(int32_t score) const;
};
