#pragma once

#include "engine/services/Value.h"

/// What one scene tells the next. The keys are those of the receiver's typed intent (`shell/intents/`), which alone
/// writes and reads them, and any of them may be missing.
using Intent = engine::ValueMap;
