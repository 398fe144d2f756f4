#include "base/resources/PackRecords.h"

#include "base/crypto/Hex.h"
#include "base/platform/StorageUtils.h"
#include "data/json/Json.h"

#include <algorithm>
#include <filesystem>

void PackVersionInfo::serialize(json::Archive& ar)
{
    JSON_FIELDS(ar, common, version, cri, iv);
}

std::string PackFileInfo::getPackName(bool asHex) const
{
    return asHex ? bin2hex(packname) : packname;
}

std::string PackFileInfo::getFilePath() const
{
    return StorageUtils::getResourcePath() + (folder.empty() ? "" : folder + "/") + getPackName(true);
}

void PackFileInfo::serialize(json::Archive& ar)
{
    JSON_FIELDS(ar, packname, filesize, hash, dltype, folder, pack, event_id);

    // The folder ends up in paths that are written and deleted, where a zero byte would also cut off the file name.
    const std::filesystem::path steps = folder;
    if (std::find(steps.begin(), steps.end(), "..") != steps.end() || folder.find('\0') != folder.npos)
        throw json::Error("a pack's folder leaves the resource folder");
}

void PackInnerInfo::serialize(json::Archive& ar)
{
    JSON_FIELDS(ar, filename, filesize, packname, encode, key);
}
