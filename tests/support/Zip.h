#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace support {

/// Writes an archive of uncompressed entries, by name.
void writeZip(const std::filesystem::path& file, const std::map<std::string, std::string>& entries);

/// Writes an archive of one deflated entry of that many zero bytes, which takes about a thousandth of that on disk and
/// no more than a chunk of memory to write.
void writeZeros(const std::filesystem::path& file, const std::string& name, uint64_t size);

}  // namespace support
