#pragma once

#include <cstdint>
#include <string>

/// The Java side's view of the storage.
class StorageUtilsPlatform {
public:
    /// Ends in a slash, unless the Java side has no answer.
    static std::string getResourcePath();
    /// In bytes.
    static int64_t getStorageFreeSpace();
};

/// The folder that downloaded resources live in.
class StorageUtils {
public:
    static void initialize();
    static void finalize();

    static const std::string& getResourcePath();
    /// `name` may be null.
    static std::string& makeResourcePath(std::string& out, const char* name);
    /// In MiB, rounded up.
    static int32_t getStorageFreeSpace();
};
