/*
 * Makes a room's three keys and checks what a player sends back, both from the same secret. The
 * cipher key, the vector and the ticket's MAC are HMACs over texts with different prefixes, so
 * none can stand in for another. The check derives them again from the user and shard it is sent.
 * Deciphering only recovers the ticket; the MAC proves it.
 */
#include "server/relay/RoomTickets.h"

#include "base/crypto/Hex.h"
#include "base/crypto/aesManager.h"
#include "base/crypto/hmac.h"
#include "server/frame/Call.h"

#include <fmt/format.h>

#include <charconv>

namespace server::tickets {

namespace {

constexpr size_t KEY_CHARACTERS = 16;
constexpr size_t VECTOR_BYTES = 16;
constexpr size_t LONGEST_AUTHENTICATION = 4096;

std::string mac(const std::string& secret, const std::string& text)
{
    return hmac<SHA256>(text.data(), text.size(), secret.data(), secret.size());
}

std::string cipherKey(const std::string& secret, const std::string& auid, const std::string& shard)
{
    return mac(secret, fmt::format("cipher|{}|{}", auid, shard)).substr(0, KEY_CHARACTERS);
}

/// Upper-case, as the game's servers write it.
std::string vector(const std::string& secret, const std::string& auid, const std::string& shard)
{
    const std::string digits = mac(secret, fmt::format("vector|{}|{}", auid, shard)).substr(0, 2 * VECTOR_BYTES);
    return bin2hex(hex2bin(digits));
}

constexpr std::string_view HOST = "host";
constexpr std::string_view GUEST = "guest";

std::string ticketMac(const std::string& secret, std::string_view room, std::string_view auid, std::string_view expires,
                      std::string_view role)
{
    return mac(secret, fmt::format("ticket|{}|{}|{}|{}", room, auid, expires, role));
}

// The whole text must be one decimal number: "12x", an empty text and a value too large for
// int64_t all give nothing.
std::optional<int64_t> number(std::string_view text)
{
    int64_t value = 0;
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || parsed.ec != std::errc() || parsed.ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

}  // namespace

RoomKeys issue(const std::string& secret, const std::string& room, int64_t auid, const std::string& shard, int64_t now,
               Role role)
{
    const std::string auidText = std::to_string(auid);
    // With now at 1000 this is 2800, so a host with auid 42 gets for room R1 the ticket
    // "R1.42.2800.host." followed by the MAC.
    const std::string expires = std::to_string(now + LIFETIME);
    const std::string_view roleText = role == Role::Host ? HOST : GUEST;
    return {cipherKey(secret, auidText, shard), vector(secret, auidText, shard),
            fmt::format("{}.{}.{}.{}.{}", room, auidText, expires, roleText,
                        ticketMac(secret, room, auidText, expires, roleText))};
}

::rooms::Verdict check(const std::string& secret, const std::string& authentication, int64_t now)
{
    const ::rooms::Verdict refused{::rooms::AuthenticationFailed};
    if (secret.empty() || authentication.size() > LONGEST_AUTHENTICATION)
        return refused;
    std::string user, shard, data;
    for (const std::string_view pair : split(authentication, '&')) {
        const size_t equals = pair.find('=');
        // Without "=" the whole pair is the name and its value is empty. A name given twice keeps
        // the last value, and unknown names are passed over.
        const std::string_view name = pair.substr(0, equals);
        const std::string value(equals == std::string_view::npos ? "" : pair.substr(equals + 1));
        if (name == "user")
            user = value;
        else if (name == "shard")
            shard = value;
        else if (name == "data")
            data = value;
    }
    if (!number(user) || data.empty())
        return refused;

    aesManager cipher;
    if (cipher.initialize(cipherKey(secret, user, shard), hex2bin(vector(secret, user, shard))) != 0)
        return refused;
    std::string ticket;
    cipher.decryptCBC(data.c_str(), static_cast<int>(data.size()), ticket);
    // Zero bytes left at the end would count as part of the MAC and make it differ. A text of
    // zeros alone becomes empty.
    ticket.erase(ticket.find_last_not_of('\0') + 1);

    const std::vector<std::string_view> parts = split(ticket, '.');
    // The auid in the ticket must be the user sent beside it, since that user becomes the
    // identity.
    if (parts.size() != 5 || parts[0].empty() || parts[1] != user || (parts[3] != HOST && parts[3] != GUEST))
        return refused;
    const auto expires = number(parts[2]);
    if (!expires || !equalInConstantTime(parts[4], ticketMac(secret, parts[0], parts[1], parts[2], parts[3])))
        return refused;
    // Asked only once the MAC has matched, so that "expired" is said of genuine tickets alone. A
    // ticket expiring at 2800 still admits at 2800, but not at 2801.
    if (*expires < now)
        return {::rooms::TicketExpired};
    return {::rooms::Ok, {user, std::string(parts[0]), parts[3] == HOST}};
}

}  // namespace server::tickets
