/*
 * Shows three counts in a scroll window with a single OK button. Call setup first, as it loads the
 * layout that renew writes into; renew can then be repeated whenever the counts change.
 */
#include "ui/dialogs/profile/DialogUserInformationPurchase.h"

#include "ui/Ui.h"

namespace {

constexpr int32_t MESSAGE_TITLE = 220012;

}  // namespace

void DialogUserInformationPurchase::setup()
{
    _content = ui::load("menu/25_iroiro/ui_25_BuyInfo.csb");
    setupScrollWindow(ScrollFrameParts::FRAME_XS, "pq_ScrollFrame_XS", "fade", messageText(MESSAGE_TITLE), false, true);
    _backKeySound = SE_SYS_OK;
    _frame->setClippingPanelSizeBigWidth();
    setupCommonButton("//pq_OkButton/Button", [this] {
        SoundUtils::playSe(SE_SYS_OK);
        closeScrollDialog();
    });
}

// The total is shown as given and not added up here, so the caller must pass three numbers that
// agree.
void DialogUserInformationPurchase::renew(int32_t free, int32_t paid, int32_t total)
{
    setupText("FreeNode/pq_FreeNum", free);
    setupText("CompensationNode/pq_CompensationNum", paid);
    setupText("TotalNode/pq_TotalNum", total);
}
