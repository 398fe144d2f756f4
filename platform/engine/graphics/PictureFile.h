#pragma once

#include "engine/base/Geometry.h"
#include "engine/services/Files.h"
#include "engine/services/ValueJson.h"

/// What the readers of sprite sheets and of particle files share.
namespace engine::pictureFile {

/// Empty when the file is missing or is no JSON object.
inline ValueMap read(const std::string& path)
{
    const std::optional<Value> document = parseJsonValue(Files::readText(path));
    return document ? document->asMap() : ValueMap();
}

inline Value field(const ValueMap& fields, std::string_view key)
{
    const auto found = fields.find(key);
    return found == fields.end() ? Value() : found->second;
}

/// An element of a list of numbers; 0 past its end.
inline float number(const Value& list, size_t index)
{
    return index < list.asVector().size() ? list.asVector()[index].asFloat() : 0;
}

inline Vec2 pair(const Value& list)
{
    return {number(list, 0), number(list, 1)};
}

/// The name of a file that another file mentions.
inline std::string besides(const std::string& path, const std::string& relative)
{
    return (std::filesystem::path(path).parent_path() / relative).lexically_normal().generic_string();
}

}  // namespace engine::pictureFile
