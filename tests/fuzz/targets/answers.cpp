// The answers of the server, command by command: the first line names the command, the second is the server's clock
// header, and the rest is the body.

#include "Fuzz.h"

#include "net/responses/ServerAPICallbacks.h"
#include "support/ServerLink.h"

#include <fmt/format.h>

namespace {

/// Commands whose answers the local server gives a newly signed-in veteran without further arguments.
const char* const recorded[] = {
    "getAllUserData",         "getFreqUsedUserData", "getUserData",      "getUserUnitList",   "getTeamList",
    "getTitleList",           "getUserInfo",         "updateLoginInfo",  "getPresent",        "getHomeInfo",
    "getHelperList",          "getNewsList",         "listDailyMission", "listMasterMission", "listEventDailyMission",
    "listEventMasterMission", "getUserItemList",     "getAccessory",
};

// Taken down by tearDown only: left to a program's exit, its profile's teardown would run after the engine's own
// settings, which it writes back, are gone.
support::ServerLink* made = nullptr;

support::ServerLink& link()
{
    if (!made) {
        made = new support::ServerLink();
        ServerAPICallbacks::SetupAPICallbacks();
    }
    return *made;
}

}  // namespace

namespace fuzz {

std::vector<std::string> seeds()
{
    support::ServerLink& server = link();
    server.signIn("veteran");
    std::vector<std::string> answers;
    for (const char* command : recorded) {
        if (server.send(command) == 0)
            answers.push_back(fmt::format("{}\n1768000000\n{}", command, server.lastBody));
    }
    // A number that once sent the parser's own conversion far outside its tables.
    if (!answers.empty()) {
        std::string edge = answers.front();
        edge.insert(edge.find('{') + 1, R"("n": 4.111111111111e-337, )");
        answers.push_back(std::move(edge));
    }
    return answers;
}

void setUp()
{
    link();
}

void tearDown()
{
    delete made;
    made = nullptr;
}

void feed(std::string_view input)
{
    const size_t firstLine = input.find('\n');
    const size_t secondLine = firstLine == input.npos ? input.npos : input.find('\n', firstLine + 1);
    if (secondLine == input.npos)
        return;
    const std::string command(input.substr(0, firstLine));
    engine::HttpResponse response;
    response.headers = fmt::format("HTTP/1.1 200 OK\r\nx-response-server-nonce: {}\r\n\r\n",
                                   input.substr(firstLine + 1, secondLine - firstLine - 1));
    response.body = input.substr(secondLine + 1);
    link().context->storeResponseValues(&response, command);
    ResponseDataKVS data;
    ServerAPICallbacks().ExecAPICallback(command, nullptr, &response, data);
}

}  // namespace fuzz
