#pragma once

#include "engine/base/Object.h"

/// The boot scene's setting record.
struct BootSettingData : engine::Object {
    bool reset = false;  ///< skip the splash and the opening movie
};
