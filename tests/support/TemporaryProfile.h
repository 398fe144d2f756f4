#pragma once

#include "host/desktop/DesktopJava.h"
#include "support/Paths.h"

namespace support {

/// A blank device: an empty profile folder, a fresh desktop Java side and no recorded misses. Settings that are
/// overridden while it exists go back to normal with it.
class TemporaryProfile {
public:
    TemporaryProfile();
    ~TemporaryProfile();

    const std::filesystem::path& path() const { return _folder.path(); }
    host::DesktopJava& java() const { return *_java; }

private:
    TemporaryFolder _folder;
    std::shared_ptr<host::DesktopJava> _java = std::make_shared<host::DesktopJava>();
};

}  // namespace support
