#pragma once

#include <initializer_list>
#include <string>
#include <vector>

class Answer;

/// What reads the answers to some commands into the game's data. Each area's source file under net/responses/ ends
/// with a table of these, which registers itself, so that adding a command is one line of its area:
///
///     const ResponseHandler handlers[] = {
///         {{&API_NAME::GET_PRESENT}, getPresent},
///         {{&API_NAME::DELETE_PRESENT, &API_NAME::RECEIVE_PRESENT}, ResponseHandler::resultOnly},
///     };
///
/// Commands are given by the address of their name, which is known before any name is built.
class ResponseHandler {
public:
    using Read = void (*)(Answer&);
    using Missing = void (*)();

    ResponseHandler(std::initializer_list<const std::string*> commands, Read read, Missing missing = nullptr);
    ResponseHandler(const ResponseHandler&) = delete;
    ResponseHandler& operator=(const ResponseHandler&) = delete;

    /// The command's handler, or null.
    static const ResponseHandler* find(const std::string& command);
    /// The commands that more than one handler claims; there should be none.
    static std::vector<std::string> claimedTwice();

    /// Reads an answer; a read that fails throws.
    void read(Answer& answer) const { _read(answer); }
    /// What is to be done when the command got no answer at all.
    void missing() const
    {
        if (_missing)
            _missing();
    }

    /// For an answer that is only its "result".
    static void resultOnly(Answer& answer);
    /// For one that only has to be JSON.
    static void parseOnly(Answer& answer);
    /// For one that the screen reads itself.
    static void passBodyOn(Answer& answer);

private:
    Read _read;
    Missing _missing;
};
