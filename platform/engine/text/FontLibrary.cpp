/*
 * Opens font files from memory and keeps one FreeType face for each name. openFace takes the bytes
 * from openFile, and the face's deleter holds them. The bytes are recorded only weakly, so they go
 * with their last holder, while _faces keeps each face until forgetFiles or the destructor drops
 * it.
 */
#include "engine/text/FontLibrary.h"

#include "engine/services/Files.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace engine {
namespace {

bool selectCharacterMap(FT_Face face)
{
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) == 0)
        return true;
    // Without a Unicode map, the first map with a known encoding is taken, as a symbol font may
    // have.
    for (int i = 0; i < face->num_charmaps; ++i) {
        if (face->charmaps[i]->encoding != FT_ENCODING_NONE)
            return FT_Set_Charmap(face, face->charmaps[i]) == 0;
    }
    return false;
}

}  // namespace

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
    // The fonts that held the faces are gone, since they hold the library.
    _faces.clear();
    // Comes after the faces, because FT_Done_FreeType also destroys any face still open, and their
    // deleters would then free them a second time.
    if (_handle)
        FT_Done_FreeType(_handle);
}

std::shared_ptr<const std::string> FontLibrary::openFile(const std::string& name)
{
    if (auto bytes = _files[name].lock())
        return bytes;

    auto bytes = std::make_shared<const std::string>(Files::readText(name));
    // Nothing is recorded for a missing or empty file, so a later call reads it again.
    if (bytes->empty())
        return nullptr;
    _files[name] = bytes;
    return bytes;
}

std::shared_ptr<FT_FaceRec_> FontLibrary::openFace(const std::string& name)
{
    if (const auto found = _faces.find(name); found != _faces.end())
        return found->second;

    std::shared_ptr<const std::string> bytes = _handle ? openFile(name) : nullptr;
    FT_Face face = nullptr;
    if (!bytes || FT_New_Memory_Face(_handle, reinterpret_cast<const FT_Byte*>(bytes->data()),
                                     static_cast<FT_Long>(bytes->size()), 0, &face) != 0)
        return nullptr;
    // The face reads the bytes for as long as it lives.
    std::shared_ptr<FT_FaceRec_> shared(face, [bytes](FT_Face done) { FT_Done_Face(done); });
    // On failure the shared pointer closes the face, and nothing is kept.
    if (!selectCharacterMap(face))
        return nullptr;
    _faces[name] = shared;
    return shared;
}

void FontLibrary::forgetFiles(const std::string& namePart)
{
    // Both maps have to let go: a kept face would be returned without a look at the file, and
    // bytes that a font still holds would be found again by openFile. Fonts that hold an old face
    // keep it and its bytes.
    std::erase_if(_files, [&](const auto& entry) { return entry.first.find(namePart) != std::string::npos; });
    std::erase_if(_faces, [&](const auto& entry) { return entry.first.find(namePart) != std::string::npos; });
}

}  // namespace engine
