#pragma once

#include "parts/swap/DialogSwapCharaBase.h"
#include "ui/nodes/TNodeObject.h"

/// Compares two of the player's own characters, by unit id; one the player does not own shows an empty column.
class DialogSwapChara : public TNodeObject<DialogSwapChara, DialogSwapCharaBase> {
public:
    void setArg(int32_t firstUnitId, int32_t secondUnitId, eEffectiveIconEnableFlag flag);

protected:
    std::array<const UnitData*, 2> units() const override;
    const char* dialogName() const override { return "DialogSwapChara"; }
    bool playsCloseSound() const override { return true; }

private:
    int32_t _firstUnitId = 0;
    int32_t _secondUnitId = 0;
};
