#pragma once

#include "data/eGameMode.h"
#include "ui/nodes/Element.h"
#include "ui/nodes/TNodeObject.h"
#include "ui/touch/ButtonGroup.h"

class ScrollFrameParts;

/// Asks whether to start a stage that has missions: its cost beside what the player holds, its three missions with
/// their rewards and clear stamps, and the bonus for clearing them all. It is made anew for every question and goes
/// away with the answer.
class DialogPlayConfirmWithMission : public TNodeObject<DialogPlayConfirmWithMission> {
public:
    static constexpr const char* CSB_FILE_NAME = "menu/04_map/ui_04_DialogPlayConfirm.csb";
    static constexpr int32_t HAVE_LIMIT = 999;
    enum eButton : int32_t { BUTTON_YES = 0, BUTTON_NO = 1 };
    using Callback = std::function<void()>;

    void setup(int32_t stageId, eGameMode mode);
    /// The two labels are not shown.
    void setDialogText(const std::string& title, const std::string& message, const std::string& decideLabel,
                       const std::string& cancelLabel);
    void openDialog();
    void closeDialog();
    void onButtonAction(eButton button);

    Callback decidedCallback;
    Callback canceledCallback;

    ui::Element getLayout() const { return _layout; }

private:
    void renew();
    void _setNumbers();

    TouchManager _lock;  // for the scroll frame alone
    ButtonGroup _buttons{&_lock};
    ui::Element _layout;
    ui::Element _fade;
    engine::Ref<ScrollFrameParts> _frame;
    int32_t _stageId = 0;
    eGameMode _mode = eGameMode::Normal;
};
