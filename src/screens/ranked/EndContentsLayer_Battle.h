#pragma once

#include "chrome/ScreenChrome.h"
#include "data/events/EndContentsRecords.h"
#include "shell/scene/SceneBaseLayer.h"
#include "ui/nodes/Element.h"
#include "ui/steps/RequestChain.h"
#include "ui/touch/ButtonGroup.h"

#include <array>
#include <memory>
#include <vector>

class BattleRankIconNode;
class CharaIconNode;
class DialogEndContentsBattleRanking;
class DialogEndContentsBattleResult;
class DialogEndContentsBattleReward;
class DialogEndContentsBattleSetup;
class DialogWebView;
class EndContentsData;
struct EndContentsScheduleData;

/// The home of the ranked battle: the season on show with its dates, the player's class, fans, ranking and win
/// streak, what the next class needs, the battle points with the time until they are full, and three opponents,
/// most fans first. An opponent opens the set-up; the buttons open the ranking, the rewards, the history and the
/// rules. Once a season the last season's result and the new season's start window appear.
class EndContentsLayer_Battle : public SceneBaseLayer {
public:
    static constexpr const char* CSB_FILE = "menu/33_battle/ui_33_home.csb";

    enum eMode : int32_t { MODE_RUNNING = 1, MODE_BETWEEN = 2 };

    /// The best record as this device keeps it, for the time between seasons when the server tells only the last one.
    struct PlayerBestRecordSaveData {
        static constexpr const char* KEY_VERSION = "BestRecordKeyVersion";
        static constexpr const char* KEY_DATA = "BestRecordData";
        static constexpr int32_t VERSION = 1;

        int32_t playCount = 0;
        int32_t winCount = 0;
        int32_t winRate = 0;
        int32_t winStreak = 0;
        int32_t ranking = 0;
        int32_t classId = 0;
        int32_t fun = 0;

        bool save() const;
        /// False, keeping what was read, when nothing readable is saved.
        bool load();
        static PlayerBestRecordSaveData of(const ResponseEndContentsRecord& record);
        ResponseEndContentsRecord toRecord() const;
    };

    static constexpr const char* KEY_SEASON_VERSION = "SeasonJoinKeyVersion";
    static constexpr const char* KEY_SEASON_ID = "SeasonJoinLastSeasonId";

    /// One opponent's panel: the class, fans, name, whether the class is above or below the player's, and the team.
    struct OpponentMenu {
        void initialize(engine::Node* node);
        void update(const ResponseEndContentsUserData* opponent, bool show);

        ui::Element node;
        BattleRankIconNode* rank = nullptr;  // children of the panel
        ui::Element fan;
        ui::Element name;
        ui::Element pop;
        ui::Element popText;
        std::vector<ui::Element> icons;
    };

    EndContentsLayer_Battle();
    ~EndContentsLayer_Battle() override;

    std::vector<std::string> precreateCsbFilename() override { return {CSB_FILE}; }
    void preloadFile() override;
    bool requestInitConnection(ServerAPICall* call, const engine::HttpClient::Completion& completion) override;
    bool initWithIntent(const Intent* intent, engine::Object* setting) override;
    void update(float dt) override;

    void openBattleSetup(int32_t index);
    void setMode(int32_t mode, const EndContentsScheduleData* shown, const EndContentsScheduleData* next);
    void setNowInfo(const EndContentsScheduleData* shown);
    void renew();

    int32_t getMode() const { return _mode; }
    int32_t getLastJoinedSeasonId() const { return _lastJoinedSeasonId; }

    /// The indices of the first three opponents, most fans first, equal fans in the list's order.
    static std::array<int32_t, 3> orderByFans(const std::vector<ResponseEndContentsUserData>& opponents);

    bool _savePlayerSeasonSaveData() const;
    bool _loadPlayerSeasonSaveData();

private:
    void _placeChrome();
    void _followBattlePoints();
    void _showSeason();
    void _buildOpponentMenus();
    void _addSetup(const Intent* intent);
    void _addResultDialogs();
    void initButtons();
    void _updateOpponentOrder();
    void _beginUpdateOpponent();
    void _updateBattlePointMenu();
    void _openSeasonResultWindow(int32_t seasonId);
    void _openSeasonStartWindow(int32_t seasonId);
    void _onSetupClose();
    void _openRanking();
    void _openRewards();
    void _openHistory();
    void _openHelp();
    void _onEntered();

    TouchManager _lock;
    ButtonGroup _buttons{&_lock};
    ui::Element _layout;
    ui::Chrome _chrome;
    ui::RequestChain _entry;
    DialogEndContentsBattleSetup* _setup = nullptr;  // children of the layout
    DialogWebView* _help = nullptr;
    DialogEndContentsBattleRanking* _ranking = nullptr;
    DialogEndContentsBattleReward* _reward = nullptr;
    /// It removes itself once closed.
    engine::Weak<DialogEndContentsBattleResult> _seasonResult;
    int32_t _mode = MODE_RUNNING;
    EndContentsData* _ranked = nullptr;
    std::vector<ResponseEndContentsUserData> _opponents;
    std::array<int32_t, 3> _order{0, 1, 2};
    int32_t _lastJoinedSeasonId = 0;
    PlayerBestRecordSaveData _bestRecord;
    std::vector<std::unique_ptr<OpponentMenu>> _menus;
    ui::Element _pointText;
    ui::Element _recoverText;
    int32_t _opponentRequest = 0;  ///< 0 idle, 1 sent, 2 answered
    int32_t _opponentStageId = 0;
    int32_t _seasonId = 0;
    int32_t _pointLimit = 0;
    std::vector<engine::Node*> _hiddenWhileSetup;
    ui::Element _entranceCover;
    bool _isUpdating = true;
};
