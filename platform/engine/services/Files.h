#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Takes over the reading of files by name. It is called from any thread with no lock held, and may itself call Files.
class ReadHook {
public:
    virtual ~ReadHook() = default;
    virtual std::optional<std::string> read(const std::string& name) = 0;
    virtual bool exists(const std::string& name) = 0;
};

/// Finds, reads and writes files. Contents are bytes in a std::string. Thread-safe.
///
/// A name is absolute, or is looked for under the search paths and then in the asset folder. Nothing here records a
/// miss: the caller knows what kind of thing it was looking for.
class Files {
public:
    /// The whole file, through the read hook when there is one.
    static std::optional<std::string> read(const std::string& name);

    /// The same, with an empty text for a missing file.
    static std::string readText(const std::string& name);

    static bool exists(const std::string& name);

    /// Null removes the hook. Reads under way keep the old one alive.
    static void setReadHook(std::shared_ptr<ReadHook> hook);
    static std::shared_ptr<ReadHook> getReadHook();

    /// Where the name is on disk, whatever the hook holds; empty when it is nowhere.
    static std::string fullPath(const std::string& name);

    /// Reads by name without the hook.
    static std::optional<std::string> readUnhooked(const std::string& name);

    /// A relative search path starts at the asset folder.
    static void addSearchPath(const std::string& folder, bool inFront = false);
    static void setSearchPaths(std::vector<std::string> folders);
    static std::vector<std::string> getSearchPaths();

    /// The profile's folder for saved data, ending in a slash.
    static std::string writablePath();

    static std::optional<std::string> readDisk(const std::filesystem::path& file);

    /// Makes the folders on the way, and leaves either the old or the new contents if the process is killed.
    static bool write(const std::filesystem::path& file, std::string_view contents);
    /// Where `write` puts the new contents until they are whole.
    static std::filesystem::path draftOf(const std::filesystem::path& file);

    static std::optional<int64_t> size(const std::filesystem::path& file);
    static bool isFile(const std::filesystem::path& file);
    static bool isDirectory(const std::filesystem::path& folder);
    static bool createDirectory(const std::filesystem::path& folder);
    static bool removeFile(const std::filesystem::path& file);

    /// Removes the folder with everything in it.
    static bool removeDirectory(const std::filesystem::path& folder);
};

}  // namespace engine
