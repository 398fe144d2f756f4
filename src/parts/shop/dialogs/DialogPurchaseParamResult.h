#pragma once

#include "ui/dialogs/DialogBase.h"
#include "ui/nodes/TNodeObject.h"

/// Tells what a purchase has raised a value to, with one button.
class DialogPurchaseParamResult : public TNodeObject<DialogPurchaseParamResult, DialogBase> {
public:
    DialogPurchaseParamResult() : TNodeObject({.opening = DialogOpening::Unrolled}) {}
    static constexpr const char* CSB_FILE_NAME = "menu/00_common/dialog/DialogCommon_7.csb";

    /// After setTouchManager.
    void setup();
    void setResultParamaterText(const std::string& name, int32_t value, bool comma);

    /// Where the value stands on the screen, for an effect that starts there.
    engine::Node* getValueNode() const { return _value; }

private:
    ui::Element _value;
    ui::Element _name;
};
