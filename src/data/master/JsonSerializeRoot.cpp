/*
 * Builds the .json path for a table name and reads that file whole, recording a miss when no text
 * comes back.
 */
#include "data/master/JsonSerializeRoot.h"

#include "engine/services/Files.h"
#include "engine/services/Misses.h"

bool loadDatFile(const std::string& path, std::string& buffer)
{
    buffer = engine::Files::readText(path);
    if (buffer.empty())
        engine::Misses::record("table", path);
    return !buffer.empty();
}

std::string TableFile::path(const std::string& name, const std::string& directory)
{
    // An empty directory gets no slash, which would make the path absolute.
    const char* separator = directory.empty() || directory.ends_with('/') ? "" : "/";
    return directory + separator + name + (name.ends_with(".json") ? "" : ".json");
}
