#pragma once

#include "battle/engine/chart/player/InspirationDataAccessor.h"

/// A target of a chart's group. Its kind, durability and combo value are fixed when it appears.
class TurnDataAccessor : public InspirationDataAccessor {
public:
    void init() override;

    int32_t getDurability() const override { return _fixed.durability; }
    int32_t getCombo() const override { return _fixed.combo; }
    eInspirationType getInspirationType() const override { return _fixed.type; }
    CInspGroupInfo* getInspGroupPtr() const override { return _inspiration ? _inspiration->getGroup() : nullptr; }
    eInspirationType getRandomResultType() const override { return _randomResult; }
    const CInspHeaderInfo* getInspHeaderInfo() const { return _inspiration; }

    /// Draws its kind. A treasure takes the turn's next treasure record and, unless that is real, its stand-in kind.
    bool fixInspirationType(CInspTurnInfo* turn);
    /// Whether it is an inspiration or, before its kind is fixed, may become one.
    bool countsAsInspiration() const;

protected:
    virtual eInspirationType _fixRandomType(uint32_t flags);

private:
    friend class CTurnPlayer;

    struct Fixed {
        eInspirationType type = eInspirationType::None;
        int32_t durability = 1;
        int32_t combo = 1;
    };

    void _fix(eInspirationType type, int32_t durability);
    void _fixAsFalseTreasure();
    eInspirationType _drawType(uint32_t flags) const;
    eInspirationType _getRandomResultTypeOnError(uint32_t flags) const;
    int32_t _weightOf(eInspirationType type) const { return getTypePercent(static_cast<int32_t>(type)); }

    const CInspHeaderInfo* _inspiration = nullptr;
    Fixed _fixed;
    eInspirationType _randomResult = eInspirationType::None;
};
