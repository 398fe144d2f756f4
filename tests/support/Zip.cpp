/*
 * Writes zip archives with libzip: one from a map held in memory, and one whose single entry is
 * generated while it is being compressed. In both, adding an entry only records its source and the
 * bytes are read when `zip_close` runs, so the sources must stay alive until then. A close that
 * fails throws.
 */
#include "support/Zip.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include <zip.h>

namespace support {

void writeZip(const std::filesystem::path& file, const std::map<std::string, std::string>& entries)
{
    std::filesystem::create_directories(file.parent_path());
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
    for (const auto& [name, bytes] : entries) {
        // The last 0 of `zip_source_buffer` leaves the bytes with the caller: libzip neither
        // copies nor frees them, so `entries` must outlive `zip_close`.
        const auto index =
            zip_file_add(archive, name.c_str(), zip_source_buffer(archive, bytes.data(), bytes.size(), 0), 0);
        zip_set_file_compression(archive, index, ZIP_CM_STORE, 0);
    }
    if (zip_close(archive) != 0)
        throw std::runtime_error("cannot write " + file.string());
}

namespace {

struct Zeros {
    uint64_t size;
    uint64_t given = 0;
};

zip_int64_t supplyZeros(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command)
{
    Zeros& zeros = *static_cast<Zeros*>(state);
    switch (command) {
    // Rewinds, so that a source that is opened again supplies its full size once more.
    case ZIP_SOURCE_OPEN: zeros.given = 0; return 0;
    case ZIP_SOURCE_READ: {
        // A count of 0 tells libzip that the entry has ended. A size of 10 read in pieces of 8
        // gives the counts 8, 2 and 0.
        const uint64_t count = std::min<uint64_t>(length, zeros.size - zeros.given);
        std::memset(data, 0, count);
        zeros.given += count;
        return static_cast<zip_int64_t>(count);
    }
    case ZIP_SOURCE_STAT: {
        auto* stat = static_cast<zip_stat_t*>(data);
        zip_stat_init(stat);
        stat->size = zeros.size;
        stat->valid |= ZIP_STAT_SIZE;
        return sizeof(zip_stat_t);
    }
    // Two ints, the libzip and the system error code, both zero because supplying zeros cannot
    // fail.
    case ZIP_SOURCE_ERROR: std::memset(data, 0, 2 * sizeof(int)); return 2 * sizeof(int);
    case ZIP_SOURCE_CLOSE:
    case ZIP_SOURCE_FREE: return 0;
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default: return -1;
    }
}

}  // namespace

void writeZeros(const std::filesystem::path& file, const std::string& name, uint64_t size)
{
    std::filesystem::create_directories(file.parent_path());
    Zeros zeros{size};
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
    const auto index = zip_file_add(archive, name.c_str(), zip_source_function(archive, supplyZeros, &zeros), 0);
    zip_set_file_compression(archive, index, ZIP_CM_DEFLATE, 9);
    if (zip_close(archive) != 0)
        throw std::runtime_error("cannot write " + file.string());
}

}  // namespace support
