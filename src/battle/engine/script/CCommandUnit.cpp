/*
 * Expands the rows of a script into the command units that a CScriptUnit holds. procCommandEntry()
 * chooses by the row's type: most rows become one unit, while message rows become as many as their
 * matching lines call for. Each unit is built with init(), handed to the script and then completed
 * through the returned reference with further values and a wait. That reference is used up before
 * the next unit is added, and new cases should do the same.
 */
#include "battle/engine/script/CCommandUnit.h"

#include "battle/engine/script/CScriptManager.h"

namespace {

constexpr std::string_view SAME = "#same";
constexpr std::string_view END_MARK = "#end";
constexpr std::string_view OFF = "#off";

constexpr int32_t EFFECT_LOOPS = 1;
constexpr int32_t EFFECT_IS_AWAITED = 2;

CCommandUnit& add(CScriptUnit& script, eScriptCommandType type, int32_t sender, int32_t value,
                  const std::string& text = {})
{
    CCommandUnit unit;
    unit.init(type, sender, value, text);
    return script.addCommandUnit(std::move(unit));
}

CCommandUnit& addWithBothValues(CScriptUnit& script, const CScriptCommand& row)
{
    CCommandUnit& unit = add(script, row.cmd_type, row.getSenderId(), row.cmd_value1, row.cmd_string1);
    unit.addValue(row.cmd_value2);
    return unit;
}

/// False after the line that closes the bubble.
bool addLine(CScriptUnit& script, const CScriptMessage& line, eScriptCommandType show, eScriptCommandType close)
{
    const int32_t sender = line.getSenderId();
    // Either mark closes the bubble and ends the message, so the callers skip any lines that
    // follow.
    if (line.message == END_MARK || line.message == OFF) {
        add(script, close, sender, 0);
        return false;
    }
    // Leaves the bubble as it is and adds no unit, while the caller goes on to the next line. A
    // tutorial line can change just the picture this way.
    if (line.message == SAME)
        return true;
    add(script, show, sender, line.icon_id, line.message).addValue(line.icon_bg_id);
    // The wait is a unit of its own, behind the one that shows the line. It carries the show
    // command as its value, to tell whose end it waits for.
    if (line.wait_flg != 0)
        add(script, SCRIPT_CMD_WAIT, sender, 0).setWaitValues(ScriptWait::Trigger, SCRIPT_TRIGGER_COMMAND_END, show, 0);
    return true;
}

}  // namespace

int32_t CCommandUnit::procCommandEntry(CScriptManager* manager, CScriptUnit* script, const CScriptCommand& row)
{
    // One row may add several units or none, so the result is worked out from the script's count
    // before and after.
    const int32_t countBefore = script->getCommandCount();
    const int32_t sender = row.getSenderId();
    // The row's wait_val goes along as the milliseconds of the wait, beside the trigger.
    const auto addAwaiting = [&](eScriptTriggerType trigger) {
        addWithBothValues(*script, row).setWaitValues(ScriptWait::Trigger, trigger, 0, row.wait_val);
    };

    switch (row.cmd_type) {
    case SCRIPT_CMD_WAIT:
        // Here the row itself describes the wait: cmd_value1 holds the kinds and cmd_value2 the
        // trigger, so neither is stored as a value of the unit.
        add(*script, row.cmd_type, sender, 0)
            .setWaitValues(row.cmd_value1, static_cast<eScriptTriggerType>(row.cmd_value2), 0, row.wait_val);
        break;
    case SCRIPT_CMD_FADE_IN:
    case SCRIPT_CMD_FADE_OUT: addAwaiting(SCRIPT_TRIGGER_FADE_END); break;
    case SCRIPT_CMD_TUTORIAL_STEP: addAwaiting(SCRIPT_TRIGGER_TUTORIAL_STEP); break;
    case SCRIPT_CMD_BOSS_MSG:
        addAwaiting(SCRIPT_TRIGGER_BOSS_MSG_END);
        // The id is read as the row is entered, not when the unit runs, and the unit follows the
        // one that waits for the message to end.
        add(*script, SCRIPT_CMD_CHANGE_BOSS_MSG, sender, manager->getCurrentBossMessageId());
        break;
    case SCRIPT_CMD_TUTORIAL_MSG: _entryTutorialMessage(*manager, *script, row); break;
    case SCRIPT_CMD_CENTER_MSG: _entryCenterMessage(*manager, *script, row); break;
    case SCRIPT_CMD_EFFECT: _entryEffect(*script, row); break;
    // The order differs from the other rows: wait_val is the first value and cmd_value1 the
    // second.
    case SCRIPT_CMD_QUAKE: add(*script, row.cmd_type, sender, row.wait_val).addValue(row.cmd_value1); break;
    case SCRIPT_CMD_SET_SKILL_GAUGE: {
        CCommandUnit& unit = addWithBothValues(*script, row);
        // Notes the gauge's percentage at entry as a temporary value, apart from the row's own
        // values. The wait has no kind and no trigger and only carries the milliseconds.
        unit.addTemporaryValue(manager->getCurrentSkillGaugePercent(row.cmd_value1));
        unit.setWaitValues(0, SCRIPT_TRIGGER_NONE, 0, row.wait_val);
        break;
    }
    case SCRIPT_CMD_HIDE_GAME:
    case SCRIPT_CMD_EFFECT_TEXT:
    case SCRIPT_CMD_CALL_SKILL_PLAYER:
    case SCRIPT_CMD_CALL_SKILL_ENEMY:
    case SCRIPT_CMD_SET_ENEMY_PARAM:
    case SCRIPT_CMD_SET_PLAYER_PARAM: addWithBothValues(*script, row); break;
    // Passes on cmd_value1 and cmd_string1 alone. A type that needs cmd_value2 or a wait must have
    // a case above.
    default: add(*script, row.cmd_type, sender, row.cmd_value1, row.cmd_string1); break;
    }
    return script->getCommandCount() - countBefore;
}

void CCommandUnit::_entryTutorialMessage(const CScriptManager& manager, CScriptUnit& script, const CScriptCommand& row)
{
    std::vector<const CScriptMessage*> lines;
    manager.getMatchMessage(row.cmd_value1, lines);
    for (const CScriptMessage* line : lines) {
        // The picture comes before the text of the same line, so a line that closes the bubble can
        // still change it.
        if (!line->img_name.empty())
            add(script, line->img_name == OFF ? SCRIPT_CMD_HIDE_GRAPHIC : SCRIPT_CMD_DISP_GRAPHIC, line->getSenderId(),
                static_cast<int32_t>(eScriptDrawLayer::Speech), row.cmd_string1);
        if (!line->message.empty() && !addLine(script, *line, SCRIPT_CMD_TUTORIAL_MSG, SCRIPT_CMD_TUTORIAL_MSG_OFF))
            return;
    }
}

void CCommandUnit::_entryCenterMessage(const CScriptManager& manager, CScriptUnit& script, const CScriptCommand& row)
{
    std::vector<const CScriptMessage*> lines;
    manager.getMatchMessage(row.cmd_value1, lines);
    // Unlike the tutorial's lines, these carry no picture, and an empty message is shown rather
    // than passed over.
    for (const CScriptMessage* line : lines)
        if (!addLine(script, *line, SCRIPT_CMD_CENTER_MSG, SCRIPT_CMD_CENTER_MSG_OFF))
            return;
}

void CCommandUnit::_entryEffect(CScriptUnit& script, const CScriptCommand& row)
{
    // cmd_value2 is a set of bits: 1 loops without a wait, 2 plays once and is awaited, 3 does
    // both. The two bits become separate values of 0 or 1.
    const bool isAwaited = (row.cmd_value2 & EFFECT_IS_AWAITED) != 0;
    CCommandUnit& unit = add(script, row.cmd_type, row.getSenderId(), row.cmd_value1, row.cmd_string1);
    unit.addValue(row.cmd_value2 & EFFECT_LOOPS);
    unit.addValue(isAwaited ? 1 : 0);
    unit._animationName = row.cmd_string2;
    if (isAwaited)
        unit.setWaitValues(ScriptWait::Trigger, SCRIPT_TRIGGER_COMMAND_END, SCRIPT_CMD_EFFECT, 0);
}

void CCommandUnit::init(eScriptCommandType type, int32_t sender, int32_t value, const std::string& text,
                        engine::Node* node)
{
    // Replaces all of the data, leaving one value, so further values must be added afterwards. The
    // wait, the temporaries and the animation name are not touched.
    _data = {type, sender, {value}, text, node};
}

void CCommandUnit::setValue(size_t index, int32_t value)
{
    // Fills any gap with zeros: setting index 3 to 9 on {5} gives {5,0,0,9}.
    if (index >= _data.values.size())
        _data.values.resize(index + 1);
    _data.values[index] = value;
}

void CCommandUnit::setWaitValues(int32_t kinds, eScriptTriggerType trigger, int32_t value, int32_t milliseconds)
{
    // Overwrites the whole wait; a second call does not add to the first.
    _wait = {kinds, trigger, value, milliseconds};
}

int32_t CCommandUnit::getTemporaryValue(size_t index, int32_t fallback) const
{
    // An index past the end gives the fallback, so a unit without temporaries can be asked too.
    return index < _temporaries.size() ? _temporaries[index] : fallback;
}
