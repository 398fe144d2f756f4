/*
 * Loads a ConstData from a temporary folder of links to the sample tables. An edit swaps a link
 * for a real file or deletes it, and shows in the data only after the next load(). Edits return
 * the object so that they can be chained.
 */
#include "support/MasterData.h"

#include "data/json/Json.h"
#include "engine/services/Files.h"

#include <fmt/format.h>

namespace support {

std::filesystem::path sampleTableFolder()
{
    return contentFolder() / "files" / "dat";
}

MasterData::MasterData()
{
    for (const auto& file : std::filesystem::directory_iterator(sampleTableFolder()))
        std::filesystem::create_symlink(file.path(), _folder.path() / file.path().filename());
    if (!load())
        throw std::runtime_error("The sample game's master data does not load");
}

MasterData& MasterData::write(const std::string& table, const std::string& text)
{
    // With the link gone, the write cannot pass through it into the shared sample table.
    remove(table);
    engine::Files::write(_file(table), text);
    return *this;
}

// With a first sample row of {"a":1,"b":2}, the row "a": 7 becomes {"a": 7,"b":2}. Rows come
// without braces, and the sample table needs at least one row to copy from.
MasterData& MasterData::patch(const std::string& table, const std::vector<std::string>& rows)
{
    const json::Document sample(engine::Files::readText((sampleTableFolder() / (table + ".json")).string()));
    const std::string firstRow = sample.root()[table]["entry"].elements().at(0).text();
    std::vector<std::string> objects;
    for (const std::string& row : rows) {
        const json::Document given("{" + row + "}");
        json::Document others(firstRow);
        for (const auto& [name, value] : given.root().members())
            others.removeMember(name);
        // Drops the opening brace. If only "}" is left, the row named all the members and no comma
        // may follow it.
        const std::string rest = others.root().text().substr(1);
        objects.push_back("{" + row + (rest == "}" ? "" : ",") + rest);
    }
    return write(table, fmt::format("[{}]", fmt::join(objects, ",")));
}

MasterData& MasterData::remove(const std::string& table)
{
    // Deletes the link and not its target; a table that is already gone is no error.
    std::filesystem::remove(_file(table));
    return *this;
}

MasterData& MasterData::restore(const std::string& table)
{
    remove(table);
    std::filesystem::create_symlink(sampleTableFolder() / _file(table).filename(), _file(table));
    return *this;
}

bool MasterData::load()
{
    return _data.loadData(folder());
}

std::filesystem::path MasterData::_file(const std::string& table) const
{
    return _folder.path() / (table + ".json");
}

}  // namespace support
