#pragma once

#include "base/resources/PackManager.h"
#include "engine/services/ZipArchive.h"

#include <map>

struct PackInnerInfo;

/// The hook that the game installs: it finds a file's pack in the index and deciphers the entries that need it.
class CustomPackManager : public PackManager {
public:
    void term() override;
    bool tryLoadFile(const std::string& name, std::string* buffer) override;

protected:
    const std::string* _isExistFile(const std::string& name) override;

private:
    const std::string* _isExistFileSub(const std::string& name, const PackInnerInfo** info);

    std::map<std::string, std::unique_ptr<engine::ZipArchive>> _openArchives;
};
