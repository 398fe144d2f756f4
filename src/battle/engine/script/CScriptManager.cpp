/*
 * Starts scripts when battle events match a table and moves them on frame by frame. A trigger sent
 * with the static functions goes out through the event dispatcher and comes back to the listener
 * made in init; onTrigger then updates the stage, boss and fever counters, starts scripts for
 * matching rows and tells the running scripts. update runs the fade and steps the scripts. What a
 * script wants from the screen leaves as a command event. The command and message tables must stay
 * sorted, since they are looked up by binary search.
 */
#include "battle/engine/script/CScriptManager.h"

#include "battle/engine/chart/TurnDataManager.h"
#include "data/master/JsonSerializeRoot.h"
#include "engine/events/EventDispatcher.h"

#include <algorithm>

namespace {

constexpr int32_t OPENING_STEP_COUNT = 8;

// Types outside these two ranges match a row whatever value they carry. The test leans on the
// order of the enum, so a type inserted between the bounds is compared as well.
bool comparesValue(eScriptTriggerType type)
{
    return (type >= SCRIPT_TRIGGER_TURN_START && type <= SCRIPT_TRIGGER_ENEMY_START) ||
           (type >= SCRIPT_TRIGGER_BEFORE_TURN && type <= SCRIPT_TRIGGER_BEFORE_TURN_END);
}

bool isForLayer(eScriptCommandType type)
{
    return type == SCRIPT_CMD_MOVE_HOME || type == SCRIPT_CMD_PLAYER_EXIT || type == SCRIPT_CMD_REMOVE_INSPIRATION ||
           type == SCRIPT_CMD_TUTORIAL_STEP;
}

}  // namespace

void CScriptManager::sendScriptTrigger(eScriptTriggerType type, int32_t value, void* data)
{
    sendScriptTrigger(type, std::vector{value}, data);
}

void CScriptManager::sendScriptTrigger(eScriptTriggerType type, const std::vector<int32_t>& values, void* data)
{
    // The event carries a pointer to this local, so a listener that wants the data after the
    // dispatch must copy it.
    const ScriptTriggerData trigger{type, values, {}, data};
    sendScriptTrigger(&trigger);
}

void CScriptManager::sendScriptTrigger(const ScriptTriggerData* trigger)
{
    engine::events().dispatch(ScriptEvent::TRIGGER, trigger);
}

bool CScriptManager::sendScriptCommand(const ScriptCommandData* command)
{
    if (!command)
        return false;
    engine::events().dispatch(isForLayer(command->type) ? ScriptEvent::COMMAND_TO_LAYER : ScriptEvent::COMMAND,
                              command);
    return true;
}

bool CScriptManager::sendScriptCommand(eScriptCommandType type, int32_t sender, int32_t value, const std::string& text,
                                       engine::Node* node)
{
    return sendScriptCommand(type, sender, std::vector{value}, text, node);
}

bool CScriptManager::sendScriptCommand(eScriptCommandType type, int32_t sender, const std::vector<int32_t>& values,
                                       const std::string& text, engine::Node* node)
{
    const ScriptCommandData command{type, sender, values, text, node};
    return sendScriptCommand(&command);
}

bool CScriptManager::init()
{
    // load calls term, which drops the listener, the scripts and the overlays, so the subscription
    // and the overlays have to be made after it.
    load();
    _triggerListener =
        engine::events().subscribe(ScriptEvent::TRIGGER, [this](engine::CustomEvent& event) { onTriggerEvent(event); });
    _fade = {};
    _hasEnded = false;
    _inputFilter = eGameInputFilter::WhileScriptRuns;
    _createOverlays();
    return true;
}

bool CScriptManager::load()
{
    term();
    reloadSortedTable("Script_Trigger", _triggerTable, [](const CScriptTrigger&) { return 0; });  // in file order
    reloadSortedTable("Script_Command", _commandTable,
                      [](const CScriptCommand& row) { return std::pair(row.script_id, row.sub_id); });
    reloadSortedTable("Script_Message", _messageTable,
                      [](const CScriptMessage& row) { return std::pair(row.msg_id, row.sub_id); });
    return true;
}

void CScriptManager::term()
{
    _scripts.clear();
    _triggerListener.reset();
    _overlays = {};
}

bool CScriptManager::update(float dt)
{
    // Comes before the early returns, so the guard also stops swallowing touches once the last
    // script is gone.
    _updateInputGuard();
    if (dt <= 0)
        return false;
    if (!isScriptActive())
        return true;
    _connectInputGuard();
    // The fraction is dropped: a frame of 1/60 second counts as 16 ms.
    const auto milliseconds = static_cast<int32_t>(dt * 1000);
    _updateFade(milliseconds);
    _stepScripts(milliseconds);
    return true;
}

// The oldest unfinished script runs, together with the parallel ones right behind it. The first
// one that is not parallel ends the pass, even for parallel scripts after it: with A, B
// (parallel), C and D (parallel), A and B step while C and D wait until both are over.
void CScriptManager::_stepScripts(int32_t milliseconds)
{
    bool isOneRunning = false;
    // By index, since a command can start more scripts.
    for (size_t i = 0; i < _scripts.size();) {
        CScriptUnit& script = *_scripts[i];
        if (isOneRunning && !script.isParallel())
            return;
        script.update(milliseconds);
        if (script.isEnd()) {
            _scripts.erase(_scripts.begin() + static_cast<ptrdiff_t>(i));
        } else {
            isOneRunning = true;
            ++i;
        }
    }
}

bool CScriptManager::onTrigger(eScriptTriggerType type, int32_t value, void* data)
{
    return onTrigger(type, std::vector{value}, data);
}

void CScriptManager::onTriggerEvent(engine::CustomEvent& event)
{
    if (const auto* trigger = event.get<const ScriptTriggerData>())
        onTrigger(trigger->type, trigger->values, trigger->data);
}

bool CScriptManager::onTrigger(eScriptTriggerType type, const std::vector<int32_t>& values, void* data)
{
    _overlays.wantsConnection = true;
    // Comes before the rows are compared, so a part start with value 0 already counts as boss 1
    // and answers to rows with boss_no 1.
    const int32_t value = _updateContext(type, values.empty() ? 0 : values[0]);

    bool hasStarted = false;
    for (CScriptTrigger& row : _triggerTable)
        if (_matches(row, type, value) && entryScript(row.script_id, row.parallel != 0))
            hasStarted = row.used = true;
    // Includes the scripts started just above, which thus hear the trigger that started them.
    for (const auto& script : _scripts)
        script->onTrigger(type, values, data);
    return hasStarted;
}

int32_t CScriptManager::_updateContext(eScriptTriggerType type, int32_t value)
{
    switch (type) {
    case SCRIPT_TRIGGER_STAGE_START:
        _stageId = value;
        _bossNo = _feverCount = 0;
        return value;
    case SCRIPT_TRIGGER_PART_START: _bossNo = value + 1; return value;
    // The caller's value is replaced by the count since the stage start: 1 for the first fever, 2
    // for the second.
    case SCRIPT_TRIGGER_BEFORE_FEVER: return ++_feverCount;
    case SCRIPT_TRIGGER_FEVER_START: return _feverCount;
    default: return value;
    }
}

bool CScriptManager::_matches(const CScriptTrigger& row, eScriptTriggerType type, int32_t value) const
{
    return row.trigger_type == type && (!comparesValue(type) || row.trigger_val == value) &&
           (row.stage_id == CScriptTrigger::ANY_STAGE || row.stage_id == _stageId) &&
           (row.boss_no == CScriptTrigger::ANY_BOSS || row.boss_no == _bossNo) && (!row.used || row.reuse != 0);
}

// A script without steps is dropped and answers false, so its trigger row is not marked as used.
bool CScriptManager::entryScript(int32_t scriptId, bool parallel)
{
    if (scriptId == 0)
        return false;
    auto script = std::make_unique<CScriptUnit>(this, parallel);
    for (const CScriptCommand& row : std::ranges::equal_range(_commandTable, scriptId, {}, &CScriptCommand::script_id))
        CCommandUnit::procCommandEntry(this, script.get(), row);
    if (script->getCommandCount() == 0)
        return false;
    _scripts.push_back(std::move(script));
    return true;
}

void CScriptManager::setGameInputFilter(eGameInputFilter filter)
{
    if (filter >= eGameInputFilter::WhileScriptRuns && filter <= eGameInputFilter::NeverBlock)
        _inputFilter = filter;
}

bool CScriptManager::getMatchMessage(int32_t messageId, std::vector<const CScriptMessage*>& lines) const
{
    for (const CScriptMessage& line : std::ranges::equal_range(_messageTable, messageId, {}, &CScriptMessage::msg_id))
        lines.push_back(&line);
    return !lines.empty();
}

bool CScriptManager::changeBossMessage(int32_t id)
{
    return _chart && _chart->changeBossMessage(id);
}

int32_t CScriptManager::getCurrentBossMessageId() const
{
    return _chart ? _chart->getCurrentBossMessageId() : 0;
}

bool CScriptManager::setTutorialStep(const CCommandUnit* unit)
{
    // Steps up to 7 are sent; 8 and above answer false without an event.
    return unit && unit->getCommandValue(0) < OPENING_STEP_COUNT && sendScriptCommand(&unit->getData());
}
