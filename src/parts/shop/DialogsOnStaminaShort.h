#pragma once

#include "parts/shop/ShortageChain.h"
#include "ui/nodes/TNodeObject.h"

#include <map>

class StatusBarNode;

/// Settles a shortage of stamina before a stage: recovers it with a medicine or with disks, or says that disks are
/// short and opens the shop, and recovers at once after a purchase there. It stacks the dialogs it opens, shows the
/// result with sparks that fly to the status bar, and then calls back, where the caller reads `isResolved`. It is
/// asked whether it is needed before it is set up and added:
///
///     ui::addDialog<DialogsOnStaminaShort>(ui::DialogPlace::onceSetUp(dialogLayer), nullptr,
///         ui::setUpWith([&](DialogsOnStaminaShort& made) {
///             if (!made.isStaminaShort(stageId))
///                 return false;
///             made.serverCall = call;
///             made.closedFunc = [this, chain = engine::Weak(&made)] { if (chain && chain->isResolved) start(); };
///             made.setup(stageId, statusBar, -1);
///             return true;
///         }));
class DialogsOnStaminaShort : public TNodeObject<DialogsOnStaminaShort, ShortageChain> {
public:
    enum eDialogType : int32_t {
        TYPE_RECOVER_BY_DISKS = 1,
        TYPE_RECOVER_BY_MEDICINE = 2,
        TYPE_RESULT = 3,
        TYPE_DISK_SHORTAGE = 4,
        TYPE_SHOP = 5,
    };
    enum eRecoverType : int32_t { RECOVER_MEDICINE = 1, RECOVER_DISKS = 2, RECOVER_DISKS_AFTER_SHOP = 3 };
    /// What checkRecoverType answers: 0, or the way stamina can be recovered.
    enum eRecoverChoice : int32_t { CHOICE_NONE = 0, CHOICE_MEDICINE = 1, CHOICE_DISKS = 2, CHOICE_SHOP = 3 };

    static constexpr int32_t MEDICINE_ITEM_ID = 5;
    /// What the sparks count up when the master data lacks the amount.
    static constexpr int32_t FALLBACK_AMOUNT = 50;

    /// The stamina to require in place of the stage's; negative to use the stage's.
    int32_t needStamina = -1;
    /// A stage that the master data lacks counts as short.
    bool isStaminaShort(int32_t stageId) const;
    int32_t checkRecoverType(int32_t stageId) const;
    /// The third argument is not used.
    void setup(int32_t stageId, StatusBarNode* statusBar, int32_t);
    void swapSystemMessageID(int32_t fromId, int32_t toId) { _messageSwaps[fromId] = toId; }
    void setDialogOpenCallback(eDialogType type, std::function<void()> callback)
    {
        _openCallbacks[type] = std::move(callback);
    }
    /// Reads the account again when the call is free; the chain itself does not need it.
    bool updateUserData();

    std::string getSystemMessage(int32_t id) const;
    eDialogType getTopDialogType() const { return static_cast<eDialogType>(_topType(TYPE_RESULT)); }

private:
    void callDialogOpenCallback(eDialogType type);
    void _callStaminaRecoverByMedicineDialog();
    void _callStaminaRecoverByDiskDialog();
    void _callDiscShortageDialog();
    void _callShopDialog();
    void _callStaminaResultDialog(eRecoverType type);
    void _recover(int32_t type, int32_t itemId, std::function<void()> onRecovered);
    void _onShopClosed();
    void _afterEnd() override;

    StatusBarNode* _statusBar = nullptr;  // the menu bar's, which outlives the chain
    std::map<int32_t, int32_t> _messageSwaps;
    std::map<eDialogType, std::function<void()>> _openCallbacks;
};
