#pragma once

#include "battle/engine/chart/ChartTypes.h"
#include "engine/base/Geometry.h"
#include "engine/base/Object.h"

#include <array>
#include <vector>

class StageUnitData;
struct SkillDataBase;

/// One traced chain, or one bomb, with everything that its explosions have broken. The scene fills it and the rules
/// settle it. The counts that it answers stop at 999.
struct ActionQueueData : engine::Object {
    static constexpr int32_t COUNT_LIMIT = 999;
    /// Indices into `noiseBursts`.
    enum NoiseKind { Plain, Mother };

    /// Rainbow counts for every colour when asked to.
    int32_t getBurstCount_Inspiration(eColorIndex colorIndex, bool includeRainbow) const;
    int32_t getBurstCount_Inspiration() const;
    int32_t getBurstCount_Noise() const;
    int32_t getBurstCount() const;
    int32_t getChainCount() const { return getBurstCount_Inspiration(); }

    void addComboCount(int32_t count);
    int32_t getComboCount() const;
    int32_t getMaxComboIncrementCount() const;

    uint32_t id = 0;
    uint32_t controlId = 0;
    bool inFever = false;  ///< when it was traced
    bool isSequenceDone = false;
    bool skipsSettlement = false;
    StageUnitData* unit = nullptr;  ///< this and the next are null for a traced chain
    const SkillDataBase* skill = nullptr;
    engine::Ref<engine::Object> attached;
    std::vector<uint32_t> burstIds;
    int32_t selectedCount = 0;
    eColorIndex color = eColorIndex::None;
    std::array<int32_t, COLOR_INDEX_COUNT> inspirationBursts{};  ///< by colour
    std::array<int32_t, 2> noiseBursts{};                        ///< souls included
    engine::Vec2 touchPosition;
    engine::Vec2 actionPosition;
    engine::Vec2 lastInspirationPosition;
    engine::Vec2 lastComboPosition;

private:
    int32_t _comboCount = 0;
    int32_t _maxComboIncrement = 0;
};
