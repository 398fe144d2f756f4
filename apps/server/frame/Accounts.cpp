/*
 * Keeps accounts and their sessions in the store, and runs what the areas have registered for new
 * accounts, fixtures and named values. `create` and `openSession` take plain secrets and pass them
 * through `digest` before they are stored; the lookups digest their argument in the same way, so
 * both sides must keep using the same function. The functions that take a context act on its
 * `userId`, which `create` sets.
 */
#include "server/frame/Accounts.h"

#include "base/crypto/Hex.h"
#include "base/crypto/SHA256.h"
#include "server/frame/Area.h"

#include <fmt/format.h>

#include <algorithm>
#include <random>

namespace server::accounts {

namespace {

// A device's uuid and a token are as good as a password, so only their digests are kept.
const Schema schema("accounts", {R"(
    CREATE TABLE accounts (
        id INTEGER PRIMARY KEY,
        device_digest TEXT NOT NULL UNIQUE,
        game_uuid TEXT NOT NULL,
        created_at INTEGER NOT NULL);
    CREATE TABLE sessions (
        user_id INTEGER PRIMARY KEY REFERENCES accounts,
        token_digest TEXT NOT NULL UNIQUE,
        body_key TEXT NOT NULL);
)"});

const AccountValue userIdValue("user_id", "SELECT ?1");

/// An account that has only just been made.
const Fixture registered("registered", 0, [](Context&) {});

// Takes the entries by value, so that sorting leaves the registry as it was. Equal orders keep
// their order of registration, which C++ does not fix between source files; a share that builds on
// another needs a higher order.
template <class Entry>
void applyInOrder(std::vector<const Entry*> entries, Context& context)
{
    std::ranges::stable_sort(entries, {}, &Entry::order);
    for (const Entry* entry : entries)
        entry->apply(context);
}

}  // namespace

int64_t findByDevice(Database& db, const std::string& deviceUuid)
{
    // Without a row the value is null, which `integer` turns into 0. SQLite numbers such rows from
    // 1, so 0 cannot be mistaken for an account.
    return db.value("SELECT id FROM accounts WHERE device_digest = ?", digest(deviceUuid)).integer();
}

std::string gameUuid(Context& context)
{
    return context.db.value("SELECT game_uuid FROM accounts WHERE id = ?", context.userId).text();
}

void create(Context& context, const std::string& deviceUuid)
{
    // The id must be in the context before the areas' shares run, since they find the account
    // through it.
    context.userId = context.db.insert("INSERT INTO accounts (device_digest, game_uuid, created_at) VALUES (?, ?, ?)",
                                       digest(deviceUuid), makeSecret(), context.now);
    applyInOrder(NewAccount::all(), context);
}

// Expects a finished digest, unlike `create`, and stores it as it is. The column is unique, so a
// device that already has another account makes the update throw.
void moveToDevice(Context& context, const std::string& deviceDigest)
{
    context.db.run("UPDATE accounts SET device_digest = ? WHERE id = ?", deviceDigest, context.userId);
    context.db.run("DELETE FROM sessions WHERE user_id = ?", context.userId);
}

void applyFixture(Context& context, std::string_view name)
{
    // Several areas may register a share under one name, and all of them are applied.
    auto shares = Fixture::all();
    std::erase_if(shares, [name](const Fixture* fixture) { return fixture->name != name; });
    if (shares.empty())
        throw std::runtime_error(fmt::format("there is no account fixture \"{}\"", name));
    applyInOrder(shares, context);
}

namespace {

struct NamedValue {
    const AccountValue& value;
    int64_t id;
};

NamedValue findValue(std::string_view name)
{
    // "coin:12" is split into the name "coin" and the id 12. Without a colon, `substr` takes the
    // whole name and the id is 0.
    const size_t colon = name.find(':');
    const auto found = std::ranges::find(AccountValue::all(), name.substr(0, colon), &AccountValue::name);
    if (found == AccountValue::all().end())
        throw std::runtime_error(fmt::format("the server knows no value \"{}\"", name));
    return {**found, colon == name.npos ? 0 : std::stoll(std::string(name.substr(colon + 1)))};
}

}  // namespace

std::string readValue(Context& context, std::string_view name)
{
    const NamedValue found = findValue(name);
    return found.value.read(context, found.id).text();
}

void writeValue(Context& context, std::string_view name, int32_t num)
{
    const NamedValue found = findValue(name);
    if (!found.value.write)
        throw std::runtime_error(fmt::format("the server can tell \"{}\" but not set it", name));
    found.value.write(context, found.id, num);
}

std::string openSession(Context& context, const std::string& sharedKey)
{
    const std::string token = makeSecret();
    // The user id is the primary key, so this replaces the user's earlier row, and the old token
    // is no longer found.
    context.db.run("INSERT OR REPLACE INTO sessions VALUES (?, ?, ?)", context.userId, digest(token),
                   digest(sharedKey));
    return token;
}

std::optional<Session> findSession(Database& db, const std::string& token)
{
    const auto row = db.row("SELECT user_id, body_key FROM sessions WHERE token_digest = ?", digest(token));
    if (!row)
        return std::nullopt;
    return Session{row->integer64("user_id"), hex2bin(row->text("body_key"))};
}

std::string digest(const std::string& secret)
{
    return SHA256()(secret);
}

std::string makeSecret()
{
    std::random_device device;
    // Eight words of 32 bits are 32 bytes, hence 64 digits.
    std::array<uint32_t, 8> words;
    std::ranges::generate(words, std::ref(device));
    return toLowerHex(words.data(), sizeof words);
}

}  // namespace server::accounts
