#pragma once

#include "ui/dialogs/DialogBase.h"
#include "ui/nodes/TNodeObject.h"

struct ResponseEndContentsRecord;

/// The player's record of the season on show beside the best record. A new one is made on every press; it removes
/// itself when closed.
class DialogEndContentsBattleHistory : public TNodeObject<DialogEndContentsBattleHistory, DialogBase> {
public:
    DialogEndContentsBattleHistory() : TNodeObject({.buttonsJoinLock = false, .dropsLockOnExit = true}) {}
    static constexpr const char* CSB_FILE = "menu/33_battle/ui_33_Window_BattleHistory.csb";

    void setup(bool isBetweenSeasons);
    void renew(bool isBetweenSeasons);
    /// Nothing without the text; "-" when dashed, else the value formatted.
    static void setRecordString(const ui::Element& parent, const std::string& path, const std::string& format,
                                int32_t value, bool dash);

    ui::Element getContent() const { return _content; }

private:
    void _fill(const std::string& under, const ResponseEndContentsRecord& record, bool dash);

    TouchManager _lock;
};
