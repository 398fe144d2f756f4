#pragma once

#include "data/master/AssetObjectData.h"
#include "parts/shop/dialogs/ShortageIcons.h"
#include "ui/dialogs/DialogBase.h"
#include "ui/nodes/TNodeObject.h"

/// Says that a currency, a ticket or a key is short, what is needed against what is owned, with one button.
class DialogShortageResult : public TNodeObject<DialogShortageResult, DialogBase> {
public:
    DialogShortageResult() : TNodeObject({.opening = DialogOpening::Unrolled}) {}
    enum eSHORTAGE_TYPE : int32_t {
        TYPE_DISK = 0,
        TYPE_OVAL = 1,
        TYPE_GOLD_MEDAL = 2,
        TYPE_SILVER_MEDAL = 3,
        TYPE_BRONZE_MEDAL = 4,
        TYPE_GACHA_TICKET = 5,
        TYPE_KEY_RICE = 6,
        TYPE_KEY_OVAL = 7,
        TYPE_KEY_MATERIAL = 8,
        TYPE_KEY = 9,
    };

    static constexpr const char* CSB_FILE_NAME = "menu/00_common/dialog/DialogCommon_4.csb";
    static constexpr int32_t SHOWN_AT_MOST = 999;

    /// After setTouchManager.
    void setup();
    void setDrawValue(int32_t needed, int32_t owned, eSHORTAGE_TYPE type, bool comma);
    /// With the small icon that the master data gives the object.
    void setDrawValueByServerObjectType(int32_t needed, int32_t owned, eServerObjectType type, int32_t id, bool comma);
    void setNumTextColor(engine::Rgba needed, engine::Rgba owned);

    int32_t getShownIconType() const { return _icons.getShownType(); }

private:
    void setDrawValueText(int32_t needed, int32_t owned, bool comma);

    ShortageIcons _icons;
    ui::Element _needed;
    ui::Element _owned;
    ui::Element _needHolder;
    ui::Element _ownHolder;
};
