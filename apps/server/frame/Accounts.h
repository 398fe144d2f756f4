#pragma once

#include "server/frame/Call.h"

/// Who is who: accounts, the devices that they are bound to, and their sessions.
namespace server::accounts {

/// There is one shard.
constexpr const char* SHARD = "s1";

struct Session {
    int64_t userId;
    std::string bodyKey;  ///< 32 bytes
};

/// 0 when the device has no account.
int64_t findByDevice(Database& db, const std::string& deviceUuid);
std::string gameUuid(Context& context);

/// Makes an account for the device, lets every area set it up, and makes it the context's user.
void create(Context& context, const std::string& deviceUuid);
/// Binds the context's user to a device that has no account, and ends the session of the device before.
void moveToDevice(Context& context, const std::string& deviceDigest);
/// Throws when no area knows the name.
void applyFixture(Context& context, std::string_view name);
std::string readValue(Context& context, std::string_view name);
/// Throws when no area knows the name, or when it is not a count that can be set.
void writeValue(Context& context, std::string_view name, int32_t num);

/// Ends the user's earlier session, and answers the new access token.
std::string openSession(Context& context, const std::string& sharedKey);
std::optional<Session> findSession(Database& db, const std::string& token);

/// 64 unguessable hexadecimal digits.
std::string makeSecret();
/// What the store keeps in place of a secret.
std::string digest(const std::string& secret);

}  // namespace server::accounts
