#pragma once

#include "chrome/ScreenChrome.h"
#include "data/account/records/ShopData.h"
#include "shell/scene/SceneBaseLayer.h"
#include "ui/pemo/nodes/ConnectingLayoutControl.h"
#include "ui/pemo/nodes/DetailDialogs.h"
#include "ui/pemo/nodes/NodeLookup.h"
#include "ui/pemo/saves/Knowledge.h"
#include "ui/pemo/touch/Touchpad.h"
#include "ui/steps/RequestChain.h"
#include "ui/steps/StepMachine.h"
#include "ui/touch/TouchManager.h"

#include <cstdint>
#include <functional>
#include <list>
#include <string>
#include <vector>

class DialogConfirm;
class PostDataKVS_Interface;
class DialogResult;
class DialogShortageResult;

namespace Pemo {
class Touchproof;
}

namespace engine {
class ScrollView;
}

/// The exchange of disks for products whose contents the server lists: products for bought disks only on one tab,
/// for any disks on the other, both balances and the end of the offer. A product opens a window with its contents,
/// which checks the balance, warns of a dancer that cannot awaken any more, sends the exchange, reads the list and
/// the account again and reports. The window's machine runs first in each frame, then the scene's.
class DiamondTradeLayer : public SceneBaseLayer {
public:
    static constexpr const char* CSB_FILE_NAME = "menu/09_shop/ui_09_Exchange_list.csb";
    static constexpr const char* CSB_FILE_NAME_ROW = "menu/09_shop/ui_09_ExchangeList_label.csb";
    static constexpr const char* CSB_FILE_NAME_CONFIRM = "menu/09_shop/ui_09_DialogExchangeConfirm.csb";
    static constexpr float ROW_PITCH = 144;
    static constexpr float ICON_PITCH = 94;
    static constexpr int32_t ICONS_A_ROW = 5;

    enum PayKind : int32_t { PAY_FREE_AND_PAID = 1, PAY_PAID_ONLY = 2 };
    enum Tab : int32_t { TAB_PAID_ONLY = 1, TAB_FREE_AND_PAID = 2 };

    struct Values {
        int32_t backwardScene = SCENE_HOME;
    };

    struct Commodity {
        int32_t contentsCount = 0;
        int32_t exchangeCount = 0;
        int32_t upperLimit = -1;
        int32_t productListId = 0;
        int32_t productId = 0;
        std::string icon;
        std::string name;
        int32_t price = 0;
        int32_t payKind = PAY_FREE_AND_PAID;
        int32_t index = 0;
        engine::Node* node = nullptr;  // not owned
    };

    /// The scene's steps.
    enum class Step : int32_t {
        Start = 1,
        WaitFrame,
        Unblock,
        Rebuild,
        Built,
        Input,
        Confirm,
        ConfirmAgain,
        WaitConfirm,
        Confirmed,
        Leave,
        Left,
    };
    /// The confirm window's steps: those from `Decide` up to `Block` check the exchange, those from `Block` up to
    /// `Close` send it and report.
    enum class WindowStep : int32_t {
        Open = 1,
        Appear = 2,
        Input = 5,
        Decide = 6,
        CheckDancers = 8,
        Warn,
        Warning,
        Warned,
        Short,
        ShortShown,
        ShortClosed,
        Block,
        Exchange,
        Exchanging,
        WriteSeen,
        List,
        Listing,
        Account,
        AccountWait = 23,
        Unblock,
        Done = 26,
        DoneShown,
        CheckPieces,
        Pieces = 30,
        PiecesShown,
        PiecesClosed,
        Close,
        Closed,
        Idle,
    };

    struct ConfirmWindowInfo {
        struct InContainer {
            struct Inclusion {
                int32_t type = 0;
                int32_t id = 0;
                int32_t count = 0;
                int32_t order = 0;  ///< "grant_order" of a bonus day; 0 for the contents
            };
        };
        using Inclusion = InContainer::Inclusion;

        ui::StepMachine<WindowStep> steps{WindowStep::Idle};
        engine::Node* layout = nullptr;
        Pemo::NodeMap nodes;
        bool open = false;
        Pemo::Touchproof* touchproof = nullptr;
        engine::ScrollView* scrollView = nullptr;
        Pemo::Touchpad touchpad;
        engine::Node* content = nullptr;
        engine::Node* clipContent = nullptr;  ///< inside the clipping panel on the paper
        std::list<Inclusion> assets;
        std::list<Inclusion> bonuses;
        Commodity product;
        Pemo::RewardKnowledge knowledge;
        bool requestInFlight = false;
    };

    DiamondTradeLayer();
    ~DiamondTradeLayer() override;

    bool requestInitConnection(ServerAPICall* call, const engine::HttpClient::Completion& completion) override;
    bool initWithIntent(const Intent* intent, engine::Object* setting) override;
    void update(float dt) override;

    void updateInfo(Commodity& commodity, bool inConfirmWindow, bool withTexts);

    /// The products of a tab that are listed, in the server's order, each with its place in its list.
    static std::vector<Commodity> commoditiesOf(const ResponseListExchangeableProduct& list, int32_t tab);
    /// The balance that a product is measured against.
    static int32_t balanceFor(int32_t payKind);
    /// Where the icons of the two content lists go, each list from a fresh row; answers the lowest y reached.
    static float layOutIcons(size_t assets, size_t bonuses, const std::function<void(engine::Vec2 at)>& place);

    Step getState() const { return _steps.state(); }
    int32_t getCurrentTab() const { return _currentTab; }
    const std::vector<Commodity>& getRows() const { return _rows; }

private:
    void _wireTabs();
    void _setupList();
    void _addDialogs();
    void _buildConfirmWindow();
    void _stepScene(Step state);
    void _stepConfirm(WindowStep state);
    void _stepConfirmChecks(WindowStep state);
    void _stepConfirmExchange(WindowStep state);
    void _rebuildList();
    void _fillContents();
    bool _containsSpentDancer() const;
    bool _containsOwnedPieces() const;
    void _send(PostDataKVS_Interface&& request);
    void _showResult(int32_t textId);

    TouchManager _touchManager;
    ui::Chrome _chrome;
    engine::Node* _root = nullptr;
    Pemo::Touchproof* _touchproof = nullptr;
    Pemo::DetailDialogs _details;
    Pemo::ConnectingLayoutControl _connecting;
    DialogResult* _result = nullptr;
    DialogConfirm* _warning = nullptr;
    DialogShortageResult* _shortage = nullptr;

    engine::ScrollView* _list = nullptr;
    Pemo::Touchpad _touchpad;
    engine::Node* _container = nullptr;
    ui::StepMachine<Step> _steps{Step::Start};
    int32_t _currentTab = 0;
    int32_t _requestedTab = 0;
    std::vector<Commodity> _rows;
    Commodity _selected;
    int32_t _shownFree = -1;
    int32_t _shownPaid = -1;

    ConfirmWindowInfo _confirm;
    bool _decided = false;
    bool _cancelled = false;
    std::function<void()> _cancelFunction;
    Values _values;
    ui::RequestChain _entry;
};
