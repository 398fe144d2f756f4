#pragma once

#include "battle/engine/script/ScriptTypes.h"

class CScriptManager;
class CScriptUnit;
struct CScriptCommand;

/// What a command waits for before the script goes on.
struct ScriptWait {
    enum Kind : int32_t { Time = 1, Touch = 2, Trigger = 4, Gauge = 16 };

    int32_t kinds = 0;
    eScriptTriggerType trigger = SCRIPT_TRIGGER_NONE;
    int32_t value = 0;  ///< the trigger's first value; 0 for any
    int32_t milliseconds = 0;
};

/// One step of a running script. A row of the table becomes one or several.
class CCommandUnit {
public:
    /// Appends the row's steps to the script and answers how many.
    static int32_t procCommandEntry(CScriptManager* manager, CScriptUnit* script, const CScriptCommand& row);

    void init(eScriptCommandType type, int32_t sender, int32_t value, const std::string& text = {},
              engine::Node* node = nullptr);

    void addValue(int32_t value) { _data.values.push_back(value); }
    void setValue(size_t index, int32_t value);
    int32_t getCommandValue(size_t index) const { return _data.getValue(index); }
    eScriptCommandType getCommandType() const { return _data.type; }
    int32_t getSenderId() const { return _data.senderId; }
    const std::string& getCommandString() const { return _data.text; }
    const std::string& getAnimationName() const { return _animationName; }
    const ScriptCommandData& getData() const { return _data; }
    void setNode(engine::Node* node) { _data.node = node; }

    void setWaitValues(int32_t kinds, eScriptTriggerType trigger, int32_t value, int32_t milliseconds);
    const ScriptWait& getWait() const { return _wait; }
    /// The fade or drawing that it waits for may end before the script gets here.
    void setDone() { _isDone = true; }
    bool isDone() const { return _isDone; }

    void addTemporaryValue(int32_t value) { _temporaries.push_back(value); }
    int32_t getTemporaryValue(size_t index, int32_t fallback = 0) const;

private:
    static void _entryTutorialMessage(const CScriptManager& manager, CScriptUnit& script, const CScriptCommand& row);
    static void _entryCenterMessage(const CScriptManager& manager, CScriptUnit& script, const CScriptCommand& row);
    static void _entryEffect(CScriptUnit& script, const CScriptCommand& row);

    ScriptCommandData _data;
    std::string _animationName;
    ScriptWait _wait;
    bool _isDone = false;
    std::vector<int32_t> _temporaries;
};
