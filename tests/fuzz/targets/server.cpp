// The local server's requests, through its own front door on the loopback address. An input is a command and its
// fields, sent by the game's own connection for a signed-in veteran, one "name=value" to a line after the command's
// name; or, when its first line is a path, a bare request to that path with the rest as its body, as any program on
// the machine could send it.

#include "Fuzz.h"

#include "engine/net/HttpClient.h"
#include "engine/net/Transfers.h"
#include "engine/services/PendingWork.h"
#include "net/responses/ServerAPICallbacks.h"
#include "support/ServerLink.h"

#include <fmt/format.h>

namespace {

using namespace std::chrono_literals;

// Taken down by tearDown only, as in the answers' target.
support::ServerLink* made = nullptr;

support::ServerLink& link()
{
    if (!made) {
        made = new support::ServerLink();
        ServerAPICallbacks::SetupAPICallbacks();
        made->signIn("veteran");
    }
    return *made;
}

std::string command(const std::string& name, const PostPairs& pairs = {})
{
    std::string text = name;
    for (const auto& [key, value] : pairs)
        text += fmt::format("\n{}={}", key, value);
    return text;
}

void sendBare(const std::string& path, std::string_view body)
{
    engine::HttpClient client;
    engine::HttpRequest request{.method = engine::HttpRequest::Method::Post,
                                .url = link().server->address() + path,
                                .headers = {"Content-Type: application/json"},
                                .body = std::string(body)};
    bool isAnswered = false;
    client.send(request, [&](auto*, auto*) { isAnswered = true; });
    while (!isAnswered) {
        engine::PendingWork::waitFor(engine::PendingWork::Kind::Request, 5ms);
        engine::Transfers::deliver();
    }
}

}  // namespace

namespace fuzz {

std::vector<std::string> seeds()
{
    link();
    return {
        command("getAllUserData"),
        command("getHomeInfo"),
        command("setTitle", {{"title_id", "2"}}),
        command("recoverStamina", {{"type", "1"}, {"m_item_id", "5"}}),
        command("receivePresent", {{"message_id", "1,2"}}),
        command("drawGacha", {{"gacha_button_group_id", "1"}, {"gacha_button_id", "1"}}),
        command("listGachaProbability",
                {{"gacha_button_group_id", "1"}, {"gacha_button_id", "1"}, {"gacha_order", "2"}}),
        command("enhance", {{"enhance_type", "1"}, {"m_unit_id", "1"}, {"item", "1:1"}}),
        command("equipAccessory", {{"m_unit_id", "21"}, {"user_accessory_id", "1,2"}, {"slot_no", "1"}}),
        command("battleBeginStage", {{"m_stage_id", "101"}, {"team_no", "1"}}),
        command("saveTurnInfo", {{"turn_data", R"([{"turn":3,"hash":"00"}])"}}),
        command("getInviteRoomNo", {{"key", "' OR 1=1 --"}}),
        command("getLiveRanking", {{"event_id", "903"}, {"m_stage_id", "0"}, {"is_top", "1"}}),
        command("exchangeWithReward", {{"reward_group_id", "2"}, {"reward_id", "301"}}),
        // A name that no command has is kept among the server's misses, cut short.
        command("unknownCommand" + std::string(4096, 'z')),
        "/native/session\n{\"uuid\": \"fuzz-device\", \"version\": 1}",
        "/orvapi/getUserData\nuuid=fuzz-device",
    };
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
    const std::string name(input.substr(0, firstLine));
    const std::string_view rest = firstLine == input.npos ? std::string_view() : input.substr(firstLine + 1);
    if (name.starts_with('/'))
        return sendBare(name, rest);
    if (name.empty())
        return;
    PostPairs pairs;
    for (std::string_view lines = rest; !lines.empty();) {
        const std::string_view line = lines.substr(0, lines.find('\n'));
        lines.remove_prefix(std::min(lines.size(), line.size() + 1));
        const size_t equals = line.find('=');
        if (equals != line.npos)
            pairs.emplace_back(std::string(line.substr(0, equals)), std::string(line.substr(equals + 1)));
    }
    link().send(name, pairs);
}

}  // namespace fuzz
