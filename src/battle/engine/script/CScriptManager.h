#pragma once

#include "battle/engine/script/CScriptUnit.h"
#include "battle/engine/script/ScriptRecords.h"
#include "engine/events/Listeners.h"

class StageController;
class TurnDataManager;

namespace engine {
class Sprite;
}

/// Runs the scripts that the battle's events trigger; in practice, the opening tutorial. It draws nothing itself:
/// its overlays and whatever else needs the screen go out as the events of ScriptEvent.
class CScriptManager {
public:
    enum class eGameInputFilter : int32_t { WhileScriptRuns, AlwaysBlock, NeverBlock };

    // Events

    static void sendScriptTrigger(eScriptTriggerType type, int32_t value = 0, void* data = nullptr);
    static void sendScriptTrigger(eScriptTriggerType type, const std::vector<int32_t>& values, void* data = nullptr);
    static void sendScriptTrigger(const ScriptTriggerData* trigger);
    static bool sendScriptCommand(const ScriptCommandData* command);
    static bool sendScriptCommand(eScriptCommandType type, int32_t sender = 0, int32_t value = 0,
                                  const std::string& text = {}, engine::Node* node = nullptr);
    static bool sendScriptCommand(eScriptCommandType type, int32_t sender, const std::vector<int32_t>& values,
                                  const std::string& text = {}, engine::Node* node = nullptr);

    /// Builds a layout with its timeline, or answers null for one that is missing. The application gives it, from the
    /// kit's layouts; without one, a script's effects show nothing.
    using LayoutBuilder = engine::Node* (*)(const std::string& file);
    static void setLayoutBuilder(LayoutBuilder builder);

    // Life cycle

    CScriptManager() = default;
    CScriptManager(const CScriptManager&) = delete;
    CScriptManager& operator=(const CScriptManager&) = delete;

    bool init();
    bool load();
    void term();
    void setTurnDataManager(TurnDataManager* chart) { _chart = chart; }
    void setStageController(StageController* controller) { _controller = controller; }
    /// False when no time has passed.
    bool update(float dt);

    // Scripts

    /// True when it started a script.
    bool onTrigger(eScriptTriggerType type, const std::vector<int32_t>& values, void* data = nullptr);
    bool onTrigger(eScriptTriggerType type, int32_t value = 0, void* data = nullptr);
    void onTriggerEvent(engine::CustomEvent& event);
    bool entryScript(int32_t scriptId, bool parallel);
    bool isScriptActive() const { return !_scripts.empty(); }
    bool isPauseInspirationOn() const { return isScriptActive(); }
    /// Whether a script has ended the battle.
    bool isScriptEnd() const { return _hasEnded; }
    void setScriptEnd() { _hasEnded = true; }

    bool isFeverLock() const { return _isFeverLocked; }
    void setFeverLock(bool locked) { _isFeverLocked = locked; }
    /// The scene clears it once it has shown the turn's start.
    bool isTurnStartDirectionRequest() const { return _wantsTurnStartDirection; }
    void setTurnStartDirectionRequest(bool requested) { _wantsTurnStartDirection = requested; }
    void setGameInputFilter(eGameInputFilter filter);

    /// Appends the lines of a message; false when the list is still empty.
    bool getMatchMessage(int32_t messageId, std::vector<const CScriptMessage*>& lines) const;
    bool changeBossMessage(int32_t id);
    int32_t getCurrentBossMessageId() const;

    /// Asks the scene to report the step to the server; it answers with the trigger `SCRIPT_TRIGGER_TUTORIAL_STEP`.
    bool setTutorialStep(const CCommandUnit* unit);

    // Overlays (CScriptManager_Overlays.cpp)

    bool hideGame(bool covers, int32_t white);
    /// False when there is nothing to wait for.
    bool startFade(eScriptFadeType type, int32_t sender, eScriptFadeColor color, eScriptDrawLayer layer,
                   int32_t milliseconds);
    void endFade();
    /// Dims all of the screen but the window of that number.
    void setFilterDisplayType(int32_t type);
    bool displaySprite(const std::string& file, eScriptDrawLayer layer);
    /// Goes by the file's base name, but wants it with a folder.
    bool hideSprite(const std::string& file);
    bool displayMessageSprite(const std::string& file);
    bool hideMessageSprite();
    bool startEffect(CCommandUnit* unit);
    bool endEffect(const std::string& name);
    bool changeEffectTextMessage(const std::string& name, int32_t messageId, int32_t subId);

    // The battle's values (CScriptManager_Params.cpp)

    int32_t getCurrentSkillGaugePercent(int32_t unitIndex) const;
    bool setCurrentSkillGaugePercent(int32_t unitIndex, int32_t percent);
    void setEnemyParam(eScriptSetParamId id, int32_t value);
    void setPlayerParam(int32_t unitIndex, eScriptSetParamId id, int32_t value);
    /// A turn that is played again rebuilds the teams; these carry the script's changes across.
    void backupPlayerParamForTurnLoop();
    void restorePlayerParamForTurnLoop();
    void backupEnemyParamForTurnLoop();
    void restoreEnemyParamForTurnLoop();

private:
    struct EffectInfo {
        std::string name;
        engine::Ref<engine::Node> node;
    };

    struct Overlays {
        engine::Ref<engine::Sprite> inputGuard, cover, fade, messagePicture;
        std::array<engine::Ref<engine::Sprite>, 4> filters;
        std::vector<engine::Ref<engine::Sprite>> pictures;
        std::vector<EffectInfo> effects;
        engine::Ref<engine::TouchListener> touchListener;
        engine::Subscription connection;  // of that listener, once the guard is on the screen
        bool wantsConnection = false;
    };

    struct Fade {
        eScriptFadeType type = eScriptFadeType::None;
        int32_t duration = 0;  // milliseconds
        int32_t elapsed = 0;
        int32_t sender = 0;
    };

    struct Params {
        int32_t hp = 0, attack = 0, defence = 0, heal = 0;
    };

    /// Answers the value that rows are compared with.
    int32_t _updateContext(eScriptTriggerType type, int32_t value);
    bool _matches(const CScriptTrigger& row, eScriptTriggerType type, int32_t value) const;
    void _stepScripts(int32_t milliseconds);

    void _createOverlays();
    void _updateInputGuard();
    void _connectInputGuard();
    void _onGuardTouchEnded(const engine::Touch& touch);
    void _updateFade(int32_t milliseconds);
    engine::Node* _searchEffect(const std::string& name) const;
    engine::Node* _searchOrCreateEffect(const std::string& name);

    std::vector<CScriptTrigger> _triggerTable;
    std::vector<CScriptCommand> _commandTable;
    std::vector<CScriptMessage> _messageTable;
    std::vector<std::unique_ptr<CScriptUnit>> _scripts;  // in the order of their start

    int32_t _stageId = 0;
    int32_t _bossNo = 0;
    int32_t _feverCount = 0;
    bool _hasEnded = false;
    bool _isFeverLocked = false;
    bool _wantsTurnStartDirection = false;
    eGameInputFilter _inputFilter = eGameInputFilter::WhileScriptRuns;

    TurnDataManager* _chart = nullptr;
    StageController* _controller = nullptr;
    engine::Subscription _triggerListener;

    Overlays _overlays;
    Fade _fade;
    int32_t _filterType = 0;
    std::array<Params, 4> _playerBackup;
    Params _enemyBackup;
};
