#pragma once

#include "data/json/Json.h"
#include "data/master/JsonSerializeRoot.h"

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

    /// A master table that the game reads too but `ConstData` does not keep, such as the events' own tables. A missing
    /// table has no rows.
    template <class Record>
    std::vector<Record> masterRows(const std::string& name) const
    {
        std::vector<Record> rows;
        if (!_masterFolder.empty())
            LoadJsonToVector(name, _masterFolder.string(), rows);
        return rows;
    }

private:
    json::Value _table(const std::string& name);

    std::filesystem::path _folder;
    std::filesystem::path _masterFolder;
    std::map<std::string, json::Document> _tables;
};

}  // namespace server
