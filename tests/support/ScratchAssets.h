#pragma once

#include "engine/base/Color.h"
#include "support/Paths.h"

#include <string>
#include <vector>

namespace support {

/// A folder in front of the search paths, for files that a test makes up. It starts with a font and no recorded misses.
class ScratchAssets {
public:
    static constexpr const char* FONT = "fonts/FGFont.ttf";

    ScratchAssets();
    ~ScratchAssets();

    void write(const std::string& name, std::string_view contents) const;
    void writePicture(const std::string& name, int32_t width, int32_t height, engine::Rgba color) const;

private:
    TemporaryFolder _folder;
    std::vector<std::string> _formerSearchPaths;
};

}  // namespace support
