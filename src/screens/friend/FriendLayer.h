#pragma once

#include "chrome/ScreenChrome.h"
#include "data/account/records/FriendData.h"
#include "shell/scene/SceneBaseLayer.h"
#include "ui/steps/RequestChain.h"
#include "ui/touch/ButtonGroup.h"
#include "ui/touch/TouchManager.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CharaIconNode;
class CharaSprite;
class DialogCharaDetail;
class DialogConfirm;
class DialogFriendSearchResult;
class DialogResult;
class DialogSortCharacter;
class DialogSortFriend;
class DialogSwapChara;
class EffectiveIcon;
class FriendSearchParts;
class UnitIconHorizontalScrollParts;
struct UnitDataBase;

namespace engine {
class ScrollView;
class Sprite;
class Text;
class Widget;
}  // namespace engine

/// The friend screen: the friends, the requests received and sent, the search by id and the dancer lent to others,
/// one tab each. Every answer to a request, removal, withdrawal and new request goes to the server, and the lists are
/// read again before the outcome is shown. The friends and requests already seen are remembered between visits.
class FriendLayer : public SceneBaseLayer {
public:
    static constexpr const char* CSB_FILE_NAME = "menu/25_iroiro/ui_25_FriendList.csb";
    static constexpr const char* ROW_WITH_TITLE = "menu/25_iroiro/ui_25_FriendListLabel_a.csb";
    static constexpr const char* ROW_REQUEST = "menu/25_iroiro/ui_25_FriendListLabel_b.csb";
    static constexpr const char* INFO_TEXT = "menu/25_iroiro/ui_25_FriendText.csb";
    static constexpr const char* KEY_SEEN_FRIENDS = "friendListNewDrawnId";
    static constexpr const char* KEY_SEEN_REQUESTS = "friendComeRequestListNewDrawnId";
    static constexpr int32_t ROWS = 6;
    static constexpr float ROW_PITCH = 146;
    static constexpr float SCROLL_SLACK = 30;
    static constexpr int32_t MOST_BALLOON = 99;
    static constexpr int32_t RECYCLE_FROM = 7;
    static constexpr float DROP_BELOW_FINGER = 20;

    enum eFriendTabType : int32_t {
        TAB_FRIEND_LIST = 0,
        TAB_RECEIVED = 1,
        TAB_SENT = 2,
        TAB_SEARCH = 3,
        TAB_RENTAL = 4,
        TAB_NONE = 5,
    };

    /// One recycled row of a list.
    struct FriendListElement {
        engine::Node* root = nullptr;  // all in the scroll view
        CharaIconNode* icon = nullptr;
        engine::Text* name = nullptr;
        engine::Text* rank = nullptr;
        engine::Text* ageLabel = nullptr;
        engine::Text* ageNumber = nullptr;
        engine::Text* ageUnit = nullptr;
        engine::Text* title = nullptr;
        engine::Sprite* trophy = nullptr;
        FriendData data;

        engine::Node* loadCsbAndSetup(const std::string& file, bool withTitle);
        void setCharaIconTappedCallback(std::function<void()> tapped);
    };

    /// The dancer lent to others, large, with its values, skill and rarity.
    class RentalCharaParameterContainer {
    public:
        virtual ~RentalCharaParameterContainer() = default;
        void init(engine::Node* root);
        void setup(int32_t unitId);
        void update(float dt);

    private:
        void setupParameterNodes(const UnitData* unit, const UnitDataBase* base);
        void setupSkillNodes(const UnitData* unit, const UnitDataBase* base);
        void setupRarityNodes(const UnitData* unit, const UnitDataBase* base);
        void setupCharaSprite(const UnitData* unit, const UnitDataBase* base);
        void initCharaSprite(engine::Node* root);
        void initEffectiveIcon();

        CharaSprite* chara = nullptr;  // all in the scene graph
        engine::Sprite* attributeIcon = nullptr;
        engine::Text* power = nullptr;
        engine::Text* hp = nullptr;
        engine::Text* heal = nullptr;
        engine::Text* luck = nullptr;
        engine::Sprite* skillIcon = nullptr;
        engine::Text* skillText = nullptr;
        engine::Text* inspiration = nullptr;
        engine::Node* cost = nullptr;
        engine::Text* stars = nullptr;
        engine::Sprite* star = nullptr;
        engine::Text* level = nullptr;
        EffectiveIcon* effective = nullptr;
    };

    FriendLayer();
    ~FriendLayer() override;

    bool requestInitConnection(ServerAPICall* call, const engine::HttpClient::Completion& completion) override;
    std::vector<std::string> precreateCsbFilename() override { return {CSB_FILE_NAME}; }
    bool initWithIntent(const Intent* intent, engine::Object* setting) override;
    void update(float dt) override;
    bool onTouchBegan(const engine::Touch&) override { return true; }
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onTouchCancelled(const engine::Touch& touch) override { onTouchEnded(touch); }

    void setEnableTabButton(int32_t tab);
    void resetFriendList(int32_t tab);
    void sortedFriendData(int32_t tab);
    void updateFriendCurrentNum();
    void updateTabBalloon(int32_t tab);

    // The seen marks.
    void loadLocalSave();
    void saveLocalSave();
    static std::vector<int32_t> splitLocalSaveStringToIntVector(const std::string& text, char separator);
    void setAuidNewDisplayed(int32_t auid, int32_t tab);
    bool isAuidNewDisplayed(int32_t auid, int32_t tab) const;
    void setUnnecessaryAuidRemove(int32_t tab);
    void execFriendListAllNewMarkDisplayed();
    bool isFriendAuidFriendListExist(int32_t auid, int32_t tab) const;

    // The lists.
    void resetFriendScrollView(int32_t tab);
    void setupFriendListParameter(int32_t element, int32_t row, int32_t tab);
    void updateFriendListScrollLoadReduction();
    bool isFriendListScrolled() const { return _scrolled > SCROLL_SLACK; }
    /// What the sort kind orders a record by in a tab.
    static int64_t sortKey(const FriendData& data, int32_t kind, int32_t tab);

    // The commands.
    /// The lists that a change reads again: the requests received, those sent, and the friends.
    enum class List : int32_t { Received, Sent, Friends };
    /// Reads a list again and then runs `then`; a sent list that the answer does not hold runs nothing.
    void readList(List list, std::function<void()> then, int32_t slot);
    void callAPI_friendStaus(bool accept, const std::string& auid, const std::string& shard,
                             std::function<void()> then);
    void callAPI_friendCancel(const std::string& auid, const std::string& shard);
    void callAPI_cancelFriendRequest(const std::string& auid, const std::string& shard);
    void callAPI_friendRequest(const std::string& auid, const std::string& shard);
    void callAPI_friensSearch(const std::string& text);
    void searchFor(const std::string& typed);

    /// The records under "friend_data" of an answer that the scene reads itself; none when the body is no JSON or
    /// carries a flag or nothing in their place.
    static std::optional<std::vector<FriendData>> readFriendData(std::string_view body);

    // The dancer lent.
    void setupRentalCharaParameter(int32_t unitId);
    void callAPI_setRentalChara(int32_t unitId);

    int32_t getCurrentTab() const { return _tab; }
    int32_t getFriendLimit() const { return _friendLimit; }
    const std::array<FriendListElement, ROWS>& getElements() const { return _elements; }
    const std::vector<int32_t>& getSeen(int32_t tab) const
    {
        return tab == TAB_FRIEND_LIST ? _seenFriends : _seenRequests;
    }
    engine::ScrollView* getScrollView() const { return _scrollView; }
    DialogResult* getDialogResult() const { return _result; }

private:
    void initTabRootNode();
    void initButton();
    void initTabBalloon();
    void initFriendCountText();
    void initDialogSortFriend();
    void initFriendListScrollView();
    void initFriendSearchParts();
    void initRentalCharaSprite();
    void initRentalCharaList();
    void initRentalCharaParameter();
    void setupFriendInfoText(int32_t tab);
    void setupDialogResultIfNeeded();
    void setupDialogConfirmIfNeeded();
    void setupDialogCharaDetailIfNeeded();
    void showResult(int32_t firstMessage, std::function<void()> onOk = {});
    void ask(int32_t firstMessage, std::function<void()> onDecided);
    void onRowButton(int32_t row, int32_t button);
    void openLeaderDetail(int32_t element);
    /// The sent list from an answer; false when the answer holds none.
    bool readSentList(engine::HttpResponse* response);
    /// A command given up after its answers were lost may have been carried out: `read` fetches the lists that it
    /// changes, and the list on show is drawn again from them, without a notice.
    void rereadAfterLostAnswer(std::function<void(std::function<void()>)> read);
    /// Sends a change to one player's friendship: once it went through, the list that it changed is read again and
    /// `done` runs; when its answers were lost, that list is read again without a notice.
    template <class Request>
    void sendChange(const std::string& auid, const std::string& shard, List changed, std::function<void()> done);
    std::vector<FriendData>& sourceOf(int32_t tab);
    bool busy();
    void refreshRental();

    TouchManager _lock;
    ButtonGroup _buttons{&_lock};
    ButtonGroup _rowButtons{&_lock};
    ui::Chrome _chrome;
    ui::RequestChain _entry;
    engine::Node* _root = nullptr;
    engine::Node* _window = nullptr;
    engine::Node* _searchNode = nullptr;
    engine::Node* _rentalNode = nullptr;
    int32_t _tab = TAB_NONE;
    std::array<engine::Node*, TAB_NONE> _tabOn{};
    std::array<engine::Node*, TAB_NONE> _tabOff{};
    engine::ScrollView* _scrollView = nullptr;
    float _viewHeight = 0;
    std::array<FriendListElement, ROWS> _elements;
    bool _elementsBuilt = false;
    std::vector<FriendData>* _shown = nullptr;
    std::array<std::vector<FriendData>, 3> _sorted;
    std::vector<FriendData> _sent;
    float _lastInnerY = 0;
    float _scrolled = 0;
    int32_t _rows = 0;
    float _innerHeight = 0;
    float _pitch = ROW_PITCH;
    int32_t _firstRow = 0;
    engine::Node* _info = nullptr;
    std::array<engine::Text*, 2> _countTexts{};
    std::array<engine::Text*, 2> _limitTexts{};
    int32_t _friendLimit = 1;
    DialogResult* _result = nullptr;
    DialogConfirm* _confirm = nullptr;
    DialogSortFriend* _sortFriend = nullptr;
    DialogFriendSearchResult* _searchResult = nullptr;
    DialogSortCharacter* _sortCharacter = nullptr;
    DialogSwapChara* _swap = nullptr;
    DialogCharaDetail* _detail = nullptr;
    CharaSprite* _dragSprite = nullptr;
    engine::Ref<UnitIconHorizontalScrollParts> _strip;
    bool _dragging = false;
    int32_t _dragUnitId = -1;
    engine::Vec2 _lastTouch;
    RentalCharaParameterContainer _rental;
    engine::Ref<FriendSearchParts> _search;
    std::string _foundAuid;
    std::string _foundShard;
    std::vector<int32_t> _seenFriends;
    std::vector<int32_t> _seenRequests;
    std::array<engine::Node*, 2> _friendBalloons{};
    std::array<engine::Node*, 2> _requestBalloons{};
    bool _leaving = false;
};
