#pragma once

#include "ui/dialogs/DialogBase.h"
#include "ui/dialogs/DialogSteps.h"
#include "ui/nodes/TNodeObject.h"
#include "ui/pemo/nodes/NodeLookup.h"

/// Says that what a draw button spends does not cover its price: the machine's banner, the draw, what it costs against
/// what is held, and a word chosen by the currency. For disks it asks whether to visit the shop; otherwise it informs.
class DialogShowGachaPurchaseShortage : public TNodeObject<DialogShowGachaPurchaseShortage, DialogBase> {
public:
    static constexpr const char* CSB_FILE_NAME = "menu/08_gacha/ui_08_DialogLackGacha.csb";

    enum Result : int32_t { RESULT_SET_UP = 1, RESULT_YES = 2, RESULT_NO = 3, RESULT_OK = 4, RESULT_CLOSED = 5 };

    bool init() override;
    void setup();
    void setArg(int32_t consumeType, int32_t lotNum, const std::string& unitText, int32_t price, int32_t ownedShown,
                const std::string& bannerPath);
    /// Closing is its own business, through its states.
    void closeDialog(bool) override {}
    /// The back key: a choice of neither.
    bool closeSomething();
    bool isSomethingBusy() const { return false; }
    int32_t getResult() const { return _result; }

    void update(float dt) override;

private:
    enum class State : int32_t {
        None = 0,
        SetUp = 1,
        Appear = 2,
        Input = 5,
        Close = 6,
        ClosedCallback = 8,
        Done = 9,
    };

    void _step();
    void _setUp();
    void _finish(int32_t result, eSE_INDEX sound);
    engine::Node* _find(const std::string& name) { return Pemo::findNodeByName(_layout, name, &_map); }

    bool _hasArg = false;
    int32_t _consumeType = 0;
    int32_t _lotNum = 0;
    std::string _unitText;
    int32_t _price = 0;
    int32_t _ownedShown = 0;
    std::string _bannerPath;

    int32_t _result = 0;
    ui::DialogSteps<State> _steps{State::None};
    engine::Node* _holder = nullptr;
    engine::Node* _layout = nullptr;
    Pemo::NodeMap _map;
};
