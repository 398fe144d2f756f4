#pragma once

#include "parts/drama/Program.h"

#include <functional>

namespace nsCharaGeki {

/// Walks a program one command at a time. It keeps no time: the drama layer steps it until it must wait.
class Interpreter {
public:
    using CommandHandler = std::function<void(const Command&)>;
    using ErrorCallback = std::function<void(const std::string&)>;

    /// From the first command, running.
    void setProgram(const Program& program);
    void setCommandHandler(CommandHandler handler) { _handler = std::move(handler); }
    void setOnErrorCallback(ErrorCallback callback) { _onError = std::move(callback); }

    /// Runs the next command, which may jump or halt; past the last one it finishes.
    void step();
    /// False, changing nothing, when there is no such label.
    bool gotoLabel(const std::string& name);
    void setHalt() { _halted = true; }

    bool isHalted() const { return _halted; }
    /// Ran past the end; then it is halted too.
    bool isFinished() const { return _finished; }
    /// Of the command that runs next; 0 past the end.
    int32_t getCurrentLine() const;

private:
    Program _program;
    size_t _counter = 0;
    bool _halted = false;
    bool _finished = false;
    CommandHandler _handler;
    ErrorCallback _onError;
};

}  // namespace nsCharaGeki
