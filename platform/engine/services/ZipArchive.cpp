/*
 * Reads ZIP entries into memory through libzip, treating an entry's size in the directory as a
 * claim to check. open() makes an object only around a handle that libzip gave, so the other
 * methods use it untested until the destructor lets it go.
 */
#include "engine/services/ZipArchive.h"

#include "engine/services/Misses.h"

#include <algorithm>

#include <zip.h>

namespace engine {

std::unique_ptr<ZipArchive> ZipArchive::open(const std::filesystem::path& file)
{
    zip* handle = zip_open(file.c_str(), ZIP_RDONLY, nullptr);
    if (!handle) {
        Misses::record("archive", file.string());
        return nullptr;
    }
    // The private constructor is out of reach of std::make_unique.
    return std::unique_ptr<ZipArchive>(new ZipArchive(handle));
}

ZipArchive::~ZipArchive()
{
    zip_discard(_handle);
}

bool ZipArchive::contains(const std::string& name) const
{
    return zip_name_locate(_handle, name.c_str(), 0) >= 0;
}

std::vector<std::string> ZipArchive::names() const
{
    std::vector<std::string> found;
    const zip_int64_t count = zip_get_num_entries(_handle, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        // An entry without a readable name is left out, so the list can be shorter than the count.
        if (const char* name = zip_get_name(_handle, i, 0))
            found.emplace_back(name);
    }
    return found;
}

std::optional<std::string> ZipArchive::read(const std::string& name, uint64_t largest) const
{
    if (!contains(name))
        return std::nullopt;

    zip_stat_t stat;
    zip_stat_init(&stat);
    // zip_stat can succeed without knowing the size, hence the test of the valid bit.
    const bool sized = zip_stat(_handle, name.c_str(), 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE) != 0;
    if (!sized || stat.size > std::min(largest, LARGEST_ARCHIVE_ENTRY)) {
        Misses::record("archive", name);
        return std::nullopt;
    }
    // Reading to the end, whatever size the directory claims, is what makes the library verify the checksum; a byte
    // more than the directory claims ends the read as damage.
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> entry(zip_fopen(_handle, name.c_str(), 0), &zip_fclose);
    std::string contents;
    contents.reserve(stat.size);
    char chunk[32 * 1024];
    // Stays -1 when the entry cannot be opened, so that the check after the loop refuses even one
    // of claimed size 0.
    zip_int64_t count = -1;
    while (entry && contents.size() <= stat.size && (count = zip_fread(entry.get(), chunk, sizeof chunk)) > 0)
        contents.append(chunk, static_cast<size_t>(count));
    if (count < 0 || contents.size() != stat.size) {
        Misses::record("archive", name);
        return std::nullopt;
    }
    return contents;
}

}  // namespace engine
