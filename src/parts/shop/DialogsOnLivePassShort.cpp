/*
 * Compares the passes a stage needs with those the player holds and, when they fall short, opens
 * either a confirm that buys passes with disks or a shortage notice that leads to the shop.
 * `setup` needs `serverCall` assigned beforehand and picks the branch; the callbacks of the
 * dialogs it pushes carry the rest. Both branches meet in `_buy`, which sends the purchase, reads
 * the live data again and then runs the step that closes the old dialogs and opens the result.
 * `isResolved` turns true when nothing was short or when the result opens.
 */
#include "parts/shop/DialogsOnLivePassShort.h"

#include "data/account/AccountData.h"
#include "data/events/LiveEventData.h"
#include "data/events/LiveEventRecords.h"
#include "data/master/ConstData.h"
#include "data/master/records/PlayerRecords.h"
#include "net/call/ServerAPICall.h"
#include "net/requests/AccountRequests.h"
#include "net/requests/EventRequests.h"
#include "parts/shop/dialogs/DialogPurchaseParamConfirm.h"
#include "parts/shop/dialogs/DialogPurchaseParamResult.h"
#include "ui/Ui.h"
#include "ui/dialogs/Dialogs.h"

using namespace engine;

namespace {

enum Message : int32_t {
    MESSAGE_RECOVER_TITLE = 40327,
    MESSAGE_RECOVER_DECIDE = 40328,
    MESSAGE_RECOVER_CANCEL = 40329,
    MESSAGE_PARAMETER = 40330,
    MESSAGE_RECOVER = 40331,
    MESSAGE_RESULT_TITLE = 40332,
    MESSAGE_RESULT = 40333,
    MESSAGE_RESULT_BUTTON = 40334,
    MESSAGE_SHORTAGE_TITLE = 40336,
    MESSAGE_SHORTAGE = 40337,
    MESSAGE_SHORTAGE_DECIDE = 40338,
    MESSAGE_SHORTAGE_CANCEL = 40339,
    MESSAGE_SHORTAGE_PARAMETER = 40340,
};

constexpr Rgba OWNED_COLOR = {255, 255, 255, 255};
constexpr Rgba NEEDED_COLOR = {206, 0, 13, 255};
constexpr int32_t CALL_Z = 1;

// The record may be null, so the two readers below check it and fall back to 0.
const MGameBasicInfo* rules()
{
    return ConstData::getInstance()->getMGameBasicInfo(MGameBasicInfo::MainId);
}

int32_t ticketsPerUnit()
{
    const MGameBasicInfo* info = rules();
    return info ? info->live_ticket_recover_values : 0;
}

int32_t disksPerTicket()
{
    const MGameBasicInfo* info = rules();
    return info ? info->live_ticket_recover_disks : 0;
}

int32_t ownedDisks()
{
    return AccountData::getInstance()->getUserData().disks;
}

int32_t ownedTickets()
{
    const LiveEventData* live = LiveEventData::getInstance();
    return live ? live->userData.live_ticket : 0;
}

int32_t ticketsNeeded(int32_t stageId)
{
    const LiveEventData* live = LiveEventData::getInstance();
    const LiveEventInfo* event = live ? live->getEventInfoFromStageID(stageId) : nullptr;
    return event ? event->tickets_num : 0;
}

// Integer division drops the remainder, so perUnit - 1 is added first: 7 passes in units of 5 give
// (7 + 4) / 5 * 5 = 10, while 10 stay 10. A unit size of 0 or less leaves the count as it is and
// avoids a division by zero.
int32_t roundedUp(int32_t tickets, int32_t perUnit)
{
    return perUnit > 0 ? (tickets + perUnit - 1) / perUnit * perUnit : tickets;
}

}  // namespace

// With 3 passes missing, 5 to a unit and 10 disks to a pass, the cost is 30, the passes 5 and the
// units 1. Without a unit size each pass counts as a unit of its own.
DialogsOnLivePassShort::Purchase DialogsOnLivePassShort::purchaseFor(int32_t shortfall, int32_t perUnit, int32_t disks)
{
    Purchase purchase;
    purchase.cost = shortfall * disks;
    purchase.tickets = roundedUp(shortfall, perUnit);
    purchase.units = perUnit > 0 ? purchase.tickets / perUnit : purchase.tickets;
    return purchase;
}

bool DialogsOnLivePassShort::isLivePassShort(int32_t, int32_t stageId) const
{
    const LiveEventData* live = LiveEventData::getInstance();
    const LiveEventInfo* event = live ? live->getEventInfoFromStageID(stageId) : nullptr;
    if (!event)
        return true;
    // Strictly less, so holding exactly the number needed is enough.
    return live->userData.live_ticket < event->tickets_num;
}

void DialogsOnLivePassShort::setup(int32_t eventId, int32_t stageId)
{
    const LiveEventData* live = LiveEventData::getInstance();
    // Leaves before a member is changed, so `isResolved` keeps its earlier value here. Past this
    // point the stage has a record, and `isLivePassShort` answers true for a real shortfall alone.
    if (!live || !live->getEventInfoFromStageID(stageId) || !serverCall)
        return;
    _stageId = stageId;
    _eventId = eventId;
    isResolved = false;
    // The call goes back where it stood before the end callback, which may send the stage's begin through it.
    _loan.remember(serverCall);
    if (!isLivePassShort(eventId, stageId)) {
        isResolved = true;
        return;
    }
    const int32_t owned = ownedTickets();
    // The difference is above 0 here, because the check before it found fewer passes than the
    // stage needs.
    const Purchase purchase = purchaseFor(ticketsNeeded(stageId) - owned, ticketsPerUnit(), disksPerTicket());
    if (ownedDisks() < purchase.cost)
        _callDiscShortageDialog(purchase.tickets, owned, purchase.cost, ownedDisks());
    else
        _callLivePassRecoverByDiskDialog(purchase.tickets, owned, purchase.cost, ownedDisks());

    _listenToBackKey();
}

bool DialogsOnLivePassShort::updateUserData(int32_t eventId)
{
    // The return value tells whether the request was sent, not whether it succeeded, since the
    // reply handler is empty.
    if (!serverCall || serverCall->isConnecting() || serverCall->isShowingErrorDialog())
        return false;
    PostDataKVS_getLiveUserData request;
    request.event_id = eventId;
    serverCall->request(request, {});
    return true;
}

// Opening dialogs

void DialogsOnLivePassShort::_callLivePassRecoverByDiskDialog(int32_t tickets, int32_t owned, int32_t cost,
                                                              int32_t disks)
{
    const int32_t perUnit = ticketsPerUnit();
    // `setup` passes a count already in whole units, which this leaves unchanged. A loose count
    // such as 7, with 5 to a unit, would become 2 units and 10 passes, so the text agrees with
    // what `_buy` orders.
    const int32_t units = perUnit > 0 ? (tickets + perUnit - 1) / perUnit : tickets;
    if (perUnit > 0)
        tickets = units * perUnit;
    auto* dialog = ui::addDialog<DialogPurchaseParamConfirm>(
        ui::DialogPlace::onceSetUp(this), &_dialogTouchManager, ui::setUpWith([&](DialogPurchaseParamConfirm& made) {
            made.setup();
            made.setDialogText(messageText(MESSAGE_RECOVER_TITLE), messageText(MESSAGE_RECOVER),
                               messageText(MESSAGE_RECOVER_DECIDE), messageText(MESSAGE_RECOVER_CANCEL));
            made.setAddParamaterText(messageText(MESSAGE_PARAMETER), tickets, owned + tickets, false);
            made.setShortageParamaterText(disks, cost, DialogPurchaseParamConfirm::TYPE_DISK, true);
            // `units` is copied because the player decides after this method has returned. The
            // close and the result wait until both requests in `_buy` have been answered.
            made.setDecidedFunc([this, units] {
                _buy(units, [this] {
                    onClose(false, false, false);
                    _callLivePassResultDialog();
                });
            });
            made.setCanceledFunc([this] { _end(); });
        }));
    _push(dialog, TYPE_RECOVER_BY_DISKS);
}

void DialogsOnLivePassShort::_callDiscShortageDialog(int32_t tickets, int32_t owned, int32_t cost, int32_t disks)
{
    auto* dialog = ui::addDialog<DialogPurchaseParamConfirm>(
        ui::DialogPlace::onceSetUp(this), &_dialogTouchManager, ui::setUpWith([&](DialogPurchaseParamConfirm& made) {
            made.setup();
            // The notice has to stay beneath the shop: `_onShopClosed` falls back to it when the
            // disks still do not suffice, and closes it itself when they do.
            made.closeOnDecide = false;
            made.setDialogText(messageText(MESSAGE_SHORTAGE_TITLE), messageText(MESSAGE_SHORTAGE),
                               messageText(MESSAGE_SHORTAGE_DECIDE), messageText(MESSAGE_SHORTAGE_CANCEL));
            made.setAddParamaterText(messageText(MESSAGE_SHORTAGE_PARAMETER), tickets, owned + tickets, false);
            made.setShortageParamaterText(disks, cost, DialogPurchaseParamConfirm::TYPE_DISK, true);
            made.setShortageParamaterColor(OWNED_COLOR, NEEDED_COLOR);
            made.setDecidedFunc([this] { _callShopDialog(); });
            made.setCanceledFunc([this] { _end(); });
            made.setOutsideTouchFunc([this] { _end(); });
        }));
    _push(dialog, TYPE_DISK_SHORTAGE);
}

void DialogsOnLivePassShort::_callShopDialog()
{
    // The shortfall is taken afresh, and the cost here is for the rounded count: 3 missing, 5 to a
    // unit and 10 disks to a pass make 5 passes and 50 disks.
    const int32_t tickets = roundedUp(ticketsNeeded(_stageId) - ownedTickets(), ticketsPerUnit());
    const int32_t cost = tickets * disksPerTicket();
    if (cost < 0)
        return;
    _pushShop(TYPE_SHOP, [this, tickets, cost] { _onShopClosed(tickets, cost); });
}

void DialogsOnLivePassShort::_callLivePassResultDialog()
{
    // Set before the dialog opens, so it is already true when the result's button ends the chain.
    isResolved = true;
    auto* dialog = ui::addDialog<DialogPurchaseParamResult>(
        ui::DialogPlace::onceSetUp(this), &_dialogTouchManager, ui::setUpWith([&](DialogPurchaseParamResult& made) {
            made.setup();
            made.setDialogText(messageText(MESSAGE_RESULT_TITLE), messageText(MESSAGE_RESULT),
                               messageText(MESSAGE_RESULT_BUTTON));
            made.setResultParamaterText(messageText(MESSAGE_PARAMETER), ownedTickets(), false);
            made.setDecidedFunc([this] { _end(); });
        }));
    _push(dialog, TYPE_RESULT);
}

// Requests

void DialogsOnLivePassShort::_buy(int32_t num, std::function<void()> onBought)
{
    PostDataKVS_buyLiveEventTicket request;
    request.event_id = _eventId;
    request.num = num;
    // The live data is read again before `onBought`, because the result dialog shows
    // `ownedTickets()` from it. A null reply to either request ends the chain with `isResolved`
    // still false.
    serverCall->request(request, guarded(this, [this, onBought](HttpClient*, HttpResponse* response) {
                            if (!response)
                                return _end();
                            PostDataKVS_getLiveUserData refresh;
                            refresh.event_id = _eventId;
                            serverCall->request(refresh,
                                                guarded(this, [this, onBought](HttpClient*, HttpResponse* read) {
                                                    if (!read)
                                                        return _end();
                                                    onBought();
                                                }));
                        }));
}

void DialogsOnLivePassShort::_onShopClosed(int32_t tickets, int32_t cost)
{
    // A failure may have emptied the stack already.
    if (!_shopOnTop())
        return;
    _loan.lend(serverCall, this, CALL_Z);
    serverCall->request(PostDataKVS_getUserData(), guarded(this, [this, tickets, cost](HttpClient*, HttpResponse* r) {
                            if (!r)
                                return _end();
                            // `cost` was fixed when the shop opened, while the disks come from the
                            // data just read. If they are still too few, one close takes the shop
                            // away and leaves the shortage notice for another try.
                            if (ownedDisks() < cost)
                                return onClose(false, false, false);
                            // "num" counts units of a purchase, as the confirm sends it.
                            const int32_t perUnit = ticketsPerUnit();
                            _buy(perUnit > 0 ? tickets / perUnit : tickets, [this] {
                                // Two closes, because the shop lies on top of the shortage notice
                                // and both go before the result is pushed.
                                onClose(false, false, false);
                                onClose(false, true, false);
                                _callLivePassResultDialog();
                            });
                        }));
}
