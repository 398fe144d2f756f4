#pragma once

#include "parts/swap/DialogSwapCharaBase.h"
#include "ui/nodes/TNodeObject.h"

namespace engine {
class Panel;
}

/// Compares two characters given as records, such as a team's own and a borrowed one; the records must stay valid
/// while the dialog is open. A touch anywhere on the shade closes it.
class DialogFriendSwapChara : public TNodeObject<DialogFriendSwapChara, DialogSwapCharaBase> {
public:
    void setArg(const UnitData* first, const UnitData* second, eEffectiveIconEnableFlag flag);

protected:
    std::array<const UnitData*, 2> units() const override { return {_first, _second}; }
    const char* dialogName() const override { return "DialogFriendSwapChara"; }
    bool playsCloseSound() const override { return false; }
    void onOpening() override;
    void onClosing() override;

private:
    const UnitData* _first = nullptr;
    const UnitData* _second = nullptr;
    engine::Panel* _swallow = nullptr;  // over the shade, while open
};
