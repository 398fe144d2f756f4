#include "engine/text/FontLibrary.h"

#include "engine/services/Files.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace engine {

const std::shared_ptr<FontLibrary>& FontLibrary::shared()
{
    static const auto library = std::make_shared<FontLibrary>();
    return library;
}

FontLibrary::FontLibrary()
{
    if (FT_Init_FreeType(&_handle) != 0)
        _handle = nullptr;
}

FontLibrary::~FontLibrary()
{
    if (_handle)
        FT_Done_FreeType(_handle);
}

std::shared_ptr<const std::string> FontLibrary::openFile(const std::string& name)
{
    if (auto bytes = _files[name].lock())
        return bytes;

    auto bytes = std::make_shared<const std::string>(Files::readText(name));
    if (bytes->empty())
        return nullptr;
    _files[name] = bytes;
    return bytes;
}

void FontLibrary::forgetFiles(const std::string& namePart)
{
    std::erase_if(_files, [&](const auto& entry) { return entry.first.find(namePart) != std::string::npos; });
}

}  // namespace engine
