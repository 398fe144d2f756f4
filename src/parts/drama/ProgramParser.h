#pragma once

#include "parts/drama/Program.h"
#include "parts/drama/Tables.h"

#include <map>
#include <optional>

namespace nsCharaGeki {

/// Reads the script DIR/NAME.json into a program. On a failure the error says where, and the program is empty and
/// not to be run.
bool loadProgram(const std::string& dir, const std::string& name, const MacroManager* macros, Program& program,
                 std::string& error);

/// The state of one load: entry by entry, each command text is split, its macros expanded, and the commands of its
/// message and wait are added.
class ProgramParser {
public:
    /// Macros within macros go no deeper, so that one that calls itself ends in an error.
    static constexpr int32_t MAX_MACRO_DEPTH = 32;

    explicit ProgramParser(const MacroManager* macros);

    /// False with the error, without the line.
    bool parseEntry(const LineEntry& entry, int32_t line);
    /// The commands of one command text, with a macro's arguments when it is a macro's.
    bool parseCommandText(const std::string& text, int32_t line,
                          const std::map<std::string, std::string>* arguments = nullptr, int32_t depth = 0);

    Program takeProgram();
    const std::string& getError() const { return _error; }

    /// A command text split into the tokens of each command; none with the error when it cannot be.
    static std::optional<std::vector<std::vector<std::string>>> split(const std::string& text, std::string& error);

private:
    bool _dispatch(std::vector<std::string> tokens, int32_t line, const std::map<std::string, std::string>* arguments,
                   int32_t depth);
    bool _addWait(const LineEntry& entry, int32_t line);
    void _addHide(bool hasMessage, int32_t line);
    void _push(Opcode opcode, int32_t line, std::vector<std::string> params = {});
    bool _fail(std::string error);

    std::map<std::string, Opcode, std::less<>> _words;
    const MacroManager* _macros;
    Program _program;
    std::string _error;
    bool _narration = false;
    std::string _currentObject;
};

}  // namespace nsCharaGeki
