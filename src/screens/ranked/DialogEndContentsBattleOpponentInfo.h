#pragma once

#include "ui/dialogs/DialogBase.h"
#include "ui/nodes/TNodeObject.h"

#include <array>
#include <vector>

class CharaIconNode;

/// Up to four of an opponent's dancers with their levels. It removes itself when closed.
class DialogEndContentsBattleOpponentInfo : public TNodeObject<DialogEndContentsBattleOpponentInfo, DialogBase> {
public:
    DialogEndContentsBattleOpponentInfo() : TNodeObject({.buttonsJoinLock = false, .dropsLockOnExit = true}) {}
    static constexpr const char* CSB_FILE = "menu/33_battle/ui_33_Window_OpponentInf.csb";

    struct UnitData {
        int32_t unitId = 0;  ///< 0 or less for an empty place
        int32_t level = 0;
    };

    bool setup(const std::array<UnitData, 4>& units);
    void renew();
    void onCloseButtonAction();

    const std::vector<engine::Ref<CharaIconNode>>& getIcons() const { return _icons; }

    ui::Element getContent() const { return _content; }

private:
    void _pushEnemyWork(const UnitData& unit);

    TouchManager _lock;
    std::vector<engine::Ref<CharaIconNode>> _icons;
};
