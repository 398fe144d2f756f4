#pragma once

#include <string>

namespace host {

/// The MD5 digest (RFC 1321) as 32 lower-case digits.
std::string md5Hex(std::string bytes);

}  // namespace host
