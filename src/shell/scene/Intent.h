#pragma once

#include "engine/services/Value.h"

/// What one scene tells the next. The keys are those of the receiver's typed intent (`shell/intents/`), which alone
/// writes and reads them, and any of them may be missing.
using Intent = engine::ValueMap;

/// The entry converted to the fallback's type; the fallback when it or the whole intent is missing.
template <class T>
T intentValue(const Intent* intent, std::string_view key, T fallback)
{
    return intent ? engine::valueOr(*intent, key, fallback) : fallback;
}
