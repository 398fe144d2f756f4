/*
 * Chooses a way to recover stamina that is too low for a stage and carries it through a stack of
 * dialogs: medicine first, then disks, and the shop when the disks do not cover one recovery.
 * `setup` makes the choice and pushes the first dialog, whose decide callback leads to `_recover`
 * or to the shop. `_recover` sends the recovery, reads the user data again and then runs the step
 * that opens the result; the shop path joins it through `_onShopClosed`. `serverCall`, message
 * swaps and open callbacks have to be in place before `setup`, which already uses them.
 */
#include "parts/shop/DialogsOnStaminaShort.h"

#include "chrome/StaminaRecoverEffectNode.h"
#include "chrome/StatusBarNode.h"
#include "data/account/AccountData.h"
#include "data/master/ConstData.h"
#include "data/master/records/ItemRecords.h"
#include "data/master/records/PlayerRecords.h"
#include "data/master/records/StageRecords.h"
#include "net/call/ServerAPICall.h"
#include "net/requests/AccountRequests.h"
#include "net/requests/ShopRequests.h"
#include "parts/shop/dialogs/DialogPurchaseParamConfirm.h"
#include "parts/shop/dialogs/DialogPurchaseParamResult.h"
#include "ui/Ui.h"
#include "ui/dialogs/Dialogs.h"

using namespace engine;

namespace {

enum Message : int32_t {
    MESSAGE_RECOVER_TITLE = 40301,
    MESSAGE_RECOVER_DECIDE = 40302,
    MESSAGE_RECOVER_CANCEL = 40303,
    MESSAGE_RECOVER_PARAMETER = 40304,
    MESSAGE_RECOVER_BY_MEDICINE = 40305,
    MESSAGE_RECOVER_BY_DISKS = 40306,
    MESSAGE_RESULT_TITLE = 40307,
    MESSAGE_RESULT = 40308,
    MESSAGE_RESULT_BUTTON = 40309,
    MESSAGE_RESULT_PARAMETER = 40310,
    MESSAGE_SHORTAGE_TITLE = 40311,
    MESSAGE_SHORTAGE = 40312,
    MESSAGE_SHORTAGE_DECIDE = 40313,
    MESSAGE_SHORTAGE_CANCEL = 40314,
    MESSAGE_SHORTAGE_PARAMETER = 40315,
};

// These numbers go out unchanged as the `type` of the recovery request, so renumbering them
// changes what the server is asked for.
enum RecoveryKind : int32_t { BY_ITEM = 1, BY_DISKS = 2 };

constexpr Rgba OWNED_COLOR = {255, 255, 255, 255};
constexpr Rgba NEEDED_COLOR = {206, 0, 13, 255};
constexpr int32_t CALL_Z = 1;

const MGameBasicInfo* rules()
{
    return ConstData::getInstance()->getMGameBasicInfo(MGameBasicInfo::MainId);
}

int32_t disksPerRecovery()
{
    const MGameBasicInfo* info = rules();
    return info ? info->stamina_recover_disks : 0;
}

int32_t staminaPerRecovery(int32_t whenMissing)
{
    const MGameBasicInfo* info = rules();
    return info ? info->stamina_recover_values : whenMissing;
}

// The gain of one medicine is read from the item's own record, not from the basic rules that hold
// the gain for disks.
int32_t staminaPerMedicine(int32_t whenMissing)
{
    const ItemDataBase* item = ConstData::getInstance()->getItemBase(DialogsOnStaminaShort::MEDICINE_ITEM_ID);
    return item ? item->param00 : whenMissing;
}

int32_t ownedDisks()
{
    return AccountData::getInstance()->getUserData().disks;
}

}  // namespace

bool DialogsOnStaminaShort::isStaminaShort(int32_t stageId) const
{
    const StageInfo* stage = ConstData::getInstance()->getStageInfoFromStageID(stageId);
    // A stage without a record counts as short, even when `needStamina` is set, because this comes
    // before the override is looked at.
    if (!stage)
        return true;
    // A negative `needStamina` means that no override is given. 0 is a real override: with it, a
    // stamina of 0 is already enough.
    const int32_t needed = needStamina >= 0 ? needStamina : stage->stamina;
    return AccountData::getInstance()->getStamina() < needed;
}

// The order is the rule: a player with one medicine and plenty of disks is offered the medicine.
int32_t DialogsOnStaminaShort::checkRecoverType(int32_t stageId) const
{
    if (!isStaminaShort(stageId))
        return CHOICE_NONE;
    if (AccountData::getInstance()->getItemHaveNum(MEDICINE_ITEM_ID) >= 1)
        return CHOICE_MEDICINE;
    // Disks equal to the price are enough: at a price of 50, a player with 50 gets the disk
    // confirm and one with 49 the shortage notice.
    return ownedDisks() < disksPerRecovery() ? CHOICE_SHOP : CHOICE_DISKS;
}

// Replaces an id at most once; the new id is not looked up again, so swaps do not chain. An id
// without a swap is used as it is.
std::string DialogsOnStaminaShort::getSystemMessage(int32_t id) const
{
    const auto swapped = _messageSwaps.find(id);
    return messageText(swapped == _messageSwaps.end() ? id : swapped->second);
}

void DialogsOnStaminaShort::setup(int32_t stageId, StatusBarNode* statusBar, int32_t)
{
    _statusBar = statusBar;
    _loan.remember(serverCall);
    switch (checkRecoverType(stageId)) {
    // Returns before the back key and the flash are set up, as no dialog has been opened that
    // would need them.
    case CHOICE_NONE: isResolved = true; return;
    case CHOICE_MEDICINE: _callStaminaRecoverByMedicineDialog(); break;
    case CHOICE_DISKS: _callStaminaRecoverByDiskDialog(); break;
    default: _callDiscShortageDialog(); break;
    }

    _listenToBackKey();
    // The flash stays on while the dialogs are handled; `_afterEnd` is its counterpart.
    if (_statusBar)
        _statusBar->setFlashEnable(true);
}

bool DialogsOnStaminaShort::updateUserData()
{
    // False means that nothing was sent, because there is no call, it is busy or it is showing an
    // error. The reply handler is empty, so a failed request is not reported here.
    if (!serverCall || serverCall->isConnecting() || serverCall->isShowingErrorDialog())
        return false;
    serverCall->request(PostDataKVS_getUserData(), {});
    return true;
}

// Opening dialogs

void DialogsOnStaminaShort::callDialogOpenCallback(eDialogType type)
{
    // `find` adds no entry for a type without a callback, and the second test keeps an empty
    // function from being called, which would throw.
    const auto found = _openCallbacks.find(type);
    if (found != _openCallbacks.end() && found->second)
        found->second();
}

void DialogsOnStaminaShort::_callStaminaRecoverByMedicineDialog()
{
    // The callback runs before the dialog is built, so it cannot count on finding the dialog on
    // the stack.
    callDialogOpenCallback(TYPE_RECOVER_BY_MEDICINE);
    auto* dialog = ui::addDialog<DialogPurchaseParamConfirm>(
        ui::DialogPlace::onceSetUp(this), &_dialogTouchManager, ui::setUpWith([&](DialogPurchaseParamConfirm& made) {
            made.setup();
            made.setDialogText(getSystemMessage(MESSAGE_RECOVER_TITLE), getSystemMessage(MESSAGE_RECOVER_BY_MEDICINE),
                               getSystemMessage(MESSAGE_RECOVER_DECIDE), getSystemMessage(MESSAGE_RECOVER_CANCEL));
            // The text takes the gain and the total after it: a stamina of 12 and a medicine worth
            // 50 give 50 and 62. The total is not capped here.
            const int32_t added = staminaPerMedicine(0), stamina = AccountData::getInstance()->getStamina();
            made.setAddParamaterText(getSystemMessage(MESSAGE_RECOVER_PARAMETER), added, stamina + added, false);
            made.setShortageParamaterText(AccountData::getInstance()->getItemHaveNum(MEDICINE_ITEM_ID), 1,
                                          DialogPurchaseParamConfirm::TYPE_MEDICINE, true);
            made.setDecidedFunc([this] {
                // The inner step runs after the recovery and the reread have both been answered,
                // so the result shows the new stamina. The 1 shown as needed above is the one
                // medicine this uses.
                _recover(BY_ITEM, MEDICINE_ITEM_ID, [this] {
                    onClose(false, false, false);
                    _callStaminaResultDialog(RECOVER_MEDICINE);
                });
            });
            made.setCanceledFunc([this] { _end(); });
        }));
    _push(dialog, TYPE_RECOVER_BY_MEDICINE);
}

void DialogsOnStaminaShort::_callStaminaRecoverByDiskDialog()
{
    callDialogOpenCallback(TYPE_RECOVER_BY_DISKS);
    auto* dialog = ui::addDialog<DialogPurchaseParamConfirm>(
        ui::DialogPlace::onceSetUp(this), &_dialogTouchManager, ui::setUpWith([&](DialogPurchaseParamConfirm& made) {
            made.setup();
            made.setDialogText(getSystemMessage(MESSAGE_RECOVER_TITLE), getSystemMessage(MESSAGE_RECOVER_BY_DISKS),
                               getSystemMessage(MESSAGE_RECOVER_DECIDE), getSystemMessage(MESSAGE_RECOVER_CANCEL));
            const int32_t added = staminaPerRecovery(0), stamina = AccountData::getInstance()->getStamina();
            made.setAddParamaterText(getSystemMessage(MESSAGE_RECOVER_PARAMETER), added, stamina + added, false);
            made.setShortageParamaterText(ownedDisks(), disksPerRecovery(), DialogPurchaseParamConfirm::TYPE_DISK,
                                          true);
            made.setDecidedFunc([this] {
                // A recovery by disks names no item, hence the 0.
                _recover(BY_DISKS, 0, [this] {
                    onClose(false, false, false);
                    _callStaminaResultDialog(RECOVER_DISKS);
                });
            });
            made.setCanceledFunc([this] { _end(); });
        }));
    _push(dialog, TYPE_RECOVER_BY_DISKS);
}

void DialogsOnStaminaShort::_callDiscShortageDialog()
{
    callDialogOpenCallback(TYPE_DISK_SHORTAGE);
    auto* dialog = ui::addDialog<DialogPurchaseParamConfirm>(
        ui::DialogPlace::onceSetUp(this), &_dialogTouchManager, ui::setUpWith([&](DialogPurchaseParamConfirm& made) {
            made.setup();
            // Deciding opens the shop above this notice, which must still be there when the shop
            // closes: `_onShopClosed` either returns to it or closes it as the second of two.
            made.closeOnDecide = false;
            made.setDialogText(getSystemMessage(MESSAGE_SHORTAGE_TITLE), getSystemMessage(MESSAGE_SHORTAGE),
                               getSystemMessage(MESSAGE_SHORTAGE_DECIDE), getSystemMessage(MESSAGE_SHORTAGE_CANCEL));
            const int32_t added = staminaPerRecovery(0), stamina = AccountData::getInstance()->getStamina();
            made.setAddParamaterText(getSystemMessage(MESSAGE_SHORTAGE_PARAMETER), added, stamina + added, false);
            made.setShortageParamaterText(ownedDisks(), disksPerRecovery(), DialogPurchaseParamConfirm::TYPE_DISK,
                                          true);
            made.setShortageParamaterColor(OWNED_COLOR, NEEDED_COLOR);
            made.setDecidedFunc([this] { _callShopDialog(); });
            made.setCanceledFunc([this] { _end(); });
            // A touch beside the notice ends the chain just as cancelling does.
            made.setOutsideTouchFunc([this] { _end(); });
        }));
    _push(dialog, TYPE_DISK_SHORTAGE);
}

void DialogsOnStaminaShort::_callShopDialog()
{
    callDialogOpenCallback(TYPE_SHOP);
    _pushShop(TYPE_SHOP, [this] { _onShopClosed(); });
}

void DialogsOnStaminaShort::_callStaminaResultDialog(eRecoverType type)
{
    callDialogOpenCallback(TYPE_RESULT);
    isResolved = true;
    auto* dialog = ui::addDialog<DialogPurchaseParamResult>(
        ui::DialogPlace::onceSetUp(this), &_dialogTouchManager, ui::setUpWith([&](DialogPurchaseParamResult& made) {
            made.setup();
            made.setDialogText(getSystemMessage(MESSAGE_RESULT_TITLE), getSystemMessage(MESSAGE_RESULT),
                               getSystemMessage(MESSAGE_RESULT_BUTTON));
            made.setResultParamaterText(getSystemMessage(MESSAGE_RESULT_PARAMETER),
                                        AccountData::getInstance()->getStamina(), false);
            made.setDecidedFunc([this] { _end(); });
        }));
    _push(dialog, TYPE_RESULT);

    // Only the medicine has its own amount; both disk kinds, with or without the shop, use the
    // gain from the basic rules. The dialog shows the total stamina, whereas the effect gets the
    // gain of one recovery.
    const int32_t amount =
        type == RECOVER_MEDICINE ? staminaPerMedicine(FALLBACK_AMOUNT) : staminaPerRecovery(FALLBACK_AMOUNT);
    auto* effect = add<StaminaRecoverEffectNode>();
    // The effect is given a node of the result dialog, so the dialog has to be built first.
    effect->setup(amount, dialog->getValueNode(), _statusBar);
    effect->play();
}

// Requests

void DialogsOnStaminaShort::_recover(int32_t type, int32_t itemId, std::function<void()> onRecovered)
{
    PostDataKVS_recoverStamina request;
    request.type = type;
    request.m_item_id = itemId;
    // The second request is needed because the result reads the stamina from the account data.
    // `onRecovered` is copied into both handlers, as this method has returned by the time they
    // run. A null reply to either request ends the chain.
    serverCall->request(request, guarded(this, [this, onRecovered](HttpClient*, HttpResponse* response) {
                            if (!response)
                                return _end();
                            serverCall->request(PostDataKVS_getUserData(),
                                                guarded(this, [this, onRecovered](HttpClient*, HttpResponse* read) {
                                                    if (!read)
                                                        return _end();
                                                    onRecovered();
                                                }));
                        }));
}

void DialogsOnStaminaShort::_onShopClosed()
{
    // A failure may have emptied the stack already.
    if (!_shopOnTop())
        return;
    // Relies on `setup` having called `remember` first, so that the loan knows where the call
    // belongs.
    _loan.lend(serverCall, this, CALL_Z);
    serverCall->request(PostDataKVS_getUserData(), guarded(this, [this](HttpClient*, HttpResponse* response) {
                            if (!response)
                                return _end();
                            // Both figures are read when the reply arrives, so disks just bought
                            // are counted. If they are still below the price, one close removes
                            // the shop and the notice is back on top.
                            if (ownedDisks() < disksPerRecovery())
                                return onClose(false, false, false);
                            // The player already agreed to recover by opening the shop from the
                            // notice, so no further confirm is shown.
                            _recover(BY_DISKS, 0, [this] {
                                // The shop goes first and the notice beneath it second; the result
                                // is pushed after both.
                                onClose(false, false, false);
                                onClose(false, true, false);
                                _callStaminaResultDialog(RECOVER_DISKS_AFTER_SHOP);
                            });
                        }));
}

void DialogsOnStaminaShort::_afterEnd()
{
    // `setup` accepts a null status bar, so it is tested here too.
    if (_statusBar) {
        _statusBar->setFlashEnable(false);
        _statusBar->finishStaminaRecoverEffect();
    }
}
