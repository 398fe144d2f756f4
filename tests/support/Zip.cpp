#include "support/Zip.h"

#include <stdexcept>

#include <zip.h>

namespace support {

void writeZip(const std::filesystem::path& file, const std::map<std::string, std::string>& entries)
{
    std::filesystem::create_directories(file.parent_path());
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
    for (const auto& [name, bytes] : entries) {
        const auto index =
            zip_file_add(archive, name.c_str(), zip_source_buffer(archive, bytes.data(), bytes.size(), 0), 0);
        zip_set_file_compression(archive, index, ZIP_CM_STORE, 0);
    }
    if (zip_close(archive) != 0)
        throw std::runtime_error("cannot write " + file.string());
}

}  // namespace support
