/*
 * Fills a dialog with the account's tag name and wires buttons to copy it, to close the dialog or
 * to hand over to the caller's callback. The name is read once in setup and kept in _number, so
 * the label and the clipboard carry the same text.
 */
#include "ui/dialogs/profile/DialogInquiryNumber.h"

#include "base/platform/NativeBridge.h"
#include "data/account/AccountData.h"
#include "ui/Ui.h"

namespace {

constexpr int32_t MESSAGE_TITLE = 80020;

}  // namespace

void DialogInquiryNumber::setup(Callback onInquiry)
{
    _content = ui::load("menu/25_iroiro/ui_25_DialogSecretCode.csb");
    setupScrollWindow(ScrollFrameParts::FRAME_XS, "pq_scrollframe_XS", "fade", messageText(MESSAGE_TITLE), false, true);

    _number = AccountData::getInstance()->getTagName();
    setupText("pq_IDNum", _number);
    setupCommonButton("IDCopyButton/Button", [this] { pressCopyButton(); });
    setupCommonButton("pq_CloseButton/Button", [this] { closeScrollDialog(); });
    setupCommonButton("pq_InquiryButton/Button", [this, onInquiry] { pressDecideButton(onInquiry); });
}

void DialogInquiryNumber::pressCopyButton()
{
    SoundUtils::playSe(SE_SYS_TAP_SELECT);
    NativeBridge::setClipBoardString(_number);
}

void DialogInquiryNumber::pressDecideButton(Callback onInquiry)
{
    // The callback or removeFromParent may drop the last other reference to this dialog, so one is
    // held until both are done.
    const engine::Ref<Node> held = this;
    SoundUtils::playSe(SE_SYS_CANSEL);
    notify(std::move(onInquiry));
    removeFromParent();
}

void DialogInquiryNumber::pressCancelButton()
{
    SoundUtils::playSe(SE_SYS_TAP_SELECT);
    removeFromParent();
}
