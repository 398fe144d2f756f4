#pragma once

#include <cstdint>
#include <string>

namespace json {
class Archive;
}

/// The version of the resources on the server.
struct PackVersionInfo {
    int32_t common = 0;   ///< major
    int32_t version = 0;  ///< minor
    int32_t cri = 0;      ///< the key of the sound files
    std::string iv;       ///< of every enciphered pack entry

    void serialize(json::Archive& ar);
};

/// A file that can be downloaded.
struct PackFileInfo {
    std::string packname;
    int32_t filesize = 0;
    std::string hash;    ///< SHA-256, in upper case
    int32_t dltype = 0;  ///< the download level from which the file is needed
    std::string folder;
    int32_t pack = 0;  ///< 0: a loose file, opened by path; otherwise an archive to mount
    int32_t event_id = 0;

    /// The hexadecimal form is the file's name on the server and on disk.
    std::string getPackName(bool asHex) const;
    std::string getFilePath() const;

    void serialize(json::Archive& ar);
};

/// A file inside a pack.
struct PackInnerInfo {
    std::string filename;
    int32_t filesize = 0;  ///< before enciphering
    std::string packname;
    int32_t encode = 0;
    std::string key;

    void serialize(json::Archive& ar);
};
