/*
 * Declares a stage whose parts are the characters of one opponent record, so that record sets the
 * number of parts and the part that gets the boss staging.
 */
#pragma once

#include "battle/engine/controller/StageController.h"
#include "data/events/EndContentsRecords.h"

/// The ranked battle: another player's characters are fought one by one, the leader last.
class StageControllerBattle : public StageController {
public:
    const ResponseEndContentsUserData& getOpponent() const { return _opponent; }

    bool setupParameter(const StageSettingData* setting) override;
    void setupEnemyTeam() override;
    void setupEnemyTeamFromSuspendData() override;
    int32_t getStagePartAll() const override { return static_cast<int32_t>(_opponent.unit_data.size()); }
    bool isDirectionBossStart(int32_t part) const override { return _isLeaderPart(part); }
    bool isDirectionBossLight(int32_t part) const override { return _isLeaderPart(part); }
    bool isDirectionBossFinish(int32_t part) const override { return _isLeaderPart(part); }

protected:
    void _overrideEnemyAction() override;

private:
    // With four characters the leader is part 3. Without any, the count is 0 and no part from 0 up
    // matches.
    bool _isLeaderPart(int32_t part) const { return part == getStagePartAll() - 1; }
    const ResponseEndContentsUnitData* _getOpponentUnit(int32_t part) const;

    ResponseEndContentsUserData _opponent;
};
