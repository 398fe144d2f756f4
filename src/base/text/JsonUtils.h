#pragma once

#include "data/json/Libraries.h"

#include <string>

/// Forgiving access to raw JSON documents.
class JsonUtils {
public:
    /// False, with `out` unchanged, for a missing or empty file.
    static bool loadToString(std::string& out, const std::string& path);

    /// True whenever the file has any content: the document tells whether it parsed.
    static bool loadToJsonDoc(rapidjson::Document& document, const std::string& path);

    /// The rows of a table file, whatever the table is called.
    static const rapidjson::Value* getEntryValue(const rapidjson::Document* document);

    /// A fraction is cut off.
    static int32_t getInteger(const rapidjson::Value& object, const char* name, int32_t fallback = 0);
    static float getFloat(const rapidjson::Value& object, const char* name, float fallback = 0);
    static const char* getString(const rapidjson::Value& object, const char* name, const char* fallback = nullptr);
};
