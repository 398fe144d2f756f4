#pragma once

#include "engine/layout/LayoutLoader.h"

namespace engine {

/// Reads and parses a layout and every layout nested in it, and loads their sprite sheets, without building a node:
/// for a worker that gets a screen ready, so that the screen's first frame only builds.
void preloadLayout(const LayoutLoader::Source& source);

}  // namespace engine
