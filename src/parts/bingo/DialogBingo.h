#pragma once

#include "shell/scene/eSceneID.h"
#include "ui/dialogs/DialogBase.h"
#include "ui/nodes/TNodeObject.h"
#include "ui/pemo/beat/Beat.h"

#include <functional>
#include <map>

struct ResponseBingo;
struct ResponseBingoSheet;
struct MissionRewardData;
class DialogBingoReward;
class DialogEventBingoNot;
class DialogReceiveRewards;

/// One bingo sheet of missions: a 5 by 5 grid whose lines pay rewards, and whose full house opens the next sheet. It
/// shows the normal bingo or one of the event bingos, switches between them and steps through the event bingos, and
/// plays what the player has not seen yet of the sheet on show as a queue of effects. It reads only the account's bingo
/// data and the master tables.
class DialogBingo : public TNodeObject<DialogBingo, DialogBase> {
public:
    DialogBingo() : TNodeObject({.opening = DialogOpening::Scrolled, .buttonsJoinLock = false, .dropsLockOnExit = true})
    {}
    static constexpr const char* CSB_ROOT = "menu/03_home/ui_03_DialogBingo.csb";
    static constexpr const char* CSB_SHEET = "menu/03_home/ui_03_BingoMssionSheet_0.csb";
    static constexpr const char* CSB_DETAIL = "menu/03_home/ui_03_BingoMssionDetail.csb";
    static constexpr const char* KEY_CHALLENGE_EVENT = "challenge_bingo_mission_event_id";
    static constexpr const char* KEY_CHALLENGE_SHEET = "challenge_bingo_mission_sheet_id";
    static constexpr int32_t CELLS = 25;
    static constexpr int32_t PATTERNS = 12;
    static constexpr int32_t CENTRE = 12;

    /// What one dialog hands to the one that replaces it.
    struct BingoDialogData {
        bool isNormalEffectPlayed = false;
        std::vector<int32_t> playedEventIndices;
        int32_t normalSheetIndex = 0;
        std::map<int32_t, int32_t> eventSheetIndices;
    };

    struct st_cell_info {
        int32_t cellIndex = 0;
        int32_t displayNumber = 0;
        bool isAchieved = false;
        bool hasEffect = false;
        engine::Node* node = nullptr;
        std::string nodeName;
        int32_t x = 0;
        int32_t y = 0;
    };

    struct st_pattern_info {
        int32_t patternId = 0;
        bool isAchieved = false;
        bool hasEffect = false;
    };

    enum Kind : int32_t { KIND_NONE, KIND_CELL_CLEAR, KIND_MISSION_DETAIL, KIND_LINE, KIND_FULLHOUSE, KIND_RELEASE };

    /// One step of the effect queue.
    struct st_animation_info {
        engine::Node* node = nullptr;
        std::string animationName;
        int32_t missionNumber = -1;
        int32_t kind = KIND_NONE;
        std::vector<int32_t> cellIds;
        int32_t patternId = 0;
    };

    void setup(bool isEvent, int32_t eventIndex, int32_t sheetIndex, const BingoDialogData& data);
    void setSceneSwitchCallback(std::function<void(eSceneID)> callback) { _sceneSwitch = std::move(callback); }
    void setTouchManager(TouchManager* lock) override;
    void openDialog() override;
    void closeDialog(bool force = false) override;
    void update(float dt) override;

    /// The position of the event bingo of that event in the account's list, or -1.
    static int32_t getEventBingoIndex(int32_t eventId);
    static bool existsNormalBingoAnimation();
    static bool existsEventBingoAnimation();
    static bool existsBingoAnimation() { return existsNormalBingoAnimation() || existsEventBingoAnimation(); }

    /// Sheet index 0 is the bingo's current sheet; any other builds the next one from the master tables.
    static bool getBingoData(bool isEvent, int32_t eventIndex, int32_t sheetIndex, ResponseBingoSheet& sheet,
                             ResponseBingo& bingo);
    /// Empty when the sheet has none of its own.
    /// On the worker that gets a screen ready: reads the layouts of the sheets that the dialog may open with, the
    /// normal bingo's and each event bingo's current sheet, so that building the dialog only builds.
    static void preloadFile();
    static std::string getSheetCsbFileName(int32_t eventId, int32_t sheetId);
    static std::string getDetailCsblFileName(int32_t eventId, int32_t sheetId);
    /// Cell indices of a line: its cells 1, 2, 4 and 5, then 3 (the centre when it has none).
    static void getCellIdListFromPatternId(int32_t patternId, std::vector<int32_t>* cells);

    bool isAchive(int32_t number, int32_t sheetIndex) const;
    bool isComplete() const;
    bool canPlayBingoSheetEffect() const;
    bool isVisibleShiftButton(bool next) const;
    int32_t getChallengeDestId(int32_t number) const;
    std::string getFullhouseRewardText(bool isEvent, int32_t eventIndex, int32_t sheetIndex) const;

    bool isEvent() const { return _isEvent; }
    const std::vector<st_cell_info>& getCellInfos() const { return _cellInfos; }
    const std::vector<st_animation_info>& getAnimationInfos() const { return _animationInfos; }

    // The effect queue
    void startBingoSheetEffect();
    void playEffect(int32_t index);
    void searchNewBingoPatterns(std::vector<int32_t>& found);

private:
    bool _read(ResponseBingoSheet& sheet, ResponseBingo& bingo) const;
    void setupScrollFrame();
    void setupTopFrame(ui::Element node, int32_t sheetIndex);
    void setupBingoSheet(ui::Element blocks, ui::Element sheetNode, int32_t sheetIndex);
    void setupBingoMissionDetail(ui::Element animationNode, int32_t sheetIndex);
    void updateMissionDetail(int32_t number);
    void initTouchEventListener();
    void setEnableTransButtons() { _setTransButtons(true); }
    void setDisableTransButtons() { _setTransButtons(false); }
    void _setTransButtons(bool enabled);
    void _onCell(int32_t number, int32_t sheetIndex);
    void _onChallenge();
    void _onList();
    void _onKey();
    void replaceToChallengeScene();
    void switchBingoType();
    void switchEvent(bool next);
    void _refreshShiftButtons();
    ui::Element _loadSheet(const ResponseBingo& bingo, const ResponseBingoSheet& sheet, int32_t sheetIndex);
    DialogBingoReward* _makeRewardDialog(int32_t eventId, int32_t sheetId, std::function<void()> onClosed);

    void _stepFinished(int32_t index);
    void playCellClearEffect(int32_t index);
    void playCellDetailEffect(int32_t index);
    void playBingoEffect(int32_t index);
    void playFullhouseEffect(int32_t index);
    void playReleaseSheetEffect(int32_t index);
    void openBingoRewardDialog(int32_t patternId, std::function<void()> next);
    void openFullhouseRewardDialog(std::function<void()> next);
    void createAndOpenReceiveRewardDialog(const std::vector<MissionRewardData>& rewards, std::function<void()> next);

    BingoDialogData _data;
    bool _isEvent = false;
    int32_t _eventIndex = 0;
    int32_t _sheetIndex = 0;
    bool _isBuilt = false;

    ui::Element _sheet;   ///< the sheet's layout
    ui::Element _detail;  ///< the mission detail's layout
    ui::Element _detailAnimation;
    int32_t _shownMissionNumber = 0;
    std::vector<st_cell_info> _cellInfos = std::vector<st_cell_info>(CELLS);
    std::vector<st_pattern_info> _patternInfos = std::vector<st_pattern_info>(PATTERNS);
    std::vector<st_animation_info> _animationInfos;
    std::vector<int32_t> _reportedPatternIds;
    std::string _nextDetailFile;
    ButtonGroup _cellButtons;    ///< of the sheet on show
    ButtonGroup _detailButtons;  ///< of the mission detail on show

    engine::Ref<DialogReceiveRewards> _receiveRewardsDialog;
    engine::Ref<DialogBingo> _nextDialog;
    engine::Ref<DialogBingoReward> _rewardDialog;
    std::pair<int32_t, int32_t> _rewardListed;  ///< the event and sheet that it lists
    engine::Ref<DialogEventBingoNot> _eventBingoNotDialog;
    std::function<void(eSceneID)> _sceneSwitch;
    ui::Element _touchBlockLayout;
    Pemo::AnimationIntoBeat _beatAnimation;
};
