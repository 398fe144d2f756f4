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
    const char* separator = directory.empty() || directory.ends_with('/') ? "" : "/";
    return directory + separator + name + (name.ends_with(".json") ? "" : ".json");
}

bool TableFile::parse(std::string_view text, const std::string& name, json::Field records, int32_t& numResults)
{
    return parseInPlace(std::string(text), name, records, numResults);
}

bool TableFile::parseInPlace(std::string&& text, const std::string& name, json::Field records, int32_t& numResults)
{
    if (!text.starts_with('{'))
        return json::read(text, records);
    return json::attempt([&] {
        const json::Document document(std::move(text));
        const json::Value table = document.root()[name];
        table.read("entry", records);
        table.read("num_results", numResults);
    });
}
