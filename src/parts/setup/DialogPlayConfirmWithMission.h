#pragma once

#include "data/eGameMode.h"
#include "ui/dialogs/DialogBase.h"
#include "ui/nodes/TNodeObject.h"

/// Asks whether to start a stage that has missions: its cost beside what the player holds, its three missions with
/// their rewards and clear stamps, and the bonus for clearing them all. It is made anew for every question and goes
/// away with the answer, after the decided or canceled callback. Its buttons keep a lock of their own.
class DialogPlayConfirmWithMission : public TNodeObject<DialogPlayConfirmWithMission, DialogBase> {
public:
    static constexpr const char* CSB_FILE_NAME = "menu/04_map/ui_04_DialogPlayConfirm.csb";
    static constexpr int32_t HAVE_LIMIT = 999;
    enum eButton : int32_t { BUTTON_YES = 0, BUTTON_NO = 1 };

    /// Its setDialogText shows the title and the message; the layout has no labels.
    void setup(int32_t stageId, eGameMode mode);
    /// Unrolls the scroll, keeping the touches off the screen until then. Its status stays as it is.
    void openDialog() override;
    /// Goes away at the end of the frame.
    void closeDialog(bool force = false) override;
    void onButtonAction(eButton button);

    ui::Element getLayout() const { return _layout; }

private:
    void renew();
    void _setNumbers();

    ui::Element _layout;
    ui::Element _fade;
    int32_t _stageId = 0;
    eGameMode _mode = eGameMode::Normal;
};
