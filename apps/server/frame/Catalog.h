#pragma once

#include "data/json/Json.h"

#include <filesystem>

namespace server {

/// The tables that only the server reads. Each is a bare array, which the content tool builds as "server/NAME.json".
class Catalog {
public:
    explicit Catalog(std::filesystem::path folder, std::filesystem::path masterFolder = {})
        : _folder(std::move(folder)), _masterFolder(std::move(masterFolder))
    {}

    /// Where the game's own master tables are, for the few that the server reads beside its own.
    const std::filesystem::path& masterFolder() const { return _masterFolder; }

    /// Throws when the table is missing or does not fit the record.
    template <class Record>
    std::vector<Record> rows(const std::string& name)
    {
        return _table(name).as<std::vector<Record>>();
    }

private:
    json::Value _table(const std::string& name);

    std::filesystem::path _folder;
    std::filesystem::path _masterFolder;
    std::map<std::string, json::Document> _tables;
};

}  // namespace server
