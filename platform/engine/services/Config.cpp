#include "engine/services/Config.h"

#include "engine/services/Files.h"
#include "engine/services/Misses.h"
#include "engine/services/ValueJson.h"

#include <cstdlib>
#include <dlfcn.h>
#include <mutex>

namespace fs = std::filesystem;

namespace engine {

namespace {

constexpr const char* FILE_NAME = "settings.json";
constexpr int MAX_QUOTING_DEPTH = 8;

constexpr std::pair<const char*, const char*> ENVIRONMENT_OVERRIDES[] = {
    {"ORVN_SERVER", Config::SERVER_ADDRESS},
    {"ORVN_CERTIFICATE", Config::SERVER_CERTIFICATE},
    {"ORVN_ASSETS", Config::ASSET_FOLDER},
    {"ORVN_PROFILE_FOLDER", Config::PROFILE_FOLDER},
};

fs::path findFile()
{
    std::error_code ignored;
    if (const char* named = std::getenv("ORVN_SETTINGS"))
        return fs::absolute(named, ignored);

    Dl_info library{};
    dladdr(reinterpret_cast<void*>(&findFile), &library);
    fs::path folder = fs::weakly_canonical(library.dli_fname ? library.dli_fname : "", ignored).parent_path();
    while (folder.has_relative_path() && !fs::exists(folder / FILE_NAME, ignored))
        folder = folder.parent_path();
    return folder / FILE_NAME;
}

struct Settings {
    fs::path file = findFile();
    std::map<std::string, std::string, std::less<>> values;

    Settings()
    {
        if (const auto document = parseJsonValue(Files::readDisk(file).value_or("")))
            add("", document->asMap());
        for (const auto& [variable, key] : ENVIRONMENT_OVERRIDES) {
            if (const char* value = std::getenv(variable))
                values[key] = value;
        }
    }

    void add(const std::string& prefix, const ValueMap& section)
    {
        for (const auto& [name, value] : section) {
            if (value.getType() == Value::Type::Map)
                add(prefix + name + ".", value.asMap());
            else
                values[prefix + name] = value.asString();
        }
    }

    std::string resolve(std::string_view key, int depth = 0) const
    {
        const auto found = values.find(key);
        if (found == values.end() || depth > MAX_QUOTING_DEPTH) {
            Misses::record("setting", key);
            return {};
        }
        std::string text = found->second;
        for (size_t open = text.find("${"); open != text.npos; open = text.find("${", open)) {
            const size_t close = text.find('}', open);
            if (close == text.npos)
                break;
            const std::string quoted = resolve(text.substr(open + 2, close - open - 2), depth + 1);
            text.replace(open, close - open + 1, quoted);
            open += quoted.size();
        }
        return text;
    }
};

std::mutex settingsMutex;

Settings& settings()
{
    static Settings instance;
    return instance;
}

}  // namespace

std::string Config::text(std::string_view key)
{
    std::scoped_lock lock(settingsMutex);
    return settings().resolve(key);
}

int Config::integer(std::string_view key)
{
    return Value(text(key)).asInt();
}

fs::path Config::path(std::string_view key)
{
    std::scoped_lock lock(settingsMutex);
    const std::string value = settings().resolve(key);
    return value.empty() ? fs::path() : settings().file.parent_path() / value;
}

void Config::set(std::string_view key, std::string value)
{
    std::scoped_lock lock(settingsMutex);
    settings().values[std::string(key)] = std::move(value);
}

void Config::reload()
{
    std::scoped_lock lock(settingsMutex);
    settings() = Settings();
}

}  // namespace engine
