#pragma once

#include "screens/result/ResultSettingJson.h"
#include "shell/scene/SceneBaseLayer.h"
#include "ui/steps/RequestChain.h"
#include "ui/touch/TouchManager.h"

#include <deque>
#include <functional>

class ResultLayer_Base;
namespace ui {
struct DialogPlace;
}
namespace Pemo {
class RewardKnowledge;
}
class ResultPagePreData;
struct StageInfo;
class StatusBarNode;
class UIResultBottomSet;
struct ResultSettingData;
struct ResultItemData;

/// The scene after every stage: a queue of result pages over the stage's doors, with the status bar and the OK and
/// skip controls in front. When the last page has ended it refreshes the account and goes back where the stage was
/// started from.
class ResultLayer : public SceneBaseLayer {
public:
    enum class eResultPage : int32_t {
        None = 0,
        StageMission = 1,
        Experience = 2,
        TreasureLuck = 3,
        Treasure = 4,
        TreasureGet = 5,
        Contribution = 6,
        Battle = 7,
        Advent = 8,
        Tower = 9,
        Live = 10,
        LiveHighScore = 11,
        FriendInvite = 13,
        FirstMeeting = 15,
        CheckRensen = 16,
    };

    /// The kinds of the custom event EVENT_RESULT_SCENE; its payload is a std::vector<int32_t>, the kind first.
    enum eResultSceneEvent : int32_t {
        RESULT_EVENT_SKIP_MODE = 0,
        RESULT_EVENT_DISCONNECT = 1,
        RESULT_EVENT_NEXT_SCENE = 2,
        RESULT_EVENT_DISCONNECT_ON_EXIT = 3,
    };
    static constexpr const char* EVENT_RESULT_SCENE = "EVENT_RESULT_SCENE";

    struct PageWork : engine::Object {
        eResultPage page = eResultPage::None;
        engine::Ref<ResultPagePreData> preData;
    };

    static constexpr int32_t Z_PAGE = 1000;
    static constexpr int32_t Z_PAGE_OVER = 5000;

    ResultLayer();
    ~ResultLayer() override;

    bool requestInitConnection(ServerAPICall* call, const engine::HttpClient::Completion& completion) override;
    bool initWithIntent(const Intent* intent, engine::Object* setting) override;
    void onEnterTransitionFinished() override;
    void onExitTransitionStarted() override;
    void update(float dt) override;

    PageWork* makePageWork(eResultPage kind);
    /// False when skip mode dropped the page unseen.
    bool setPage(eResultPage kind, ResultPagePreData* preData);
    void stepNextPage();
    void onExitPage(eResultPage kind);
    void createRewardTable();
    /// A character that this result gives more than once counts as a character only in its smallest entry, and not
    /// at all when it was known before; an entry is new when the knowledge had not seen it.
    static void markRewards(const std::vector<ResultItemData*>& entries, Pemo::RewardKnowledge& knowledge);

    static void setResultEvent(const std::vector<int32_t>& list);
    static void setResultEvent(eResultSceneEvent kind) { setResultEvent(std::vector<int32_t>{kind}); }
    static void setResultEvent(eResultSceneEvent kind, int32_t value) { setResultEvent({kind, value}); }
    static void setResultEvent(eResultSceneEvent kind, eSceneID scene)
    {
        setResultEvent({kind, static_cast<int32_t>(scene)});
    }
    static void setSkipMode() { setResultEvent(RESULT_EVENT_SKIP_MODE); }

    // For the pages
    void setEnabledSkipLayout(bool enabled);
    void setEnabledButtonOK(bool enabled);
    void setEnabledButtonStamp(bool enabled);
    void setCallbackButtonOK(std::function<bool()> function);
    void setCallbackButtonStamp(std::function<bool()> function);
    void setCallbackDirectionSkip(std::function<bool()> function);
    void addChildPopupNode(engine::Node* node, int32_t zOrder);
    /// The pop-up node, where the pages' dialogs go; nowhere before the scene has built it.
    ui::DialogPlace popupPlace(int32_t zOrder);
    static int32_t getDrawPrioBase() { return 0; }
    static int32_t getDrawPrioButton() { return 2000; }
    static int32_t getDrawPrioDialog() { return 5000; }

    void sendAchievement();

    // What the scene shows, for those who look on
    eResultPage getCurrentPage() const { return _currentPage; }
    ResultLayer_Base* getTopPage() const;
    const std::vector<engine::Ref<ResultLayer_Base>>& getPageStack() const { return _pageStack; }
    std::vector<eResultPage> getQueuedPages() const;
    bool isSkipMode() const { return _skipMode; }
    eSceneID getNextSceneId() const { return static_cast<eSceneID>(_nextSceneId); }
    bool isDisconnectOnExit() const { return _disconnectOnExit; }
    UIResultBottomSet* getBottomSet() const { return _bottomSet; }

private:
    void _choosePages(const StageInfo* stage);
    bool _checkShowStageMissionPage(const StageInfo* stage) const;
    ResultLayer_Base* _createPage(eResultPage kind);
    void _setCurrentPage(ResultLayer_Base* page);
    void _pushCurrentPage(ResultLayer_Base* page);
    void _onResultEvent(engine::CustomEvent& event);
    void _startEndChain();

    TouchManager _touchManager;
    engine::Rect _designRect;
    eResultPage _currentPage = eResultPage::None;
    bool _pageEndRequested = false;
    bool _skipMode = false;
    engine::Ref<ResultSettingData> _settingData;
    int32_t _nextSceneId = SCENE_HOME;
    bool _disconnectOnExit = true;
    bool _isEnding = false;
    StatusBarNode* _statusBar = nullptr;  // these belong to the scene graph
    UIResultBottomSet* _bottomSet = nullptr;
    engine::Node* _fadeLayout = nullptr;
    engine::Node* _popupNode = nullptr;
    std::deque<engine::Ref<PageWork>> _pageQueue;
    std::vector<engine::Ref<ResultLayer_Base>> _pageStack;
    int32_t _requestCount = 0;
    ResultSettingJson _settingJson;
    Intent _intent;
    std::string _freqUsedUserDataBody;
    ui::RequestChain _entry;
};
