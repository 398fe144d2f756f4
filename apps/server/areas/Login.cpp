// From the game's start to a session: getNativeToken, the account service, then sessionUpdate or createUser.

#include "server/areas/Login.h"

#include "data/json/Json.h"
#include "data/master/SampleCalendar.h"
#include "engine/services/Config.h"
#include "server/frame/Accounts.h"
#include "server/frame/Area.h"
#include "server/frame/World.h"

namespace server {

namespace {

constexpr int64_t ATTEMPT_SECONDS = 24 * 60 * 60;

/// A row follows one attempt to sign in, and goes when that ends.
const Schema schema("login", {R"(
    CREATE TABLE login_attempts (
        native_token TEXT PRIMARY KEY,
        session_id TEXT NOT NULL UNIQUE,
        shared_key TEXT NOT NULL,
        device_uuid TEXT,
        began_at INTEGER NOT NULL);
)"});

/// The days by which the sample's calendar is moved, so that the game reads its tables as the server does.
Object gameStart(Call&)
{
    return {{"data", "default"}, {"calendar_shift_days", sample_calendar::shiftDays()}};
}

Object getGameParam(Call& call)
{
    const auto help = [&call](const char* page) { return call.address + "/help/" + page + ".html"; };
    return {{"config", Object{{"resource_url", call.address + "/resources/"},
                              {"decryption_key", engine::Config::text("resources.indexKey")},
                              {"decryption_iv", engine::Config::text("resources.indexIv")},
                              {"ios_store_url", ""},
                              {"android_store_url", help("top")},
                              {"official_page", help("top")},
                              {"help_top", help("top")},
                              {"help_option", help("option")},
                              {"help_medal", help("medal")},
                              {"help_battle", help("battle")},
                              {"help_multi", help("multi")}}}};
}

Object getNativeToken(Call& call)
{
    const std::string token = accounts::makeSecret();
    call.db.run("DELETE FROM login_attempts WHERE began_at < ?", call.now - ATTEMPT_SECONDS);
    call.db.run("INSERT INTO login_attempts VALUES (?, ?, ?, NULL, ?)", token, accounts::makeSecret(),
                accounts::makeSecret(), call.now);
    return {{"result", Object{{"nativeToken", token}}}};
}

/// The attempt that the account service has vouched for; it serves only once.
Row takeAttempt(Call& call)
{
    const auto attempt = call.db.row(
        "DELETE FROM login_attempts WHERE session_id = ? AND device_uuid IS NOT NULL RETURNING device_uuid, shared_key",
        call.text("native_session_id"));
    require(attempt, ResultCode::SignInFailed, "This sign-in has expired.");
    return *attempt;
}

Object sessionUpdate(Call& call)
{
    const Row attempt = takeAttempt(call);
    call.userId = accounts::findByDevice(call.db, attempt.text("device_uuid"));
    const bool isRegistered = call.userId != 0;
    // A stranger's token proves this answer and opens nothing.
    call.issuedToken = isRegistered ? accounts::openSession(call, attempt.text("shared_key")) : accounts::makeSecret();
    return {{"is_registered", isRegistered}, {"token_hash", *call.issuedToken}};
}

Object createUser(Call& call)
{
    const Row attempt = takeAttempt(call);
    const std::string device = attempt.text("device_uuid");
    require(accounts::findByDevice(call.db, device) == 0, ResultCode::SignInFailed, "This device has an account.");
    accounts::create(call, device);
    call.issuedToken = accounts::openSession(call, attempt.text("shared_key"));
    return {{"uuid", accounts::gameUuid(call)}, {"shard_id", accounts::SHARD}, {"token_hash", *call.issuedToken}};
}

const Command commands[] = {
    {"gameStart", gameStart, Command::Access::Keyless},
    {"getGameParam", getGameParam, Command::Access::Keyless},
    {"getNativeToken", getNativeToken, Command::Access::Plain},
    {"sessionUpdate", sessionUpdate, Command::Access::Plain},
    {"createUser", createUser, Command::Access::Plain},
};

}  // namespace

HttpReply answerNativeSession(World& world, const HttpRequest& request)
{
    std::string UUID, nativeToken;
    const auto members = [&](json::Archive& ar) { JSON_FIELDS(ar, UUID, nativeToken); };
    if (!json::read(request.body, members) || UUID.empty())
        return HttpReply::error(BAD_REQUEST, "malformed body");

    // The same device may ask again, as it does when the answer was lost.
    std::optional<Row> attempt;
    world.transact([&](Context& context) {
        attempt = context.db.row(R"(
            UPDATE login_attempts SET device_uuid = ?1 WHERE native_token = ?2 AND ifnull(device_uuid, ?1) = ?1
            RETURNING session_id AS nativeSessionId, shared_key AS sharedSecurityKey)",
                                 UUID, nativeToken);
    });
    if (!attempt)
        return HttpReply::error(FORBIDDEN, "no such token");
    return {.body = attempt->json().text(), .contentType = "application/json"};
}

}  // namespace server
