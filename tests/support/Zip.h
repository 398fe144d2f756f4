#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace support {

/// Writes an archive of uncompressed entries, by name.
void writeZip(const std::filesystem::path& file, const std::map<std::string, std::string>& entries);

}  // namespace support
