/*
 * Shows a shortage with one button and an icon chosen in one of two ways: by this dialog's own
 * type, or by the master data's frame name for a server object. Both ways write the amounts
 * through `setDrawValueText`, which caps nothing itself, so each caller applies its own limit
 * first.
 */
#include "parts/shop/dialogs/DialogShortageResult.h"

#include "data/master/ConstData.h"
#include "ui/CommonMessages.h"
#include "ui/Ui.h"

#include <array>

using namespace engine;

namespace {

constexpr Rgba SHORT_COLOR = {255, 0, 0, 255};

// Indexed by this dialog's own `eSHORTAGE_TYPE`, 0 to 9, so the order must follow that enum. It
// differs from the one in `ConfirmShortage`: 5 is a ticket here and medicine there.
constexpr std::array<const char*, 10> ICON_FILES = {
    "00_chargingicon.png",    "00_IconOval.png",        "00_IconGoldMedal.png", "00_IconSilverMedal.png",
    "00_IconBronzeMedal.png", "00_GachaTicketIcon.png", "00_OkomeKey.png",      "00_OvalKey.png",
    "00_MaterialKey.png",     "00_KeyIcon.png",
};

}  // namespace

void DialogShortageResult::setup()
{
    setupFrame(CSB_FILE_NAME, "pq_ScrollFrame_XS", "");
    _frame->setClippingPanelSizeBigWidth();
    _message = _paper.optional("pq_Text");
    _decideLabel = _paper.optional("pq_Button1/Text").setMessage(MESSAGE_OK);
    _needed = _paper.optional("NeedNode/pq_Num");
    _owned = _paper.optional("OwnNode/pq_Num").setTextColor(SHORT_COLOR);
    _icons.create(_paper.optional("NeedNode/pq_IconNode"), _paper.optional("OwnNode/pq_IconNode"));
    _buttons.wire(_paper["pq_Button1/Button"],
                  [this] {
                      const Ref<DialogShortageResult> held = this;
                      closeDialog(false);
                      // The button itself is wired silent. The OK sound plays only when
                      // `execDecidedFunc` answers false; otherwise any sound is left to the
                      // function.
                      if (!execDecidedFunc())
                          SoundUtils::playSe(SE_SYS_OK);
                  },
                  {SE_NONE, Grow::Parent});
    setVisible(false);
}

void DialogShortageResult::setDrawValueText(int32_t needed, int32_t owned, bool comma)
{
    _needed.setText(ShortageIcons::amountText(needed, comma));
    _owned.setText(ShortageIcons::amountText(owned, comma));
}

void DialogShortageResult::setDrawValue(int32_t needed, int32_t owned, eSHORTAGE_TYPE type, bool comma)
{
    // Relies on the ticket and the keys standing together in the enum, 5 to 9. 1200 tickets show
    // as 999, 1200 disks in full.
    const bool capped = type >= TYPE_GACHA_TICKET && type <= TYPE_KEY;
    setDrawValueText(needed, capped ? std::min(owned, SHOWN_AT_MOST) : owned, comma);
    _icons.show(type, ICON_FILES);
}

void DialogShortageResult::setDrawValueByServerObjectType(int32_t needed, int32_t owned, eServerObjectType type,
                                                          int32_t id, bool comma)
{
    // The cap applies here whatever the object is. `showFrame` also resets the shown type, so
    // `getShownIconType` answers -1 afterwards.
    setDrawValueText(needed, std::min(owned, SHOWN_AT_MOST), comma);
    _icons.showFrame(ConstData::getInstance()->getMiniIconPath(type, id));
}

void DialogShortageResult::setNumTextColor(Rgba needed, Rgba owned)
{
    _needed.setTextColor(needed);
    _owned.setTextColor(owned);
}
