/*
 * Keeps the registry that leads from a command to the handler of its answer. Handlers enter
 * themselves into a list as they are constructed, and the first look-up turns that list into a map
 * that no longer changes. The shared readers at the end serve commands whose answers need no
 * storing in the game's data.
 */
#include "net/responses/ResponseHandler.h"

#include "net/responses/Answer.h"

#include <map>

namespace {

std::vector<std::pair<const ResponseHandler*, const std::string*>>& claims()
{
    // A local static exists from its first use on, so tables in other source files can register
    // whatever the order in which their globals are constructed.
    static std::vector<std::pair<const ResponseHandler*, const std::string*>> all;
    return all;
}

struct Index {
    std::map<std::string, const ResponseHandler*, std::less<>> byCommand;
    std::vector<std::string> twice;
};

/// Built at the first look-up, when every name exists. The first table to claim a command keeps it.
const Index& index(const std::vector<std::pair<const ResponseHandler*, const std::string*>>& claims)
{
    // Runs once; a handler constructed after this is never found.
    static const Index built = [&] {
        Index index;
        for (const auto& [handler, command] : claims)
            if (!index.byCommand.emplace(*command, handler).second)
                index.twice.push_back(*command);
        return index;
    }();
    return built;
}

}  // namespace

ResponseHandler::ResponseHandler(std::initializer_list<const std::string*> commands, Read read, Missing missing)
    : _read(read), _missing(missing)
{
    // Keeps the address of the name without reading it, since the name may not be constructed yet.
    for (const std::string* command : commands)
        claims().emplace_back(this, command);
}

const ResponseHandler* ResponseHandler::find(const std::string& command)
{
    const auto& byCommand = index(claims()).byCommand;
    const auto found = byCommand.find(command);
    return found == byCommand.end() ? nullptr : found->second;
}

std::vector<std::string> ResponseHandler::claimedTwice()
{
    return index(claims()).twice;
}

void ResponseHandler::resultOnly(Answer& answer)
{
    const json::Value result = answer.root()["result"];
    // A "result" that is not a bool is passed on as "false", and the answer still counts as read.
    answer.putFlag("result", result.isBool() && result.as<bool>());
    answer.markRead();
}

void ResponseHandler::parseOnly(Answer& answer)
{
    answer.root();
    answer.markRead();
}

void ResponseHandler::passBodyOn(Answer& answer)
{
    // Parses first, so a body that is not JSON throws before it is stored.
    parseOnly(answer);
    answer.putBody();
}
