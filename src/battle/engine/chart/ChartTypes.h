#pragma once

#include <cstdint>

/// The kind of a tap target. Inspirations are traced, noises hurt when touched, souls only break in explosions.
enum class eInspirationType : int32_t {
    None,
    Normal,
    Big,
    NoiseNormal,
    NoisePerfect,
    NoiseMother,
    NoiseTreasure,
    NoiseBig,
    NoiseRhythm,
    SoulNormal,
    SoulMother,
    SoulTreasure,
    ShooterUp,
    ShooterRightUp,
    ShooterRight,
    ShooterRightDown,
    ShooterDown,
    ShooterLeftDown,
    ShooterLeft,
    ShooterLeftUp,
    Random = 21,  ///< drawn from the candidate flags when the target appears
};
inline constexpr int32_t INSPIRATION_TYPE_COUNT = 20;

/// Blue to Yellow are also the four attributes of units.
enum class eColorIndex : int32_t { None = -1, Rainbow, Blue, Green, Red, Yellow, Pink, Poison };
inline constexpr int32_t COLOR_INDEX_COUNT = 7;

/// A chart's "noise_type".
enum class eNoiseType : int32_t { None, Normal, Perfect, Mother, Color, Big, Rhythm, Soul, Platinum = 9, SoulMother };

constexpr uint32_t flagOf(eInspirationType type)
{
    return 1u << static_cast<int32_t>(type);
}

constexpr uint32_t flagOf(eColorIndex color)
{
    return color == eColorIndex::None ? 0 : 1u << static_cast<int32_t>(color);
}

/// Sets of target kinds, one bit a kind.
namespace TypeFlags {
inline constexpr uint32_t Inspiration = 0x6;
inline constexpr uint32_t Noise = 0x1f8;
inline constexpr uint32_t Soul = 0xffe00;  ///< shooters included
inline constexpr uint32_t Treasure = 0x840;
inline constexpr uint32_t Shooter = 0xff000;
}  // namespace TypeFlags

/// Sets of colours, one bit a colour.
namespace ColorFlags {
inline constexpr uint32_t All = 0x3f;
inline constexpr uint32_t Attributes = 0x1e;
inline constexpr uint32_t FromTraceParent = 0x100;
}  // namespace ColorFlags

/// Whether a query on an inspiration may fall back to the inspiration that it traces.
enum class eTraceStatus { Own, Traced };

enum class eInspCountType : int32_t { ByClass, Inspiration, NoiseAndSoul, Noise, Soul };

/// `Any` only selects; no part has that kind.
enum class ePartType : int32_t { Setting, Stage, Fever, Any = 4 };

/// Selects groups by their kind. Every group of a chart is of kind `Chart`.
enum class eGroupType : int32_t { Chart = 1, Any = 10, All = 11 };

/// Who started a group.
enum class eEmitterKind : int32_t { Set, Skill, CalledByTarget, BossSkill, RestoredBossSkill, Heart };

/// What the chart tells the scene. The comments give the payload.
enum class InspirationDataEvent : int32_t {
    Appear = 1,        ///< TurnDataAccessor*
    DisappearStart,    ///< TurnDataAccessor*
    DisappearEnd,      ///< TurnDataAccessor*
    CallSetChanged,    ///< null; also raised when no further set was found
    DisappearSoon,     ///< TurnDataAccessor*
    NoiseGroupNotice,  ///< _TurnGroupEmitter*
    PartLooped = 8,    ///< null
    FullChain,         ///< _TurnGroupEmitter*
};

/// What the scene tells the chart about one target.
enum class InspirationDataNotification : int32_t { None, BrokenByChain, BrokenByExplosion, Gone, Selected, Released };

struct un_inspiration_data_notification_parameter {
    int32_t chainValue = 0;
};

struct st_stage_info {
    int32_t playerHp = 1000;
    int32_t speedPercent = 100;
    int32_t feverSpeedPercent = 150;
    int32_t baseBpm = 128;  ///< the tempo that the chart's times are written for
    int32_t bossHp = 5000;  ///< no chart sets it
};
