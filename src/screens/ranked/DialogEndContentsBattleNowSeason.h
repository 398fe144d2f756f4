#pragma once

#include "ui/dialogs/DialogBase.h"
#include "ui/nodes/TNodeObject.h"

#include <vector>

class CharaIconNode;

/// The start window of a season: its title, the player's class, fans and ranking, and the season's bonus dancers.
/// Shown once a season; it removes itself when closed.
class DialogEndContentsBattleNowSeason : public TNodeObject<DialogEndContentsBattleNowSeason, DialogBase> {
public:
    DialogEndContentsBattleNowSeason() : TNodeObject({.buttonsJoinLock = false, .dropsLockOnExit = true}) {}
    static constexpr const char* CSB_FILE = "menu/33_battle/ui_33_Window_NowSeason.csb";
    static constexpr int32_t COLUMNS = 5;
    static constexpr float ICON_SCALE = 0.8f;

    bool setup();
    void renew();
    void onCloseButtonAction();

    const std::vector<engine::Ref<CharaIconNode>>& getIcons() const { return _icons; }
    ui::Element getContent() const { return _content; }

private:
    void _pushPickupWork(int32_t unitId);

    TouchManager _lock;
    std::vector<engine::Ref<CharaIconNode>> _icons;
};
