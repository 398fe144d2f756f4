#pragma once

#include "data/account/records/GachaData.h"
#include "ui/dialogs/DialogBase.h"
#include "ui/dialogs/DialogSteps.h"
#include "ui/nodes/TNodeObject.h"
#include "ui/pemo/nodes/NodeLookup.h"

class DialogConfirm;
class DialogResult;
class DialogShop;
class DialogShortageConfirm;
class DialogShowGachaPurchaseShortage;
class ServerAPICall;

/// Asks before a draw: the machine's banner, what the draw gives, its price and the holdings. Yes checks, in this
/// order, that the price is covered, that the accessories are not over their limit, that a limit is not used up and
/// that the sale has not ended; a shortage of disks leads into the shop. The owner reads the result once its closed
/// callback has run; after a draw it stays on screen until the owner's draw is over.
class DialogConfirmGachaPurchase : public TNodeObject<DialogConfirmGachaPurchase, DialogBase> {
public:
    static constexpr const char* CSB_FILE_NAME = "menu/08_gacha/ui_08_DialogConfirmDrawGacha_1.csb";

    enum Result : int32_t { RESULT_SET_UP = 1, RESULT_DRAW = 2, RESULT_CLOSED = 3, RESULT_TO_ACCESSORIES = 4 };

    ~DialogConfirmGachaPurchase() override;
    bool init() override;
    void setup(ServerAPICall* call, TouchManager* lock);
    /// Before every opening. A group that the gacha list lacks counts as a machine whose sale is over.
    void setArg(const GachaDetailButtonData& button, int32_t groupId);
    void closeDialog(bool) override {}
    /// The back key: closes the sub-dialog in front, or the question. False when nothing was open.
    bool closeSomething();
    bool isSomethingBusy() const { return _busy; }
    int32_t getResult() const { return _result; }
    int32_t getState() const { return _steps.state(); }

    void update(float dt) override;

private:
    enum State : int32_t {
        STATE_NONE = 0,
        STATE_SET_UP = 1,
        STATE_APPEAR = 2,
        STATE_INPUT = 5,
        STATE_CLOSE = 6,
        STATE_CLOSED_CALLBACK = 8,
        STATE_CLOSED = 9,
        STATE_CHECK = 10,
        STATE_DISK_SHORTAGE = 11,
        STATE_DISK_SHORTAGE_WAIT = 12,
        STATE_PAID_DISK_SHORTAGE = 13,
        STATE_PAID_DISK_SHORTAGE_WAIT = 14,
        STATE_SHOP = 15,
        STATE_SHOP_WAIT = 16,
        STATE_STORAGE_FULL = 17,
        STATE_STORAGE_FULL_WAIT = 18,
        STATE_OTHER_SHORTAGE = 23,
        STATE_SALE_OVER = 24,
        STATE_LIMIT_REACHED = 25,
        STATE_NOTICE_WAIT = 26,
    };

    void _step();
    void _setUp();
    void _check();
    void _openShortage();
    void _openPaidShortage();
    void _openShop();
    void _askStorage();
    void _openNotice(int32_t messageId);
    /// A question's answer, which its callbacks ask for: back to the input when cancelled, else the decided step.
    void _awaitChoice(State decided);
    const GachaDetailInfoData* _gacha() const;
    engine::Node* _find(const std::string& name) { return Pemo::findNodeByName(_layout, name, &_map); }

    bool _hasArg = false;
    GachaDetailButtonData _button;
    int32_t _gachaIndex = -1;
    int32_t _result = 0;
    ui::DialogSteps<State> _steps{STATE_NONE};
    bool _subDialogOpen = false;
    std::function<void()> _onSubDialogBack;
    bool _shopOpen = false;
    bool _busy = false;

    ServerAPICall* _call = nullptr;
    engine::Node* _holder = nullptr;
    engine::Node* _layout = nullptr;
    Pemo::NodeMap _map;
    DialogShowGachaPurchaseShortage* _shortage = nullptr;
    DialogShop* _shop = nullptr;
    DialogResult* _notice = nullptr;
    DialogConfirm* _question = nullptr;
    DialogShortageConfirm* _paidShortage = nullptr;
};
