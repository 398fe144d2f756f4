#pragma once

#include <filesystem>

namespace support {

/// The root of the checkout that this program was built in.
std::filesystem::path projectRoot();

/// The folder that holds the built programs and liborvn.so.
std::filesystem::path programFolder();

/// The content tool's output: assets/, resources/ and files/.
std::filesystem::path contentFolder();

/// A new, empty folder that is removed with everything in it when this object goes.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
};

}  // namespace support
