#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct zip;

namespace engine {

/// Archives come in downloaded packs, whose largest entry is a picture of under half a MiB: an entry that unpacks to
/// more than this is refused unread.
inline constexpr uint64_t LARGEST_ARCHIVE_ENTRY = 16 << 20;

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

    /// Nothing when the entry is absent, damaged, larger than `largest` or LARGEST_ARCHIVE_ENTRY, or larger than the
    /// archive's directory says; each but the first is recorded as a miss. Only the directory is read of one that it
    /// says is too large, and no more than it says of any other.
    std::optional<std::string> read(const std::string& name, uint64_t largest = LARGEST_ARCHIVE_ENTRY) const;

private:
    explicit ZipArchive(zip* handle) : _handle(handle) {}

    zip* _handle;
};

}  // namespace engine
