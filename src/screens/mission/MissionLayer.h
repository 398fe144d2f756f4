#pragma once

#include "data/account/records/MissionData.h"
#include "shell/scene/SceneBaseLayer.h"
#include "ui/pemo/nodes/ConnectingLayoutControl.h"
#include "ui/pemo/nodes/NodeLookup.h"
#include "ui/pemo/nodes/ScreenHelpers.h"
#include "ui/pemo/touch/Touchpad.h"
#include "ui/steps/RequestChain.h"
#include "ui/steps/RequestStep.h"
#include "ui/steps/StepMachine.h"
#include "ui/touch/ButtonGroup.h"

#include <array>
#include <map>

class DialogLargeReceiveRewards;
class DialogReceiveRewards;
class DialogResult;
class MenuNode;
class PostDataKVS_Interface;
class UtilDialogManager;

namespace engine {
class ScrollView;
}  // namespace engine

/// Where a mission can be worked on; 0 for none. Destinations whose content is locked, or whose screen the game
/// does not have, lead nowhere.
eSceneID getMissionChallengeScene(int32_t destination);

/// Looks a mission up in the master tables of its kind: its name and the id of its group or series. Outputs that
/// find no record keep what they held.
void getMissionInfoFromDailyMissionInfo(int32_t missionId, std::string& name, int32_t& seriesId);
void getMissionInfoFromMasterMissionInfo(int32_t missionId, std::string& name, int32_t& seriesId);
void getMissionInfoFromEventDailyMissionInfo(int32_t missionId, std::string& name, int32_t& seriesId);
void getMissionInfoFromEventMasterMissionInfo(int32_t missionId, std::string& name, int32_t& seriesId);

/// The player's daily, master and event missions in three tabs, with the rewards that wait in each. A reward is
/// received one mission at a time or for the whole tab, and a challenge button leads to where the mission is played.
/// One step machine in `update` does the work; buttons only ask for steps.
class MissionLayer : public SceneBaseLayer {
public:
    static constexpr const char* CSB_MISSION = "menu/13_mission/ui_13_Mission.csb";
    static constexpr const char* CSB_LABEL = "menu/13_mission/ui_13_Mission_Label.csb";
    static constexpr const char* STAMP_ACHIEVED = "menu/13_mission/ui_13_mission/13_TasseiStamp_Red.png";
    static constexpr const char* STAMP_NOT_ACHIEVED = "menu/13_mission/ui_13_mission/13_TasseiStamp_White.png";
    static constexpr float ROW_HEIGHT = 156;
    static constexpr float ROW_MARGIN = 10;

    enum Tab : int32_t { TAB_NONE = 0, TAB_DAILY = 1, TAB_MASTER = 2, TAB_EVENT = 3 };
    enum Kind : int32_t { KIND_DAILY = 1, KIND_MASTER = 2, KIND_EVENT_DAILY = 3, KIND_EVENT_MASTER = 4 };
    enum Leave : int32_t { LEAVE_BACK = 1, LEAVE_CHALLENGE = 2 };

    /// The rows of the three tabs, built from the account's four lists without the missions already received.
    class MissionDataSources {
    public:
        struct MissionDataSource {
            int32_t missionId = 0;
            std::string name;
            int32_t seriesId = 0;  ///< what a receive names the mission by
            int32_t part = 0;
            int32_t whole = 0;
            int32_t kind = 0;
            int32_t index = 0;  ///< in the account's list of its kind

            /// The account's record, read afresh each time; null for a kind or index that is gone.
            MissionData* getMissionData() const;
            bool isReceivable() const;
        };
        using List = std::vector<MissionDataSource>;

        /// Receivable missions first, then by display order; equals may come in either order.
        void prepareToAccessToMissionData();
        static int32_t getReceivableCount(const List& list);
        /// The rewards of every receivable mission of the list, equal ones stacked, in the order of their weights.
        static std::vector<MissionRewardData> gatherRewards(const List& list);

        List daily;
        List master;
        List event;
    };

    /// Row nodes that have scrolled away, to be used again.
    class PooledItems {
    public:
        void push(engine::Node* node);
        engine::Node* pop();
        /// A new node counts as in use.
        void add(engine::Node* node);

    private:
        std::vector<engine::Node*> _seen;
        std::vector<int32_t> _free;
    };

    /// The screen's steps. Idle takes what a button asked for; each request has a step that sends it and one that
    /// waits for its answer.
    enum class Step : int32_t {
        Idle,
        ReceiveOne,
        AwaitReceiveOne,
        ShowOne,
        AwaitShowOne,
        MarkOne,
        // Every reward of the tab shown: the daily or master missions, or the event's daily ones and then its master
        // ones.
        ReceiveAll,
        ReceiveDaily,
        ReceiveMaster,
        ReceiveEventDaily,
        AwaitEventDaily,
        ReceiveEventMaster,
        AwaitReceiveAll,
        ShowAll,
        AwaitShowAll,
        MarkAll,
        Failed,
        // Bringing the account's counts up to date once the server has granted a reward, so that the strip above
        // shows the new disks and chips while the reward dialog is open.
        GrantedRefresh,
        AwaitGrantedRefresh,
        // Leaving, with a refresh of the counts first when something was received.
        Leave,
        AwaitRefresh,
        RefreshFailed,
        Switch,
        Gone,
    };

    std::vector<std::string> precreateCsbFilename() override;
    void preloadFile() override;
    bool requestInitConnection(ServerAPICall* call, const engine::HttpClient::Completion& completion) override;
    bool initWithIntent(const Intent* intent, engine::Object* setting) override;
    void update(float dt) override;

    Step getStep() const { return _steps.state(); }

private:
    void _wireTabs();
    void _setupList();
    void _placeChrome();
    /// Runs one step of the machine.
    void _runStep(Step step);
    void _stepIdle();
    void _stepReceiveOne();
    void _stepReceiveEventMaster();
    /// Goes on once the request's answer has come, to `onSuccess` or to the failure's step.
    void _afterAnswer(Step onSuccess);
    void _stepShowOne();
    void _stepMarkOne();
    void _stepShowAll();
    void _stepMarkAll();
    void _stepLeave();
    /// Refreshes the account's counts after a grant, then goes on to the given step whatever the outcome.
    void _refreshAfterGrant(Step next);
    void _stepSwitch();
    /// Sends a receive of the whole kind when the shown list holds a receivable mission of it.
    bool _sendReceiveAll(int32_t kind);
    void _send(PostDataKVS_Interface&& record);
    void _switchTab();
    void _rebuildList();
    void _showVisibleRows();
    void _updateBadges();
    void _setupRow(engine::Node* row, int32_t index);
    void _setupReceiveAllButton();
    MissionDataSources::List* _listOf(int32_t tab);
    const MissionDataSources::MissionDataSource* _selected() const;
    engine::Node* _node(const std::string& name);

    std::vector<engine::Ref<engine::Node>> _rowNodes;
    TouchManager _touchManager;
    TouchManager* _lock = &_touchManager;
    engine::Node* _root = nullptr;
    Pemo::NodeMap _nodes;
    UtilDialogManager* _dialogs = nullptr;
    MenuNode* _menu = nullptr;
    DialogReceiveRewards* _rewardDialog = nullptr;
    bool _rewardDialogOpen = false;
    DialogLargeReceiveRewards* _largeRewardDialog = nullptr;
    bool _largeRewardDialogOpen = false;
    MissionDataSources _sources;
    MissionDataSources::List* _shownList = nullptr;
    PooledItems _pool;
    bool _receivedThisVisit = false;
    Step _afterGrantRefresh = Step::Idle;
    bool _eventDailyGranted = false;
    int32_t _lastSelectedValue = -1;
    bool _listChanged = false;
    bool _rebuildRows = false;
    std::map<int32_t, engine::Node*> _activeRows;
    /// The buttons only ask for ReceiveOne, ReceiveAll and Leave; the idle step takes one request at a time.
    ui::StepMachine<Step> _steps{Step::Idle};
    ui::RequestStep _request;  // one at a time: a receive, or a refresh of the counts
    int32_t _selectedRow = 0;
    int32_t _leaveReason = LEAVE_BACK;
    std::array<int32_t, 3> _savedScroll{};
    int32_t _requestedTab = TAB_NONE;
    int32_t _shownTab = TAB_NONE;
    int32_t _previousTab = TAB_NONE;
    bool _badgesChanged = false;
    engine::ScrollView* _list = nullptr;
    Pemo::Touchpad _touchpad;
    Pemo::OpeningManager _opening;
    DialogResult* _messageDialog = nullptr;
    Pemo::ConnectingLayoutControl _connecting;
    bool _touchpadWasAtRest = true;
    ButtonGroup _buttons{_lock};
    ui::RequestChain _entry;
};
