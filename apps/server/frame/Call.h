#pragma once

#include "server/frame/Database.h"
#include "server/frame/Refusal.h"

#include <map>

class ConstData;

namespace engine {
class Random;
}

namespace server {

class Catalog;

/// What rules work with, inside one transaction.
struct Context {
    Database& db;
    const ConstData& master;
    Catalog& catalog;
    engine::Random& random;      ///< seeded; for the game's chances, never for secrets
    const std::string& address;  ///< "https://host:port"
    int64_t now;                 ///< Unix seconds
    int64_t userId = 0;          ///< 0 before signing in
};

/// One command being carried out. Keys are lower case, as they arrive. An argument that is absent or malformed is
/// refused with `BadArgument`.
class Call : public Context {
public:
    using Arguments = std::map<std::string, std::string, std::less<>>;

    Call(const Context& context, Arguments arguments) : Context(context), _arguments(std::move(arguments)) {}

    bool has(std::string_view key) const { return _arguments.contains(key); }
    const std::string& text(std::string_view key) const;
    /// A text that was sent as Base64.
    std::string decodedText(std::string_view key) const;

    int32_t integer(std::string_view key) const;
    int32_t integer(std::string_view key, int32_t least, int32_t most) const;
    int32_t integerOr(std::string_view key, int32_t whenAbsent) const { return has(key) ? integer(key) : whenAbsent; }
    int64_t integer64(std::string_view key) const;
    /// False when absent.
    bool flag(std::string_view key) const { return integerOr(key, 0) != 0; }

    /// An empty value is an empty list.
    std::vector<int32_t> integers(std::string_view key, char separator = ',') const;
    /// "1,2|3" is {{1, 2}, {3}}.
    std::vector<std::vector<int32_t>> groups(std::string_view key) const;

    /// The request's "x-request-nonce"; 0 when that is not a number.
    int64_t nonce = 0;
    /// The access token that this answer hands out, and is proved with. Only the commands that sign in set it.
    std::optional<std::string> issuedToken;

private:
    Arguments _arguments;
};

/// The pieces between separators; none for an empty text.
std::vector<std::string_view> split(std::string_view text, char separator);

}  // namespace server
