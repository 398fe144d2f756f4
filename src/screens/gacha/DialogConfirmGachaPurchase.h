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
    int32_t getState() const { return static_cast<int32_t>(_steps.state()); }

    void update(float dt) override;

private:
    enum class State : int32_t {
        None = 0,
        SetUp = 1,
        Appear = 2,
        Input = 5,
        Close = 6,
        ClosedCallback = 8,
        Closed = 9,
        Check = 10,
        DiskShortage = 11,
        DiskShortageWait = 12,
        PaidDiskShortage = 13,
        PaidDiskShortageWait = 14,
        Shop = 15,
        ShopWait = 16,
        StorageFull = 17,
        StorageFullWait = 18,
        OtherShortage = 23,
        SaleOver = 24,
        LimitReached = 25,
        NoticeWait = 26,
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
    ui::DialogSteps<State> _steps{State::None};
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
