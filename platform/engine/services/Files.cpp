/*
 * Finds files by name, reads them whole and writes them by way of a draft. Reads and existence
 * checks go to the hook when one is set, and otherwise through fullPath, which tries the search
 * paths in order and then the asset folder. The hook and the search paths share one mutex, which
 * is held just long enough to copy or change them, so hooks and disk work run without it.
 */
#include "engine/services/Files.h"

#include "engine/services/Config.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace fs = std::filesystem;

namespace engine {

namespace {

using OpenFile = std::unique_ptr<std::FILE, decltype(&std::fclose)>;

std::mutex stateMutex;
std::shared_ptr<ReadHook> readHook;
std::vector<std::string> searchPaths;

// XDG_DATA_HOME counts unless it is empty. Otherwise a HOME of /home/me gives
// /home/me/.local/share/orvn/default.
fs::path defaultProfileFolder()
{
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    const fs::path root = data && *data ? fs::path(data) : fs::path(home ? home : ".") / ".local/share";
    return root / "orvn/default";
}

bool writeInPlace(const fs::path& file, std::string_view contents)
{
    OpenFile stream(std::fopen(file.c_str(), "wb"), &std::fclose);
    if (!stream)
        return false;
    const bool written =
        contents.empty() || std::fwrite(contents.data(), 1, contents.size(), stream.get()) == contents.size();
    // Closing flushes the buffer, so a full disk may show up only here. The stream is released
    // first so that it is not closed twice, and it is closed even after a failed write.
    return std::fclose(stream.release()) == 0 && written;
}

}  // namespace

std::optional<std::string> Files::read(const std::string& name)
{
    // The copy of the pointer keeps the hook alive through the call if another thread replaces it.
    const auto hook = getReadHook();
    return hook ? hook->read(name) : readUnhooked(name);
}

std::string Files::readText(const std::string& name)
{
    return read(name).value_or("");
}

bool Files::exists(const std::string& name)
{
    const auto hook = getReadHook();
    return hook ? hook->exists(name) : !fullPath(name).empty();
}

void Files::setReadHook(std::shared_ptr<ReadHook> hook)
{
    std::scoped_lock lock(stateMutex);
    // After the swap the parameter holds the old hook, which is let go after the lock is, so its
    // destructor may call Files.
    readHook.swap(hook);
}

std::shared_ptr<ReadHook> Files::getReadHook()
{
    std::scoped_lock lock(stateMutex);
    return readHook;
}

std::string Files::fullPath(const std::string& name)
{
    if (name.starts_with('/'))
        return isFile(name) ? name : "";

    const fs::path assets = Config::path(Config::ASSET_FOLDER);
    for (const auto& folder : getSearchPaths()) {
        // An absolute search folder replaces the asset folder when joined. The first match wins.
        if (const fs::path candidate = assets / folder / name; isFile(candidate))
            return candidate;
    }
    const fs::path bundled = assets / name;
    return isFile(bundled) ? bundled.string() : "";
}

std::optional<std::string> Files::readUnhooked(const std::string& name)
{
    // A name found nowhere gives an empty path, which has no size and so reads as nothing.
    return readDisk(fullPath(name));
}

void Files::addSearchPath(const std::string& folder, bool inFront)
{
    std::scoped_lock lock(stateMutex);
    // A folder already listed moves instead of appearing twice: adding b in front of a, b gives b,
    // a.
    std::erase(searchPaths, folder);
    searchPaths.insert(inFront ? searchPaths.begin() : searchPaths.end(), folder);
}

void Files::setSearchPaths(std::vector<std::string> folders)
{
    std::scoped_lock lock(stateMutex);
    searchPaths = std::move(folders);
}

std::vector<std::string> Files::getSearchPaths()
{
    std::scoped_lock lock(stateMutex);
    return searchPaths;
}

std::string Files::writablePath()
{
    const fs::path chosen = Config::path(Config::PROFILE_FOLDER);
    // Joining an empty name adds the closing slash.
    return (chosen.empty() ? defaultProfileFolder() : chosen) / "";
}

std::optional<std::string> Files::readDisk(const fs::path& file)
{
    const auto length = size(file);
    const OpenFile stream(length ? std::fopen(file.c_str(), "rb") : nullptr, &std::fclose);
    if (!stream)
        return std::nullopt;
    std::string contents(static_cast<size_t>(*length), '\0');
    // A short read gives nothing instead of half a file. An empty file passes with 0 equal to 0
    // and gives an empty text.
    if (std::fread(contents.data(), 1, contents.size(), stream.get()) != contents.size())
        return std::nullopt;
    return contents;
}

fs::path Files::draftOf(const fs::path& file)
{
    // The draft lies in the same folder, since a rename cannot cross file systems.
    return file.string() + ".new";
}

bool Files::write(const fs::path& file, std::string_view contents)
{
    createDirectory(file.parent_path());
    const fs::path draft = draftOf(file);
    // The rename replaces the old file in one step, and happens only once the draft is fully
    // written and closed. A folder that could not be made shows up here as a draft that cannot be
    // opened.
    if (writeInPlace(draft, contents) && std::rename(draft.c_str(), file.c_str()) == 0)
        return true;
    removeFile(draft);
    return false;
}

std::optional<int64_t> Files::size(const fs::path& file)
{
    std::error_code error;
    const auto bytes = fs::file_size(file, error);
    return error ? std::nullopt : std::optional(static_cast<int64_t>(bytes));
}

bool Files::isFile(const fs::path& file)
{
    std::error_code ignored;
    return fs::is_regular_file(file, ignored);
}

bool Files::isDirectory(const fs::path& folder)
{
    std::error_code ignored;
    return fs::is_directory(folder, ignored);
}

bool Files::createDirectory(const fs::path& folder)
{
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    // Asks again because create_directories also returns false for a folder that was already
    // there.
    return isDirectory(folder);
}

bool Files::removeFile(const fs::path& file)
{
    std::error_code ignored;
    // False also when there was nothing to remove.
    return fs::remove(file, ignored);
}

bool Files::removeDirectory(const fs::path& folder)
{
    std::error_code error;
    fs::remove_all(folder, error);
    // A folder that was not there counts as removed.
    return !error;
}

}  // namespace engine
