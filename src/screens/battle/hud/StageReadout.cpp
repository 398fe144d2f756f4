/*
 * Answers questions about a battle by asking the controller afresh on each call. Nothing is cached
 * here, so a value is as current as the controller's. Most calls are passed straight on; the
 * enemy's HP share, the fever tests and the away test add a little logic of their own. `of` is the
 * way in, and it makes the adapter only for a real controller.
 */
#include "screens/battle/hud/StageReadout.h"

#include "battle/engine/controller/StageController.h"

namespace {

class ControllerReadout : public StageReadout {
public:
    explicit ControllerReadout(StageController* controller) : _controller(controller) {}

    int32_t getComboCount(bool withFever) const override { return _controller->getComboCount(withFever); }
    int32_t getComboCountInFever() const override { return _controller->getComboCountInFever(); }
    double calcComboDamageBonus(int32_t combo, int32_t feverCombo) const override
    {
        return _controller->calcComboDamageBonus(combo, feverCombo);
    }
    int32_t calcPraiseLevel(int32_t combo, std::string* picture) const override
    {
        return _controller->calcPraiseLevel(combo, picture);
    }
    int32_t getChainRequirement() const override { return _controller->getChainRequirement(); }
    int32_t getChainTotal() const override { return _controller->getChainCountWithoutSubset(); }

    bool isFever() const override { return _controller->getFeverLevel() == FeverLevel::Fever; }
    double getFeverPointPercent() const override { return _controller->getFeverPointPercent(); }
    // Compares points, not the percentage, so points beyond the most still count as full.
    bool isFeverGaugeFull() const override { return _controller->getFeverPoint() >= _controller->getFeverPointMax(); }
    double getTurnLength() const override { return _controller->turnClock.length; }
    double getTurnRemainTime() const override { return _controller->turnClock.remaining; }

    StageProgress getStageProgress() const override { return _controller->progress.current; }
    double getEnemyHpRate() const override
    {
        const StageTeamData* enemy = _controller->getEnemyTeam();
        // A most of 0 also reads as a full gauge, which keeps zero out of the divisor. Otherwise
        // 250 of 1000 gives 0.25: the cast comes before the division, so no fraction is cut off.
        if (!enemy || enemy->maxHp <= 0)
            return 1;
        return static_cast<double>(enemy->hp) / enemy->maxHp;
    }
    int32_t getEnemyLeaderAttribute() const override
    {
        const StageUnitData* leader = _controller->getUnitData(TeamIndex::Enemy, 0);
        return leader ? leader->getAttribute() : 0;
    }

    double getSecPerBeat() const override { return _controller->getSecPerBeat(); }
    double getCurrentBeat() const override { return _controller->getCurrentBeat(); }
    double getBlockStartBeat() const override { return _controller->getBlockStartBeat(); }
    int32_t getSoundBlockIndex() const override { return _controller->getSoundBlockIndex(); }
    double getTempoRatio() const override { return _controller->getTempoRatio(); }

    // Once the connection is gone, every set passed in reads as away. While it holds, only a guest
    // that the controller does not find online does.
    bool isAwayFromRoom(const StageUserDataSet& set) const override
    {
        // Another player is away once the room no longer holds them, whichever place they had, the host's too.
        if (!_controller->isMultiPlayConnecting())
            return true;
        return set.isGuest() && !_controller->isOnlineUser(&set);
    }

private:
    // Never null, since `of` refuses a null controller; the calls above therefore go without a
    // check.
    engine::Ref<StageController> _controller;
};

}  // namespace

StageReadout* StageReadout::of(StageController* controller)
{
    return controller ? engine::make<ControllerReadout>(controller) : nullptr;
}
