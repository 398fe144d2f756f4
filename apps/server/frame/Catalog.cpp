/*
 * Reads a server table from disk on its first use and keeps the parsed document in `_tables`, so
 * the same `Catalog` does not notice a file that changes later.
 */
#include "server/frame/Catalog.h"

#include "data/master/SampleCalendar.h"

#include <fstream>

namespace server {

json::Value Catalog::_table(const std::string& name)
{
    if (!_tables.contains(name)) {
        std::ifstream file(_folder / (name + ".json"));
        if (!file)
            throw std::runtime_error("the server has no table \"" + name + '"');
        std::string text(std::istreambuf_iterator<char>(file), {});
        sample_calendar::lay("server/" + name, text);
        _tables.emplace(name, json::Document(text));
    }
    return _tables.at(name).root();
}

}  // namespace server
