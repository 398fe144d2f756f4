#pragma once

#include <filesystem>

namespace server {

/// The server's self-signed certificate for the loopback address, and its key.
struct Certificate {
    /// Makes them at the first start.
    static Certificate loadOrMake(const std::filesystem::path& folder);

    std::filesystem::path file;
    std::filesystem::path keyFile;
};

}  // namespace server
