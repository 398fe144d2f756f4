#pragma once

#include "battle/engine/script/CCommandUnit.h"

/// A running script. It carries out one command a frame, unless it is waiting.
class CScriptUnit {
public:
    CScriptUnit(CScriptManager* manager, bool parallel) : _manager(manager), _isParallel(parallel) {}

    /// The reference lasts until the next one is added.
    CCommandUnit& addCommandUnit(CCommandUnit unit) { return _commands.emplace_back(std::move(unit)); }
    int32_t getCommandCount() const { return static_cast<int32_t>(_commands.size()); }

    void update(int32_t milliseconds);
    /// True when the trigger moved the script on.
    bool onTrigger(eScriptTriggerType type, const std::vector<int32_t>& values, void* data);
    void changeNextCommand();
    bool isEnd() const { return _index >= _commands.size(); }
    bool isParallel() const { return _isParallel; }

private:
    /// True while the script must go on waiting.
    bool _calcWait(int32_t milliseconds);
    /// False when the command failed to start what it would wait for.
    bool _execute(CCommandUnit& unit);
    void _moveGauge(const CCommandUnit& unit);
    void _markDone(eScriptTriggerType type, const std::vector<int32_t>& values);

    CScriptManager* _manager;
    std::vector<CCommandUnit> _commands;
    size_t _index = 0;
    ScriptWait _wait;
    int64_t _waited = 0;  // milliseconds
    bool _isParallel;
};
