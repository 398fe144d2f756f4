/*
 * Plays a list of commands one after another, driven by frame time from update and by events from
 * onTrigger. An update first settles the current wait through _calcWait, then carries out at most
 * one command through _execute, which hands the work to the manager. Both paths move on through
 * changeNextCommand, so the position, the wait and the time waited change together. Reports that a
 * fade or a command has ended take a detour: they only mark commands as done, and the next update
 * acts on the mark.
 */
#include "battle/engine/script/CScriptUnit.h"

#include "battle/engine/script/CScriptManager.h"

namespace {

/// These triggers say whose end they report, as their second value.
bool reportsAnEnd(eScriptTriggerType type)
{
    // These types go to _markDone instead of being compared with the current wait.
    return type == SCRIPT_TRIGGER_FADE_END || type == SCRIPT_TRIGGER_COMMAND_END;
}

}  // namespace

void CScriptUnit::update(int32_t milliseconds)
{
    // A frame without time does nothing, so a command is not started in it either.
    if (milliseconds < 1 || isEnd())
        return;
    // A gauge wait is the exception that falls through: its command is carried out again in each
    // update, and each pass sets the next value.
    if (_calcWait(milliseconds) && !(_wait.kinds & ScriptWait::Gauge))
        return;
    // _calcWait may have stepped past the last command, so the end is tested again before
    // _commands is indexed.
    if (isEnd())
        return;

    // The wait is set first, because its answer may arrive before the command returns.
    const size_t index = _index;
    // For a gauge command this also puts back the wait that _moveGauge replaced in the previous
    // pass. _waited is left alone, so the movement goes on from where it was.
    _wait = _commands[index].getWait();
    const bool hasStarted = _execute(_commands[index]);
    // An unchanged index means that no trigger moved the script on during _execute; without this
    // test such a command would be stepped over twice. A command that failed to start is passed as
    // well, since its end might never be reported.
    if (_index == index && (!hasStarted || _wait.kinds == 0))
        changeNextCommand();
}

// Needs a current command, because it indexes _commands without a test; update checks isEnd first.
bool CScriptUnit::_calcWait(int32_t milliseconds)
{
    _waited += milliseconds;
    // Counting from 0, a wait of 500 ms with calls of 200 ms passes at the third call, at 600. The
    // surplus of 100 is dropped, because changeNextCommand sets the count back to 0.
    const bool isTimeUp = (_wait.kinds & ScriptWait::Time) && _waited >= _wait.milliseconds;
    const CCommandUnit& unit = _commands[_index];
    // The done mark is checked against the command's own wait, as _markDone does, and not against
    // the running copy.
    if (isTimeUp || ((unit.getWait().kinds & ScriptWait::Trigger) && unit.isDone()))
        changeNextCommand();
    // After a step forward the wait is cleared and this gives false, so the next command starts
    // within the same update.
    return _wait.kinds != 0;
}

void CScriptUnit::changeNextCommand()
{
    // Wait and time belong to the command being left and would otherwise hold up the next one. At
    // the end the index stays put, so it never passes the number of commands.
    _wait = {};
    _waited = 0;
    if (!isEnd())
        ++_index;
}

bool CScriptUnit::_execute(CCommandUnit& unit)
{
    CScriptManager& manager = *_manager;
    const int32_t first = unit.getCommandValue(0);
    const int32_t second = unit.getCommandValue(1);
    const std::string& text = unit.getCommandString();
    // The fade lasts as long as the command's own wait time, and the first value picks its colour.
    const auto fade = [&](eScriptFadeType type, eScriptDrawLayer layer) {
        return manager.startFade(type, unit.getSenderId(), static_cast<eScriptFadeColor>(first), layer,
                                 unit.getWait().milliseconds);
    };

    switch (unit.getCommandType()) {
    // The manager is told of the script's end before the command goes out.
    case SCRIPT_CMD_MOVE_HOME: manager.setScriptEnd(); return CScriptManager::sendScriptCommand(&unit.getData());
    case SCRIPT_CMD_HIDE_GAME: return manager.hideGame(first != 0, second);
    case SCRIPT_CMD_INPUT_FILTER:
        manager.setGameInputFilter(static_cast<CScriptManager::eGameInputFilter>(first));
        return true;
    case SCRIPT_CMD_FEVER_LOCK: manager.setFeverLock(first != 0); return true;
    case SCRIPT_CMD_FADE_IN: return fade(eScriptFadeType::In, eScriptDrawLayer::Base);
    case SCRIPT_CMD_FADE_OUT: return fade(eScriptFadeType::Out, static_cast<eScriptDrawLayer>(second));
    case SCRIPT_CMD_DISP_GRAPHIC: return manager.displaySprite(text, static_cast<eScriptDrawLayer>(first));
    case SCRIPT_CMD_HIDE_GRAPHIC: return manager.hideSprite(text);
    case SCRIPT_CMD_DISP_MSG_GRAPHIC: return manager.displayMessageSprite(text);
    case SCRIPT_CMD_HIDE_MSG_GRAPHIC: return manager.hideMessageSprite();
    case SCRIPT_CMD_FILTER: manager.setFilterDisplayType(first); return true;
    case SCRIPT_CMD_BOSS_MSG:
        // The command is sent only if the message could be changed; otherwise the result is false
        // and update passes on.
        return manager.changeBossMessage(first) && CScriptManager::sendScriptCommand(&unit.getData());
    case SCRIPT_CMD_EFFECT_TEXT: return manager.changeEffectTextMessage(text, first, second);
    case SCRIPT_CMD_CHANGE_BOSS_MSG: return manager.changeBossMessage(first);
    case SCRIPT_CMD_EFFECT: return manager.startEffect(&unit);
    case SCRIPT_CMD_EFFECT_OFF: return manager.endEffect(text);
    case SCRIPT_CMD_TURN_START_DIRECTION:
        if (first == 0)
            manager.setTurnStartDirectionRequest(true);
        return true;
    case SCRIPT_CMD_SET_SKILL_GAUGE: _moveGauge(unit); return true;
    case SCRIPT_CMD_SET_ENEMY_PARAM: manager.setEnemyParam(static_cast<eScriptSetParamId>(first), second); return true;
    case SCRIPT_CMD_SET_PLAYER_PARAM:
        manager.setPlayerParam(0, static_cast<eScriptSetParamId>(first), second);
        return true;
    case SCRIPT_CMD_TUTORIAL_STEP: return manager.setTutorialStep(&unit);

    // These need nothing from the manager object here; the result of sending decides whether
    // update keeps their wait.
    case SCRIPT_CMD_TUTORIAL_MSG:
    case SCRIPT_CMD_TUTORIAL_MSG_OFF:
    case SCRIPT_CMD_CENTER_MSG:
    case SCRIPT_CMD_CENTER_MSG_OFF:
    case SCRIPT_CMD_QUAKE:
    case SCRIPT_CMD_PLAYER_EXIT:
    case SCRIPT_CMD_SETUP_BG:
    case SCRIPT_CMD_SET_FEVER_GAUGE:
    case SCRIPT_CMD_CALL_SKILL_PLAYER:
    case SCRIPT_CMD_CALL_SKILL_ENEMY:
    case SCRIPT_CMD_SET_TURN_TIME:
    case SCRIPT_CMD_REMOVE_INSPIRATION:
    case SCRIPT_CMD_SOUND:
    case SCRIPT_CMD_SET_MUSIC_LEVEL:
    case SCRIPT_CMD_SET_VOLUME:
    case SCRIPT_CMD_SET_MUSIC_BLOCK:
    case SCRIPT_CMD_PLAY_VOICE:
    case SCRIPT_CMD_PLAY_SYS_BGM: return CScriptManager::sendScriptCommand(&unit.getData());

    // A plain wait ends up here: it does nothing itself and lasts as long as the wait that update
    // has set.
    default: return true;
    }
}

void CScriptUnit::_moveGauge(const CCommandUnit& unit)
{
    const int32_t start = unit.getTemporaryValue(0);
    int32_t percent = unit.getCommandValue(1);
    if (_waited < _wait.milliseconds) {
        // Linear between the two values: from 20 to 80 over 1000 ms, 250 ms give 20 + 250 * 60 /
        // 1000 = 35. The enclosing test also keeps a duration of 0 from becoming the divisor.
        percent = start + static_cast<int32_t>(_waited * (percent - start) / _wait.milliseconds);
        // Replaces the other wait kinds while the gauge moves, so that update comes back here.
        // Once the time is reached the target value is set and the command's normal wait applies.
        _wait.kinds = ScriptWait::Gauge;
    }
    _manager->setCurrentSkillGaugePercent(unit.getCommandValue(0), percent);
}

bool CScriptUnit::onTrigger(eScriptTriggerType type, const std::vector<int32_t>& values, void*)
{
    // NONE is turned away because it would match a wait whose trigger is NONE.
    if (isEnd() || type == SCRIPT_TRIGGER_NONE)
        return false;
    if (reportsAnEnd(type)) {
        // Answers false because marking does not move the script; _calcWait does that later.
        _markDone(type, values);
        return false;
    }
    // A tutorial step is matched by its sender against the current command, whatever the wait
    // says, and is ignored without a second value. A touch also ends a wait that has the touch
    // kind, even if its trigger is another one.
    const bool isAwaited =
        type == SCRIPT_TRIGGER_TUTORIAL_STEP
            ? values.size() > 1 && values[1] == _commands[_index].getSenderId()
            : type == _wait.trigger || (type == SCRIPT_TRIGGER_TOUCH && (_wait.kinds & ScriptWait::Touch));
    if (isAwaited)
        changeNextCommand();
    return isAwaited;
}

void CScriptUnit::_markDone(eScriptTriggerType type, const std::vector<int32_t>& values)
{
    // A missing first value counts as 0, which then matches only waits whose value is 0.
    const int32_t value = values.empty() ? 0 : values[0];
    for (CCommandUnit& unit : _commands) {
        const ScriptWait& wait = unit.getWait();
        // A wait value of 0 accepts any reported value. With a second value the sender must match
        // too: {24, 196610} marks commands that wait for 24 or 0 and have the sender 196610. The
        // whole list is searched, not just the current command.
        if (wait.trigger == type && (wait.value == 0 || wait.value == value) &&
            (values.size() < 2 || values[1] == unit.getSenderId()))
            unit.setDone();
    }
}
