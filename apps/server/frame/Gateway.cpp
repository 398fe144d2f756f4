/*
 * Takes a command's HTTP request through its checks to a proved reply. `answerCommand` finds the
 * session, opens the body with its key, parses the arguments and checks the signature; each stage
 * needs the result of the one before. `carryOut` then runs the handler in a transaction, and
 * `executeOnce` stores its answer so that a repeated request gets the same body without running
 * the command again. An `Outcome` carries the body and any new token to `provedReply`, whose
 * result is sealed last.
 */
#include "server/frame/Gateway.h"

#include "base/crypto/Hex.h"
#include "base/crypto/hmac.h"
#include "base/crypto/zant/ZantEncryptionAllocator.h"
#include "base/crypto/zant/ZantEncryptionCreator.h"
#include "engine/services/Config.h"
#include "engine/services/Misses.h"
#include "server/frame/Accounts.h"
#include "server/frame/Area.h"
#include "server/frame/World.h"

#include <fmt/format.h>

#include <random>

namespace server {

namespace {

constexpr size_t SERIAL_LENGTH = 64;

// The game sends the very same request up to six times, each after a wait of up to 35 s, and again whenever the player
// retries from its error dialog. An answer is kept for this long whatever anyone sends meanwhile, and after that as
// long as it is among the account's latest; so each account holds its own share of the table, and no other can
// shorten it.
constexpr int64_t ANSWERS_KEPT_SECONDS = 15 * 60;
constexpr int64_t ANSWERS_KEPT_PER_ACCOUNT = 100;

constexpr const char* ACCESS_TOKEN = "x-request-access-token";
constexpr const char* SERIAL = "x-request-serial";
constexpr const char* SIGNATURE = "x-request-signature";

// Answers stored before the second step get account 0 and time 0 from the defaults. The index
// serves the search by account when old answers are deleted.
const Schema schema("gateway", {R"(
    CREATE TABLE answers (
        id INTEGER PRIMARY KEY,
        request TEXT NOT NULL UNIQUE,
        issued_token TEXT,
        body TEXT NOT NULL);
)",
                                R"(
    ALTER TABLE answers ADD COLUMN user_id INTEGER NOT NULL DEFAULT 0;
    ALTER TABLE answers ADD COLUMN answered INTEGER NOT NULL DEFAULT 0;
    CREATE INDEX answers_by_account ON answers (user_id, id);
)"});

/// Seals and opens bodies under one key, or none.
class Containers {
public:
    explicit Containers(std::string key) : _key(std::move(key)) {}

    std::optional<std::string> open(std::string_view container)
    {
        return _take(_creator.open(container, _keyOrNull()));
    }

    std::string seal(std::string_view plain)
    {
        std::random_device random;
        return _take(_creator.seal(plain, random(), random(), _keyOrNull())).value();
    }

private:
    // Only a pointer is passed on, without a length, so a key that is not empty must have the full
    // size that the containers expect.
    const void* _keyOrNull() const { return _key.empty() ? nullptr : _key.data(); }

    std::optional<std::string> _take(const zant::EncryptionResult& result)
    {
        if (result.code != zant::EncryptionResult::Success)
            return std::nullopt;
        // The bytes are copied before their buffer goes back to the allocator that the creator was
        // given.
        std::string bytes(result.bytes());
        _allocator.deallocate(result.data);
        return bytes;
    }

    std::string _key;
    // Must be declared before `_creator`, which receives its address and is destroyed first.
    zant::ZantEncryptionAllocator _allocator;
    zant::ZantEncryptionCreator _creator{&_allocator};
};

// What is left of a command once its transaction is over. The token is set only when the command
// issued one, and then keys the proof of the reply.
struct Outcome {
    std::string body;
    std::optional<std::string> issuedToken;
};

/// A refusal without an error code is a command that declined: it answers normally, with a false result.
Outcome outcomeOf(const Refusal& refusal)
{
    Object answer{{"resultCode", refusal.code}, {"message", refusal.message}};
    if (refusal.code == ResultCode{})
        answer.merge(Object{{"result", false}});
    return {answer.text()};
}

/// Values are taken as they are, never URL-decoded. None for a pair without "=" or a repeated key.
std::optional<Call::Arguments> parseArguments(std::string_view body)
{
    Call::Arguments arguments;
    for (const std::string_view pair : split(body, '&')) {
        // Only the first "=" separates, so "a=x=y" gives "x=y" for "a". An empty body has no pairs
        // and gives an empty map, which is not a failure.
        const size_t equals = pair.find('=');
        if (equals == pair.npos || !arguments.emplace(pair.substr(0, equals), pair.substr(equals + 1)).second)
            return std::nullopt;
    }
    return arguments;
}

// Rebuilds the text that the sender signed: arguments and headers as "name"="value", entries in
// sorted order. The arguments a=1 and b=2 begin it with "a"="1","b"="2", and the headers follow at
// their sorted places. A change to the spelling or to the set of headers breaks every signature.
bool isSigned(const HttpRequest& request, const Call::Arguments& arguments)
{
    std::vector<std::string> entries;
    const auto add = [&entries](std::string_view name, std::string_view value) {
        entries.push_back(fmt::format(R"("{}"="{}",)", name, value));
    };
    for (const auto& [key, value] : arguments)
        add(key, value);
    for (const char* name : {"x-request-app-version", "x-request-resource-version", SERIAL})
        add(name, request.header(name));
    // A request without a token leaves the entry out altogether, rather than signing an empty
    // value.
    if (const std::string token = request.header(ACCESS_TOKEN); !token.empty())
        add(ACCESS_TOKEN, token);
    std::ranges::sort(entries);

    std::string text = fmt::format("{}", fmt::join(entries, ""));
    // Drops the comma after the last entry. The text cannot be empty, as three headers are added
    // whether they were sent or not.
    text.pop_back();
    return equalInConstantTime(hmac<SHA256>(text, engine::Config::text("link.signingKey")), request.header(SIGNATURE));
}

// Takes the call by value because handlers change it, for instance to leave `issuedToken`, while
// `executeOnce` holds it as const.
Outcome execute(const Command& command, Call call)
{
    Object answer{{"resultCode", 0}, {"message", ""}};
    answer.merge(command.handler(call));
    return {answer.text(), call.issuedToken};
}

/// The answer is stored in the transaction of the command itself, so that a crash cannot part them.
Outcome executeOnce(const Command& command, const Call& call, const HttpRequest& request)
{
    // The signature covers the arguments and the access token, so the same serial with other
    // arguments or under another session counts as a new request.
    const std::string id = fmt::format("{} {} {}", command.name, request.header(SERIAL), request.header(SIGNATURE));
    // The token is returned with the body because the reply to a repeat must again be proved with
    // it.
    if (const auto earlier = call.db.row("SELECT body, issued_token FROM answers WHERE request = ?", id)) {
        const std::string token = earlier->text("issued_token");
        return {earlier->text("body"), token.empty() ? std::nullopt : std::optional(token)};
    }

    // The handler works on a copy of the call, so a user id that it sets does not show here: the
    // answer is filed under the account that sent the request.
    const Outcome outcome = execute(command, call);
    // Commands without a session share account 0, by the same rule.
    call.db.run("INSERT INTO answers (request, issued_token, body, user_id, answered) VALUES (?, ?, ?, ?, ?)", id,
                outcome.issuedToken.value_or(""), outcome.body, call.userId, call.now);
    // Both conditions must hold. If an account's answers have the ids 1 to 120, the subquery finds
    // the 100th latest, 21, and only 1 to 20 may go, once they are older than 900 seconds. With
    // fewer than 100 answers it finds null, and nothing is deleted.
    call.db.run("DELETE FROM answers WHERE user_id = ?1 AND answered < ?2 AND id < "
                "(SELECT id FROM answers WHERE user_id = ?1 ORDER BY id DESC LIMIT 1 OFFSET ?3)",
                call.userId, call.now - ANSWERS_KEPT_SECONDS, ANSWERS_KEPT_PER_ACCOUNT - 1);
    return outcome;
}

Outcome carryOut(World& world, const std::string& name, const HttpRequest& request, int64_t userId,
                 const Call::Arguments& arguments)
{
    const Command* command = Command::find(name);
    if (!command) {
        engine::Misses::record("command", name);
        return outcomeOf({ResultCode::NoRules, fmt::format("This server has no rules for \"{}\".", name)});
    }

    Outcome outcome;
    try {
        world.transact([&](Context& context) {
            context.userId = userId;
            Call call(context, arguments);
            call.nonce = std::strtoll(request.header("x-request-nonce").c_str(), nullptr, 10);
            // The few commands without arguments cost nothing and must be answered afresh.
            outcome = arguments.empty() ? execute(*command, call) : executeOnce(*command, call, request);
        });
    } catch (const Refusal& refusal) {
        // A refusal leaves the handler before `executeOnce` stores anything, so a repeat of a
        // refused request runs the command again.
        return outcomeOf(refusal);
    }
    return outcome;
}

HttpReply provedReply(const Outcome& outcome, const HttpRequest& request, int64_t now)
{
    // A fresh serial goes into each proof, so a repeated request gets the stored body under a new
    // proof.
    const std::string serial = accounts::makeSecret();
    const std::string proved =
        fmt::format("{}&api_check_id={}&response_check_id={}", outcome.body, request.header(SERIAL), serial);
    // A command that signs in proves its answer with the token it has just issued, since the one
    // in the request, if any, is not the new session's.
    const std::string key = outcome.issuedToken.value_or(request.header(ACCESS_TOKEN));
    return {.body = outcome.body,
            .contentType = "application/json",
            .headers = {{"x-response-s-text", hmac<SHA256>(proved, key)},
                        {"x-response-server-serial", serial},
                        {"x-response-server-nonce", std::to_string(now)},
                        {"x-response-shard", accounts::SHARD}}};
}

}  // namespace

HttpReply answerCommand(World& world, const std::string& name, const HttpRequest& request,
                        const std::optional<Refusal>& forced)
{
    const Command* command = Command::find(name);
    // An unknown name is treated like a player's command, so a caller needs a session to be told
    // that there are no rules for it.
    const auto access = command ? command->access : Command::Access::Player;
    const bool isPlain = access == Command::Access::Plain;
    if (request.header("x-request-encrypt") != (isPlain ? "0" : "1") || request.header(SERIAL).size() != SERIAL_LENGTH)
        return HttpReply::error(BAD_REQUEST, "malformed headers");

    // Starts as an empty session, with user 0 and no key, which is what commands open to anyone go
    // on with. For a player's command the lookup replaces it, and leaves nothing when the token is
    // unknown.
    std::optional<accounts::Session> session = accounts::Session{};
    if (access == Command::Access::Player)
        world.transact(
            [&](Context& context) { session = accounts::findSession(context.db, request.header(ACCESS_TOKEN)); });
    if (!session)
        return HttpReply::error(UNAUTHORIZED, "no such session");

    Containers containers(session->bodyKey);
    // An empty body is passed on unopened, as a command without arguments.
    const auto body = isPlain || request.body.empty() ? request.body : containers.open(request.body);
    const auto arguments = body ? parseArguments(*body) : std::nullopt;
    if (!arguments)
        return HttpReply::error(BAD_REQUEST, "malformed body");
    if (!isSigned(request, *arguments))
        return HttpReply::error(FORBIDDEN, "wrong signature");

    // A forced refusal takes effect only after all the checks, in place of the command, which does
    // not run.
    const Outcome outcome = forced ? outcomeOf(*forced) : carryOut(world, name, request, session->userId, *arguments);
    // The proof is made over the plain body, so it must come before sealing.
    HttpReply reply = provedReply(outcome, request, world.now());
    if (!isPlain) {
        reply.body = containers.seal(reply.body);
        reply.contentType = "application/octet-stream";
    }
    return reply;
}

// Answers 0 when the request carries no token of a session, without refusing it.
int64_t senderOf(World& world, const HttpRequest& request)
{
    int64_t account = 0;
    world.transact([&](Context& context) {
        if (const auto session = accounts::findSession(context.db, request.header(ACCESS_TOKEN)))
            account = session->userId;
    });
    return account;
}

}  // namespace server
