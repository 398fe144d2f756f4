#include "support/Paths.h"

#include <cstdlib>
#include <stdexcept>

namespace fs = std::filesystem;

namespace support {

fs::path programFolder()
{
    return fs::read_symlink("/proc/self/exe").parent_path();
}

// Found from the program's place (build/PRESET/bin), because a compiled-in path would defeat the compiler cache.
fs::path projectRoot()
{
    return programFolder().parent_path().parent_path().parent_path();
}

fs::path contentFolder()
{
    return projectRoot() / "build/content";
}

TemporaryFolder::TemporaryFolder()
{
    std::string pattern = fs::temp_directory_path() / "orvn-XXXXXX";
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    _path = pattern;
}

TemporaryFolder::~TemporaryFolder()
{
    std::error_code ignored;
    fs::remove_all(_path, ignored);
}

}  // namespace support
