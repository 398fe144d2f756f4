#pragma once

#include <map>
#include <memory>
#include <string>

struct FT_LibraryRec_;

namespace engine {

/// A FreeType library and the font files that its faces are reading. Fonts share its ownership, so it goes with the
/// last of them.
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

    /// Makes the next font read its file again, for every file whose name contains the text.
    void forgetFiles(const std::string& namePart);

private:
    FT_LibraryRec_* _handle = nullptr;
    std::map<std::string, std::weak_ptr<const std::string>> _files;
};

}  // namespace engine
