#pragma once

#include "engine/layout/LayoutLoader.h"

namespace engine {

/// Reads and parses a layout and every layout nested in it, and loads their sprite sheets, without building a node:
/// for a worker that gets a screen ready, so that the screen's first frame only builds.
void preloadLayout(const LayoutLoader::Source& source);

/// Draws ahead the glyphs of texts that a screen will give to the text nodes of that name in the layout, or in the
/// layouts nested in it, as their atlas would draw them. A text that is shown in another font or size is drawn by its
/// atlas, as it would be without this.
void preloadNodeTexts(const LayoutLoader::Source& source, std::string_view nodeName,
                      const std::vector<std::string>& texts);

}  // namespace engine
