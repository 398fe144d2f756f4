#include "server/frame/Catalog.h"

#include <fstream>

namespace server {

json::Value Catalog::_table(const std::string& name)
{
    if (!_tables.contains(name)) {
        std::ifstream file(_folder / (name + ".json"));
        if (!file)
            throw std::runtime_error("the server has no table \"" + name + '"');
        _tables.emplace(name, json::Document(std::string(std::istreambuf_iterator<char>(file), {})));
    }
    return _tables.at(name).root();
}

}  // namespace server
