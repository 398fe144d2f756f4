/*
 * Shows a shortage with the owned amount in red and sends each button through `_closeAndRun`,
 * which closes the dialog before it runs the function. `setup` comes before `setDrawValue`, as it
 * finds the texts and creates the icons.
 */
#include "parts/shop/dialogs/DialogShortageConfirm.h"

#include "ui/CommonMessages.h"
#include "ui/Ui.h"

#include <array>

using namespace engine;

namespace {

constexpr Rgba SHORT_COLOR = {255, 0, 0, 255};

}  // namespace

void DialogShortageConfirm::setup()
{
    setupFrame(CSB_FILE_NAME, "pq_ScrollFrame_XS", "");
    _message = _paper.optional("pq_Text");
    _decideLabel = _paper.optional("pq_Button2/pq_Text").setMessage(MESSAGE_DECIDE);
    _cancelLabel = _paper.optional("pq_Button1/pq_Text").setMessage(MESSAGE_CANCEL);
    _needed = _paper.optional("NeedNode/pq_Num");
    _owned = _paper.optional("OwnNode/pq_Num").setTextColor(SHORT_COLOR);
    _icons.create(_paper.optional("NeedNode/pq_IconNode"), _paper.optional("OwnNode/pq_IconNode"));

    _outsideTouchEnabled = false;
    initTouchEventListener();
    setVisible(false);
}

void DialogShortageConfirm::initTouchEventListener()
{
    // The callback members are read at the press, so they may be set or replaced after `setup`.
    _buttons.wire(_paper["pq_Button2/Button"], [this] { _closeAndRun(_onDecided); }, {SE_NONE, Grow::Parent});
    _buttons.wire(_paper["pq_Button1/Button"], [this] { _closeAndRun(_onCanceled); }, {SE_NONE, Grow::Parent});
    if (auto* shade = _shade.as<Widget>()) {
        shade->setOnTouch([this](TouchPhase phase) {
            if (_outsideTouchEnabled && phase == TouchPhase::Ended)
                _closeAndRun(_onOutsideTouch);
        });
    }
}

void DialogShortageConfirm::_closeAndRun(const Callback& callback)
{
    const Ref<DialogShortageConfirm> held = this;
    // `callback` refers to a member of this dialog. The copy stays whole even if the closing or
    // the function itself replaces that member.
    const Callback run = callback;
    closeDialog(false);
    runIfSet(run);
}

void DialogShortageConfirm::setDrawValue(int32_t needed, int32_t owned, eSHORTAGE_TYPE type, bool comma)
{
    _needed.setText(ShortageIcons::amountText(needed, comma));
    // Caps only medicine, so 1500 shows as 999, and never the needed amount. Needed comes first
    // here, unlike in `setShortageParamaterText` of the purchase confirmation.
    _owned.setText(ShortageIcons::amountText(type == TYPE_MEDICINE ? std::min(owned, SHOWN_AT_MOST) : owned, comma));
    _icons.show(type, ICON_FILES);
}
