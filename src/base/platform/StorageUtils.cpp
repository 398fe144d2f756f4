/*
 * Asks the Java side for the resource folder and the free space. The folder is kept from
 * initialize until finalize; outside that span, paths are built without a folder.
 */
#include "base/platform/StorageUtils.h"

#include "host/Java.h"

namespace {

constexpr int64_t MEBIBYTE = 1024 * 1024;

std::string resourcePath;

}  // namespace

std::string StorageUtilsPlatform::getResourcePath()
{
    const auto folder = host::ask({host::FILE_CLASS, "getResourcePath", "()Ljava/lang/String;"}, std::string());
    return folder.empty() ? folder : folder + "/";
}

int64_t StorageUtilsPlatform::getStorageFreeSpace()
{
    return host::ask<int64_t>({host::FILE_CLASS, "getFreeSpace", "()J"}, 0);
}

void StorageUtils::initialize()
{
    resourcePath = StorageUtilsPlatform::getResourcePath();
}

void StorageUtils::finalize()
{
    resourcePath.clear();
}

const std::string& StorageUtils::getResourcePath()
{
    return resourcePath;
}

std::string& StorageUtils::makeResourcePath(std::string& out, const char* name)
{
    return out = resourcePath + (name ? name : "");
}

int32_t StorageUtils::getStorageFreeSpace()
{
    // Adding a MiB less one byte rounds the division up: 0 bytes give 0, 1 gives 1, 1048577 give
    // 2.
    return static_cast<int32_t>((StorageUtilsPlatform::getStorageFreeSpace() + MEBIBYTE - 1) / MEBIBYTE);
}
