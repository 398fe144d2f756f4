#pragma once

#include <string>
#include <string_view>

namespace host {

/// The MD5 digest (RFC 1321) as 32 lower-case digits.
std::string md5Hex(std::string bytes);

/// The raw 16 bytes of the digest.
std::string md5(std::string bytes);

/// The keyed digest of RFC 2104 over MD5, as 32 lower-case digits: what only a holder of the key can make.
std::string hmacMd5Hex(std::string_view key, std::string_view message);

}  // namespace host
