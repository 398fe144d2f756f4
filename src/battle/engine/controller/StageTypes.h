#pragma once

#include <cstdint>

/// The phases of a turn. Those that wait exist only in the opening tutorial, where its script has the floor.
enum class eStageTurn : int32_t {
    Start,
    WaitBeforePlayer,
    Player,
    WaitBeforeFever,
    Fever,
    WaitBeforeAttack,
    Attack,
    WaitBeforeEnemy,
    Enemy,
    End,
};

enum class FeverLevel : int32_t { Normal, Fever };

/// The four chain levels grow with the number of targets that an action has burst.
enum class eBurstLevel : int32_t { None, Chain1, Chain2, Chain3, Chain4, Bomber = 6, Shooter };

/// How far the scene has come.
enum class StageProgress : int32_t {
    Start,  ///< as a pending value: none
    Setting,
    Opening,
    StageEnter,
    EnemyEnter,
    NextPart,
    Playing,
    EnemyDefeated,
    StageClear,
    Lost,
    GameOver,
    Finished = 12,
    // The opening tutorial's own.
    ScriptSetting = 14,
    ScriptOpening,
    ScriptEnemyEnter,
    ScriptFinished,
};

enum class eStageResult : int32_t { Undecided, Retired, Failed, Cleared };

/// The bits that gate the work of a frame.
namespace UpdateFlags {
inline constexpr uint32_t Presenting = 0x2;
inline constexpr uint32_t Visualizers = 0x4;
inline constexpr uint32_t BeatClock = 0x400;  ///< and the skill queue
inline constexpr uint32_t SkillClock = 0x800;
inline constexpr uint32_t TargetTouches = 0x100000;
inline constexpr uint32_t PauseButton = 0x200000;
inline constexpr uint32_t Stamps = 0x400000;
inline constexpr uint32_t BoothTouches = 0x800000;

inline constexpr uint32_t Idle = Stamps | Visualizers;
inline constexpr uint32_t Playing = Idle | BeatClock | SkillClock | TargetTouches | PauseButton | BoothTouches;
}  // namespace UpdateFlags

/// The blocks of a stage song.
namespace SoundBlock {
enum : int32_t {
    Intro2,
    Fever,
    FeverEnd,
    Break,
    Outro,
    Game0,
    Game1,
    Game2,
    GameFill,
    PRBreak,
    PBEnd,
    SCBreak,
    PBWait,
    PRBreak2,
};
}  // namespace SoundBlock

/// The scene's state machine. The controller keeps it for all to see; the scene writes it.
struct StageProgressState {
    StageProgress current = StageProgress::Start;
    StageProgress pending = StageProgress::Start;
    uint32_t updateFlags = 0;
    eStageResult result = eStageResult::Undecided;
    float continueWaitTime = 0;  ///< seconds that a beaten player of a room has hesitated
};

/// The timer of a turn, in seconds.
struct TurnClock {
    double length = 0;
    double remaining = 0;
    double pendingExtra = 0;   ///< goes once into the next turn length
    double pendingAdded = 0;   ///< goes into the remaining time at the next tick
    int32_t barsOverride = 0;  ///< below 1: the stage's own
    int32_t totalTurnLimit = 0;
};

/// What a game mode allows.
struct ModeParam {
    bool pause = false;
    bool canContinue = false;
    bool score = false;
    bool limitTotalTurn = false;
    bool encore = false;
    bool speedClear = false;
    bool dropTreasure = false;
};
