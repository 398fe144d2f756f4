#pragma once

#include <map>
#include <memory>
#include <string>

struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace engine {

/// A FreeType library, the font files that its faces are reading and a face of each file. Fonts share its ownership,
/// so it goes with the last of them.
class FontLibrary {
public:
    /// The library of the engine's own labels.
    static const std::shared_ptr<FontLibrary>& shared();

    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    /// Null when FreeType could not start.
    FT_LibraryRec_* handle() const { return _handle; }

    /// The file's bytes, read once for all who hold them; null when it is missing or empty.
    std::shared_ptr<const std::string> openFile(const std::string& name);

    /// The file's face with its Unicode character map chosen, opened once and kept, since opening a large face
    /// costs as much as drawing many glyphs: fonts of every size share it, each with a size of its own that it
    /// activates before it uses the face. Null when the file is missing or is no font that maps characters.
    std::shared_ptr<FT_FaceRec_> openFace(const std::string& name);

    /// Makes the next font read its file again, for every file whose name contains the text.
    void forgetFiles(const std::string& namePart);

private:
    FT_LibraryRec_* _handle = nullptr;
    std::map<std::string, std::weak_ptr<const std::string>> _files;
    std::map<std::string, std::shared_ptr<FT_FaceRec_>> _faces;
};

}  // namespace engine
