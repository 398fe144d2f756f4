#pragma once

#include "battle/engine/controller/StageController.h"

#include <map>

class AccountData;
class TurnDataAccessor;

namespace support {

/// Gives the account the sample's dancers 1 to 5 at level 10, and a first team of the first four.
void giveSampleTeam(AccountData& account);

/// A battle of the sample stage, set up as the stage scene would; null when it cannot be played.
engine::Ref<StageController> startSampleBattle(int32_t stageId, eGameMode mode = eGameMode::Normal,
                                               int32_t luckItemId = 0);

/// Plays a battle by the rules alone, standing where the battle scene does: it reports the music's blocks as the
/// sound kit would, keeps the chart's targets on a board, traces chains of one colour at a steady pace, settles them
/// into damage, fever, skill points and score, lets the units attack and the boss answer, counts buff time and moves
/// the stage from part to part until it is won or lost.
class BattleDriver {
public:
    static constexpr float FRAME = 1.f / 60;

    struct Options {
        float secondsBetweenChains = 0.5f;
        int32_t longestChain = 6;
    };

    struct Tally {
        int32_t chains = 0;
        int32_t bursts = 0;  ///< of every chain, as the rules count them
        int32_t attacks = 0;
        int64_t damageDealt = 0;
        int64_t damageTaken = 0;
        int32_t fevers = 0;
        int32_t partsWon = 0;
        int32_t buffsExpired = 0;
        std::vector<eStageTurn> phases;  ///< as they were entered
    };

    BattleDriver(engine::Ref<StageController> stage, Options options);
    explicit BattleDriver(engine::Ref<StageController> stage) : BattleDriver(std::move(stage), Options{}) {}
    ~BattleDriver();

    /// One frame; false once the battle is decided.
    bool frame(float dt = FRAME);
    /// Plays until the battle is decided or that much game time has passed, and answers the result.
    eStageResult play(float limitSeconds);
    /// Game seconds played.
    double playedSeconds() const { return _played; }

    StageController& stage() const { return *_stage; }
    const Tally& tally() const { return _tally; }
    /// The targets on the board now.
    size_t boardSize() const { return _board.size(); }

private:
    struct Target {
        TurnDataAccessor* accessor;
        eColorIndex color;
    };

    bool _onChartEvent(InspirationDataEvent event, TurnDataAccessor* target);
    void _onTurnChanged(eStageTurn current);
    void _reportMusicBlock();
    void _traceChain();
    void _settle(ActionQueueData& action, StageUnitData* unit);
    void _attack();
    void _enemyActs();
    void _countBuffTime(float dt, bool turnEnded);
    StageUnitData* _unitOfColor(eColorIndex color) const;

    engine::Ref<StageController> _stage;
    Options _options;
    Tally _tally;
    std::vector<Target> _board;
    engine::Subscription _stageEvents;
    double _played = 0;
    double _nextBlockAt = 0;
    int32_t _block = 0;
    float _sinceChain = 0;
    bool _isOver = false;
};

}  // namespace support
