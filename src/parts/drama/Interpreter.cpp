/*
 * Steps through its own copy of the program, handing one command at a time to the handler, which
 * may move the counter or halt.
 */
#include "parts/drama/Interpreter.h"

namespace nsCharaGeki {

void Interpreter::setProgram(const Program& program)
{
    _program = program;
    _counter = 0;
    _halted = false;
    _finished = false;
}

void Interpreter::step()
{
    if (_halted)
        return;
    if (_counter >= _program.commands.size()) {
        _halted = true;
        _finished = true;
        return;
    }
    // The counter moves on before the handler runs, so a jump made inside the handler is not
    // overwritten afterwards.
    const size_t current = _counter++;
    if (_handler)
        _handler(_program.commands[current]);
}

bool Interpreter::gotoLabel(const std::string& name)
{
    const int32_t index = _program.findLabel(name);
    if (index < 0)
        return false;
    _counter = static_cast<size_t>(index);
    return true;
}

int32_t Interpreter::getCurrentLine() const
{
    return _counter < _program.commands.size() ? _program.commands[_counter].line : 0;
}

}  // namespace nsCharaGeki
