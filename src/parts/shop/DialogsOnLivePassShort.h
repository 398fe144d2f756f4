#pragma once

#include "parts/shop/ShortageChain.h"
#include "ui/nodes/TNodeObject.h"

/// Settles a shortage of live passes before a live stage: buys the missing passes with disks, or says that disks are
/// short and opens the shop, buying the passes at once after a purchase there. It stacks its dialogs as the stamina
/// chain does and calls back at the end, where the caller reads `isResolved`.
///
///     if (live.userData.live_ticket < event.tickets_num)
///         ui::addDialog<DialogsOnLivePassShort>(
///             ui::DialogPlace::onceSetUp(dialogLayer), nullptr, ui::setUpWith([&](DialogsOnLivePassShort& chain) {
///                 chain.serverCall = call;
///                 chain.closedFunc = [this, weak = engine::Weak(&chain)] { if (weak && weak->isResolved) start(); };
///                 chain.setup(eventId, stageId);
///             }));
class DialogsOnLivePassShort : public TNodeObject<DialogsOnLivePassShort, ShortageChain> {
public:
    enum eDialogType : int32_t {
        TYPE_RECOVER_BY_DISKS = 1,
        TYPE_RESULT = 2,
        TYPE_DISK_SHORTAGE = 3,
        TYPE_SHOP = 4,
    };

    /// What a shortfall comes to: the passes to buy, in whole units of a purchase, and the disks that decide between
    /// the confirm and the shortage notice, which are reckoned on the shortfall itself.
    struct Purchase {
        int32_t tickets = 0;  ///< raised to whole units
        int32_t units = 0;
        int32_t cost = 0;  ///< disks, for the shortfall before rounding
    };

    /// True without live data or a record of the stage; the event id is not used.
    bool isLivePassShort(int32_t eventId, int32_t stageId) const;
    void setup(int32_t eventId, int32_t stageId);
    /// Reads the live data again when the call is free; the chain itself does not need it.
    bool updateUserData(int32_t eventId);

    /// For a shortfall, with so many passes to a unit of purchase and so many disks to a pass.
    static Purchase purchaseFor(int32_t shortfall, int32_t ticketsPerUnit, int32_t disksPerTicket);

    eDialogType getTopDialogType() const { return static_cast<eDialogType>(_topType(TYPE_RESULT)); }

private:
    void _callLivePassRecoverByDiskDialog(int32_t tickets, int32_t owned, int32_t cost, int32_t disks);
    void _callDiscShortageDialog(int32_t tickets, int32_t owned, int32_t cost, int32_t disks);
    void _callShopDialog();
    void _callLivePassResultDialog();
    void _buy(int32_t num, std::function<void()> onBought);
    void _onShopClosed(int32_t tickets, int32_t cost);

    int32_t _stageId = 0;
    int32_t _eventId = 0;
};
