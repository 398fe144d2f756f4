#pragma once

#include "parts/shop/dialogs/ShortageIcons.h"
#include "ui/dialogs/DialogBase.h"
#include "ui/nodes/TNodeObject.h"

/// Asks whether to buy something that raises a value, such as stamina for disks: the value's name, what is added in a
/// balloon and the value afterwards, and what it costs against what the player owns. It sends nothing; its owner acts
/// on the buttons.
class DialogPurchaseParamConfirm : public TNodeObject<DialogPurchaseParamConfirm, DialogBase>, public ConfirmShortage {
public:
    DialogPurchaseParamConfirm() : TNodeObject({.opening = DialogOpening::Unrolled}) {}
    static constexpr const char* CSB_FILE_NAME = "menu/00_common/dialog/DialogCommon_6_0.csb";
    /// A medicine count above this shows as this.
    static constexpr int32_t MEDICINE_SHOWN_AT_MOST = 999;

    /// Clear it before `setup` to keep the dialog open under whatever its decide button opens.
    bool closeOnDecide = true;

    /// After setTouchManager.
    void setup();
    void openDialog() override;

    void setAddParamaterText(const std::string& name, int32_t added, int32_t after, bool comma);
    void setShortageParamaterText(int32_t owned, int32_t needed, eSHORTAGE_TYPE type, bool comma);
    void setShortageParamaterColor(engine::Rgba owned, engine::Rgba needed);

    void setOutsideTouchFunc(Callback callback) { _onOutsideTouch = std::move(callback); }
    /// Answers whether there was a function to run.
    bool execOutsideTouchFunc() { return runIfSet(_onOutsideTouch); }

    int32_t getShownIconType() const { return _icons.getShownType(); }

private:
    void _decide();
    void _cancel();
    void _startBlinking();

    Callback _onOutsideTouch;
    ShortageIcons _icons;
    ui::Element _balloonNumber;
    ui::Element _after;
    ui::Element _name;
    ui::Element _owned;
    ui::Element _needed;
    ui::Element _balloon;
    bool _outsideTouchEnabled = false;  // nothing turns it on
    int32_t _added = 0;
    int32_t _afterValue = 0;
};
