/*
 * Shows the name and the new value of what was bought; `setup` finds the elements that
 * `setResultParamaterText` fills, so it comes first. The one button closes the dialog and then
 * runs the decided function.
 */
#include "parts/shop/dialogs/DialogPurchaseParamResult.h"

#include "parts/shop/dialogs/ShortageIcons.h"
#include "ui/CommonMessages.h"
#include "ui/Ui.h"

namespace {

constexpr engine::Rgba VALUE_COLOR = {0, 180, 237, 255};

}  // namespace

void DialogPurchaseParamResult::setup()
{
    setupFrame(CSB_FILE_NAME, "pq_ScrollFrame_XS", "");
    _frame->setClippingPanelSizeBigWidth();
    _message = _paper.optional("pq_ConfirmText").setText("");
    _decideLabel = _paper.optional("pq_Button1/Text").setMessage(MESSAGE_DECIDE);
    _name = _paper.optional("ResultNode/pq_Name");
    _value = _paper.optional("ResultNode/pq_Num").setTextColor(VALUE_COLOR);
    _buttons.wire(_paper["pq_Button1/Button"],
                  [this] {
                      // Keeps the dialog alive through the closing and the function, either of
                      // which may drop the last other reference.
                      const engine::Ref<DialogPurchaseParamResult> held = this;
                      closeDialog(false);
                      execDecidedFunc();
                  },
                  {.sound = SE_SYS_CANSEL, .grow = Grow::Parent});
    setVisible(false);
}

void DialogPurchaseParamResult::setResultParamaterText(const std::string& name, int32_t value, bool comma)
{
    _name.setText(name);
    _value.setText(ShortageIcons::amountText(value, comma));
}
