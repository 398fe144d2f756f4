#pragma once

#include <cstdint>
#include <string>

namespace server {

/// Why a command was not carried out. The game's error tables choose the dialog by this number.
enum class ResultCode : int32_t {
    Maintenance = 2,
    AppOutdated = 3,
    ResourcesOutdated = 9,
    NoRules = 1001,
    BadArgument = 1002,
    NotOwned = 1003,
    CannotAfford = 1004,
    NotAvailable = 1005,  ///< locked, over, full, or done already
    SignInFailed = 1006,
    NoSuchPlayer = 1007,  ///< an id that no account has
};

/// Thrown to end a command: everything it changed is rolled back, and the player is told why.
struct Refusal {
    ResultCode code;
    std::string message;
};

[[noreturn]] inline void refuse(ResultCode code, std::string message)
{
    throw Refusal{code, std::move(message)};
}

/// Refuses unless the condition holds.
inline void require(const auto& condition, ResultCode code, std::string message)
{
    if (!condition)
        refuse(code, std::move(message));
}

}  // namespace server
