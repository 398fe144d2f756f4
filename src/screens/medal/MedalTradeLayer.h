#pragma once

#include "chrome/ScreenChrome.h"
#include "data/account/records/ShopData.h"
#include "shell/scene/SceneBaseLayer.h"
#include "ui/pemo/nodes/DetailDialogs.h"
#include "ui/pemo/touch/HoldingDownWatcher.h"
#include "ui/steps/RequestChain.h"
#include "ui/touch/TouchManager.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class DialogConfirm;
class MedalTradeElement;

namespace engine {
class ScrollView;
class Widget;
}  // namespace engine

/// The exchange of gold, silver and bronze medals for rewards. Before it shows, the server turns the pieces that no
/// dancer can use any more into medals, and a dialog counts up what they brought. Three tabs share one list, each
/// keeping its own scroll; a row's button confirms the trade, warns first when the reward is a dancer that cannot
/// awaken any more, and the scene sends the trade, reads the medals again, renews the list and reports.
class MedalTradeLayer : public SceneBaseLayer {
public:
    using Element = ResponseListExchangeableRewardElement;

    static constexpr const char* CSB_FILE_NAME = "menu/26_medal/26_TradeList.csb";
    static constexpr int32_t LAYOUT_PRIORITY = 1234;
    static constexpr int32_t MOST_SHOWN = 99999;
    static constexpr float ROW_GAP = 8;
    static constexpr float TITLE_DELAY = 0.4f;
    static constexpr float CONVERSION_DELAY = 0.8f;
    static constexpr int32_t TUTORIAL = 104;

    enum eMedalType : int32_t { MEDAL_BRONZE = 1, MEDAL_SILVER = 2, MEDAL_GOLD = 3 };

    /// One tab's rows, over the view that all three share.
    class MedalRewardList {
    public:
        using ButtonCallback = std::function<void(const Element& element, bool affordable)>;

        void setup(engine::Node* tab, engine::ScrollView* view, engine::Vec2 start, engine::Size rowSize,
                   float viewHeight, int32_t ownedMedals, const std::vector<Element>& elements,
                   Pemo::DetailDialogs* details);
        void renew(int32_t ownedMedals, const std::vector<Element>& elements);
        /// Shows or hides the rows and tab, and keeps the scroll of each: `position` is the view's as it stands.
        bool setEnable(bool enabled, engine::Vec2 position, bool force);
        static void setButtonCallback(ButtonCallback callback) { _buttonCallback = std::move(callback); }

        /// The elements that are listed: those with no limit or something left.
        static std::vector<Element> listed(const std::vector<Element>& elements);
        /// The scroll percent that shows a saved position of the inner container.
        static float percentFor(float savedY, float contentHeight, float viewHeight);

        const std::vector<MedalTradeElement*>& getRows() const { return _rows; }
        engine::Size getContentSize() const { return _contentSize; }
        bool isEnabled() const { return _enabled; }

    private:
        static ButtonCallback _buttonCallback;

        std::vector<MedalTradeElement*> _rows;  // owned by the view
        engine::Node* _tab = nullptr;
        engine::ScrollView* _view = nullptr;
        engine::Size _contentSize;
        engine::Vec2 _saved;
        engine::Size _rowSize;
        engine::Vec2 _origin;
        float _top = 0;
        engine::Vec2 _start;
        float _viewHeight = 0;
        bool _enabled = true;
        size_t _listedCount = 0;
        Pemo::DetailDialogs* _details = nullptr;
    };

    MedalTradeLayer();
    ~MedalTradeLayer() override;

    std::vector<std::string> precreateCsbFilename() override { return {CSB_FILE_NAME}; }
    bool requestInitConnection(ServerAPICall* call, const engine::HttpClient::Completion& completion) override;
    bool initWithIntent(const Intent* intent, engine::Object* setting) override;
    void update(float dt) override;

    void tradeMedal(const Element& element);
    void updateList();
    int32_t getMedalCount(int32_t medalType) const;
    static bool isLoss(int32_t rewardObjectId, int32_t rewardMasterId);
    bool isGetSoul() const;
    void openTradeConfirmDialog(const Element& element);
    void openLossConfirmDialog(std::function<void()> decided);
    void showSoulGetDialog();
    void pressHelpButton();
    void switchTab(eMedalType type, bool withSound);
    void renew(eMedalType type);

    /// The end of the exchange period, broken down as a calendar date; zero when it cannot be read.
    static std::tm readEndTime(const std::string& text);

    // What the answers held; a part that could not be read keeps what it held before.
    bool parseConversion(const std::string& body);
    bool parseRewards(const std::string& body);
    bool parseExchange(const std::string& body);

    const ResponseUnitToCurrencyConv& getConversion() const { return _conversion; }
    const ResponseExchangeWithReward& getLastExchange() const { return _lastExchange; }
    const std::vector<Element>& getElements(eMedalType type) const;

    void initializePart();
    void initializeText();
    void initializeList();

private:
    void _setOwnedTexts();
    void _onRowButton(const Element& element);
    std::string _response();
    void _leave();

    engine::Node* _root = nullptr;
    ui::Chrome _chrome;
    TouchManager _touchManager;
    Pemo::DetailDialogs _details;
    Pemo::HoldingDownWatcher _holding;
    std::vector<engine::Widget*> _buttons;
    engine::ScrollView* _view = nullptr;
    MedalRewardList _bronze;
    MedalRewardList _silver;
    MedalRewardList _gold;
    ResponseUnitToCurrencyConv _conversion;
    std::vector<Element> _bronzeElements;
    std::vector<Element> _silverElements;
    std::vector<Element> _goldElements;
    ResponseExchangeWithReward _lastExchange;
    int32_t _tradedObjectId = 0;
    int32_t _tradedMasterId = 0;
    engine::Size _rowSize;
    Intent _intent;
    DialogConfirm* _lossDialog = nullptr;
    ui::RequestChain _entry;
    bool _leaving = false;
};
