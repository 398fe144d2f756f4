#pragma once

#include "data/master/ConstData.h"
#include "support/Paths.h"

#include <string>

namespace support {

/// The sample game's master tables as plain files.
std::filesystem::path sampleTableFolder();

/// A ConstData, and the running one while it lives, loaded with the sample game. Any table can be swapped for another.
///
///     support::MasterData master;
///     master.patch("unit", {R"("unit_id": 7, "rarity": 40)"}).load();
///     master->getUnitBase(7);
class MasterData {
public:
    MasterData();

    /// Makes the text the table's file.
    MasterData& write(const std::string& table, const std::string& text);
    /// Gives the table one row for each list of members; the others are those of its first row in the sample game.
    MasterData& patch(const std::string& table, const std::vector<std::string>& rows);
    MasterData& remove(const std::string& table);
    /// Goes back to the sample game's file.
    MasterData& restore(const std::string& table);
    bool load();

    /// For the loadData of the event data.
    std::string folder() const { return _folder.path().string(); }

    ConstData& operator*() { return _data; }
    ConstData* operator->() { return &_data; }

private:
    std::filesystem::path _file(const std::string& table) const;

    TemporaryFolder _folder;
    ConstData _data;
};

}  // namespace support
