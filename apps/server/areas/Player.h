#pragma once

#include "server/frame/Call.h"

struct MGameBasicInfo;

/// The player's own row, in the table `players`: name, title, experience and stamina.
namespace server::player {

/// The id by which other players know an account.
constexpr int64_t auid(int64_t userId)
{
    return 100'000'000 + userId;
}

/// The same context, for rules that act on another account.
inline Context as(Context context, int64_t userId)
{
    context.userId = userId;
    return context;
}

const MGameBasicInfo& constants(const Context& context);

Row row(Context& context);
int32_t level(Context& context);
/// Each level that is reached adds its whole gauge to the stamina.
void addExperience(Context& context, int32_t gained);

/// With what has come back by now. It may be above the cap, and does not recover while it is.
int32_t stamina(Context& context);
/// Unchecked: rules go through `assets`.
void setStamina(Context& context, int32_t stamina);

/// A name that a player typed, refused if it is too long or not plain text.
std::string checkedName(std::string name, size_t mostCharacters);

/// The "u_user" of an answer.
Object json(Context& context);

}  // namespace server::player
