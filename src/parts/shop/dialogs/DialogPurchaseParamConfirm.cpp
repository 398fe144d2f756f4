/*
 * Fills the purchase confirmation and turns its buttons into callbacks. `setup` finds the elements
 * and must come first; the two text setters then write the amounts, and `setAddParamaterText` also
 * stores the numbers for the blinking. Once the dialog has opened, `_startBlinking` uses them to
 * let the value afterwards and the balloon blink. Both buttons run their function after any
 * closing.
 */
#include "parts/shop/dialogs/DialogPurchaseParamConfirm.h"

#include "engine/actions/Actions.h"
#include "ui/CommonMessages.h"
#include "ui/Ui.h"

#include <array>
#include <cstdlib>

using namespace engine;

namespace {

constexpr Rgba RAISED = {0, 180, 237, 255};
constexpr float BLINK_DELAY_SECONDS = 1.0f;

}  // namespace

void DialogPurchaseParamConfirm::setup()
{
    setupFrame(CSB_FILE_NAME, "pq_ScrollFrame_S", "");
    _message = _paper.optional("pq_Text").setText("");
    _balloon = _paper.optional("ParameterNode/pq_ParameterBalloon");
    _balloonNumber = _paper.optional("ParameterNode/pq_ParameterBalloon/pq_Number");
    _after = _paper.optional("ParameterNode/pq_Num");
    _name = _paper.optional("ParameterNode/pq_Name");
    _decideLabel = _paper.optional("pq_Button2/pq_Text").setMessage(MESSAGE_DECIDE);
    _cancelLabel = _paper.optional("pq_Button1/pq_Text").setMessage(MESSAGE_CANCEL);
    _owned = _paper.optional("OwnNode/pq_OwnNum");
    _needed = _paper.optional("NeedNode/pq_NeedNum");
    _icons.create(_paper.optional("NeedNode/pq_IconNode"), _paper.optional("OwnNode/pq_IconNode"));

    _outsideTouchEnabled = false;
    _buttons.wire(_paper["pq_Button2/Button"], [this] { _decide(); }, {.sound = SE_SYS_OK, .grow = Grow::Parent});
    _buttons.wire(_paper["pq_Button1/Button"], [this] { _cancel(); }, {.sound = SE_SYS_CANSEL, .grow = Grow::Parent});
    if (auto* shade = _shade.as<Widget>()) {
        shade->setOnTouch([this](TouchPhase phase) {
            if (!_outsideTouchEnabled)
                return;
            if (phase == TouchPhase::Began)
                return touchButtonBegan(_shade);
            if (phase == TouchPhase::Cancelled)
                return touchButtonEnd();
            if (phase != TouchPhase::Ended || !getTouchAction())
                return;
            touchButtonEnd();
            closeDialog(false);
            execOutsideTouchFunc();
        });
    }
    // The blinking reads amounts that `setAddParamaterText` stores, usually after `setup`, so it
    // starts from the opened callback and not here.
    setOpenedCallback([this] { _startBlinking(); });
    setVisible(false);
}

void DialogPurchaseParamConfirm::openDialog()
{
    // Ends blinking left from an earlier opening, along with a delayed start still waiting on the
    // text; the opened callback begins anew.
    for (Node* blinking : {_after.get(), _balloon.get()}) {
        if (blinking)
            blinking->stopAllActions();
    }
    DialogBase::openDialog();
}

void DialogPurchaseParamConfirm::_decide()
{
    // The function that runs last may release the dialog, so it is held until the method returns.
    // `closeOnDecide` is read at the press.
    const Ref<DialogPurchaseParamConfirm> held = this;
    if (closeOnDecide)
        closeDialog(false);
    execDecidedFunc();
}

void DialogPurchaseParamConfirm::_cancel()
{
    const Ref<DialogPurchaseParamConfirm> held = this;
    closeDialog(false);
    execCanceledFunc();
}

void DialogPurchaseParamConfirm::_startBlinking()
{
    auto* after = _after.as<Text>();
    if (!after)
        return;
    // The value before the purchase is worked out, not stored: 50 added with 150 afterwards gives
    // 100. Both numbers are fixed here, so a text set during the delay doesn't reach this run of
    // the blinking.
    const int32_t before = _afterValue - _added, now = _afterValue;
    after->runAction(act::after(BLINK_DELAY_SECONDS, [this, after, before, now] {
        runBlinkAnimation(after, before, now);
        runBalloonBlinkAnimation(_balloon);
    }));
}

void DialogPurchaseParamConfirm::setAddParamaterText(const std::string& name, int32_t added, int32_t after, bool comma)
{
    _name.setText(name);
    _balloonNumber.setText("+" + ShortageIcons::amountText(added, comma));
    _after.setText(ShortageIcons::amountText(after, comma));
    // An addition of zero or less leaves the value white; from 1 up it takes the raised colour.
    // With 50 added, 1250 afterwards and the comma, the texts are "+50" and "1,250".
    _after.setTextColor(added < 1 ? Rgba{255, 255, 255, 255} : RAISED);
    _added = added;
    _afterValue = after;
}

void DialogPurchaseParamConfirm::setShortageParamaterText(int32_t owned, int32_t needed, eSHORTAGE_TYPE type,
                                                          bool comma)
{
    // Only the medicine count is capped: 1200 medicines show as 999, while 1200 disks show in
    // full. The cost loses its sign, so -5 and 5 both show as 5.
    const int32_t shownOwned = type == TYPE_MEDICINE ? std::min(owned, MEDICINE_SHOWN_AT_MOST) : owned;
    _owned.setText(ShortageIcons::amountText(shownOwned, comma));
    _needed.setText(ShortageIcons::amountText(std::abs(needed), comma));
    _icons.show(type, ICON_FILES);
}

// Takes the owned colour first, the reverse of `setNumTextColor` in DialogShortageResult; both are
// plain colours, so a swap still compiles.
void DialogPurchaseParamConfirm::setShortageParamaterColor(Rgba owned, Rgba needed)
{
    _owned.setTextColor(owned);
    _needed.setTextColor(needed);
}
