#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct zip;

namespace engine {

/// Reads a ZIP file. One thread at a time.
class ZipArchive {
public:
    /// Null, and a recorded miss, when the file is absent or is no archive.
    static std::unique_ptr<ZipArchive> open(const std::filesystem::path& file);

    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    bool contains(const std::string& name) const;
    std::vector<std::string> names() const;

    /// Nothing when the entry is absent or damaged; damage is recorded as a miss.
    std::optional<std::string> read(const std::string& name) const;

private:
    explicit ZipArchive(zip* handle) : _handle(handle) {}

    zip* _handle;
};

}  // namespace engine
