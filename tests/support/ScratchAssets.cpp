/*
 * Puts a temporary folder in front of the engine's search paths while the object lives, and writes
 * a test's files and pictures into it. The former paths are saved before the folder is added and
 * put back at the end.
 */
#include "support/ScratchAssets.h"

#include "engine/graphics/Image.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/services/Files.h"
#include "engine/services/Misses.h"

namespace support {

ScratchAssets::ScratchAssets() : _formerSearchPaths(engine::Files::getSearchPaths())
{
    std::filesystem::create_directories((_folder.path() / FONT).parent_path());
    // Linking succeeds even where this font is not installed; the lack shows only when the file is
    // opened.
    std::filesystem::create_symlink("/usr/share/fonts/opentype/mplus/Mplus1-Medium.otf", _folder.path() / FONT);
    engine::Files::addSearchPath(_folder.path().string(), true);
    engine::Misses::take();
}

ScratchAssets::~ScratchAssets()
{
    // This body runs before the members are destroyed, so the search paths let go of the folder
    // before it is deleted.
    engine::Files::setSearchPaths(_formerSearchPaths);
    engine::LayoutLoader::purge();
}

void ScratchAssets::write(const std::string& name, std::string_view contents) const
{
    engine::Files::write(_folder.path() / name, contents);
}

void ScratchAssets::writePicture(const std::string& name, int32_t width, int32_t height, engine::Rgba color) const
{
    const std::vector<uint8_t> bytes = engine::Image::filled(width, height, color).encodePng();
    write(name, std::string(bytes.begin(), bytes.end()));
}

}  // namespace support
