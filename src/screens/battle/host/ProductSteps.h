#pragma once

#include <cstdint>

// The steps of each presentation handler of the battle, in the order in which it takes them. A handler keeps its step
// in its queue entry (`ProductQueueData::stepAs` and `go`).

/// The curtain rises on the stage.
enum class StageEntryStep : int32_t {
    AwaitGuests,  ///< in a room, until every partner has begun the battle
    Open,         ///< starts the music and the gate or the opening layout
    Opening,      ///< until the opening animation ends
    Opened,
};

/// The team dances in.
enum class PlayerEntryStep : int32_t { Enter, Entering };

/// The banner of the two leaders before the first turn.
enum class VersusStep : int32_t {
    StartMusic,
    AwaitIntro,  ///< until the music reaches the block of the banner
    ShowBanner,
    AwaitBannerEnd,  ///< until the music leaves that block
};

/// Between two parts of a stage: the encore, the cut-in and the interlude's curtain.
enum class InterludeStep : int32_t {
    RequestEncore,
    AwaitEncore,  ///< until the music plays the encore's block
    ShowInterlude,
    Interlude,  ///< until the interlude's layout has gone out
    Done,
};

/// The stage is cleared.
enum class ClearStep : int32_t {
    RequestOutro,
    AwaitOutro,  ///< until the music plays its closing block, then the banner
    Clearing,    ///< until the banner has gone out
    Cleared,
};

/// The team has fallen.
enum class LoseStep : int32_t {
    Pause,  ///< a moment of silence
    ShowLose,
    Losing,      ///< until the banner's animation ends
    AwaitVoice,  ///< then the leader's last words
    AwaitEnd,
    Done,
};

/// The game over with its tips, until the player taps on.
enum class GameoverStep : int32_t { Show, AwaitTap, Done };

/// The enemy comes on and speaks its prologue.
enum class EnemyEntryStep : int32_t {
    Enter,
    AwaitEntry,  ///< until the entrance has been seen, then the speech
    Speech,      ///< until the speech is over
};

/// The enemy's last words.
enum class EnemyExitSpeechStep : int32_t { Speak, QueueMusic, AwaitSpeech };

/// The enemy falls.
enum class EnemyExitStep : int32_t {
    Leave,
    Defeat,       ///< the music turns to its break, and the defeat and the win banner show
    AwaitBanner,  ///< until the win banner has played
    AwaitBreak,   ///< until the music plays its break
};

/// The slash of a speed clear.
enum class FinishSlashStep : int32_t { Show, AwaitSlash, Done };

/// The "go" of a turn of targets.
enum class GoStep : int32_t { Show, Showing, Shown };

/// The count before the two sides of a ranked battle attack.
enum class RankedTurnStep : int32_t {
    AwaitBlock,  ///< until the music reaches a block where the turn may begin, then the plate
    Hold,        ///< for the battle's wait time
};

/// The player's attacks fly at the enemy.
enum class PlayerTurnStep : int32_t {
    Attack,
    AwaitNumbers,  ///< until every number has landed
    Linger,
};

/// A player's skill cuts in while the whole stage holds its breath.
enum class PlayerSkillEntryStep : int32_t {
    CutIn,
    Hold,  ///< for the battle's skill pause
    Resumed,
};

/// A player's skill takes effect.
enum class PlayerSkillRunStep : int32_t { Run, Ran };

/// The shade and the light before the enemy's skills.
enum class EnemySkillEntryStep : int32_t { Shade, Shaded };

/// One of the enemy's skills: its cut-in, its screen, then its effect. A step waits until its entry allows it.
enum class EnemySkillStep : int32_t { CutIn, Screen, Use };

/// The shade lifts after the enemy's skills.
enum class EnemySkillExitStep : int32_t { Unshade, Unshaded };

/// The team comes back after a continue.
enum class ContinueStep : int32_t {
    Revive,
    RefillGauge,  ///< while the gauge fills
    Resume,
};
