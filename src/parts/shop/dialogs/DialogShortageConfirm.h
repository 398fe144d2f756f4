#pragma once

#include "parts/shop/dialogs/ShortageIcons.h"
#include "ui/dialogs/DialogBase.h"
#include "ui/nodes/TNodeObject.h"

/// Says that a currency or an item is short, what is needed against what is owned, and offers a way out, such as the
/// shop. It keeps its own button lock and plays no sound of its own.
class DialogShortageConfirm : public TNodeObject<DialogShortageConfirm, DialogBase>, public ConfirmShortage {
public:
    DialogShortageConfirm() : TNodeObject({.opening = DialogOpening::Unrolled}) {}
    static constexpr const char* CSB_FILE_NAME = "menu/00_common/dialog/DialogCommon_3.csb";
    static constexpr int32_t SHOWN_AT_MOST = 999;

    /// It joins no screen's lock.
    void setTouchManager(TouchManager*) override {}
    void setup();

    void setDrawValue(int32_t needed, int32_t owned, eSHORTAGE_TYPE type, bool comma);

    void setOutsideTouchFunc(Callback callback) { _onOutsideTouch = std::move(callback); }
    bool execOutsideTouchFunc() { return runIfSet(_onOutsideTouch); }

    int32_t getShownIconType() const { return _icons.getShownType(); }

private:
    /// The two buttons, and the shade when touches beside the dialog close it.
    void initTouchEventListener();
    void _closeAndRun(const Callback& callback);

    Callback _onOutsideTouch;
    ShortageIcons _icons;
    ui::Element _needed;
    ui::Element _owned;
    bool _outsideTouchEnabled = false;  // nothing turns it on
};
