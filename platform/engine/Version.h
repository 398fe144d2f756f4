#pragma once

namespace engine {

/// The version of the platform layers.
const char* version();

}  // namespace engine
