#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

/// The deployment's settings (hosts, keys, folders), read from settings.json on first use. Thread-safe.
///
/// A key is a path such as "server.address". A value may quote another as "${server.address}". The file is the one
/// that ORVN_SETTINGS names, or else the first settings.json at or above the library's folder.
class Config {
public:
    /// A value longer than this once its quotes are filled in reads as empty, with a recorded miss and a line on
    /// the error output. Hosts, keys and paths need far less.
    static constexpr size_t LONGEST_VALUE = 4096;

    static constexpr const char* SERVER_ADDRESS = "server.address";          ///< ORVN_SERVER overrides it
    static constexpr const char* SERVER_CERTIFICATE = "server.certificate";  ///< ORVN_CERTIFICATE overrides it
    static constexpr const char* ASSET_FOLDER = "folders.assets";            ///< ORVN_ASSETS overrides it
    static constexpr const char* PROFILE_FOLDER = "folders.profile";         ///< ORVN_PROFILE_FOLDER overrides it

    /// Empty, and a recorded miss, when there is no such setting.
    static std::string text(std::string_view key);
    static int integer(std::string_view key);

    /// A setting that names a file or folder; a relative one starts at the settings file. Empty stays empty.
    static std::filesystem::path path(std::string_view key);

    /// Overrides a setting for this process.
    static void set(std::string_view key, std::string value);

    /// Drops the overrides and reads the file and the environment again.
    static void reload();
};

}  // namespace engine
