/*
 * Flattens a JSON settings file into a map of dotted keys, lays environment variables over it and
 * answers lookups by filling in the quotes in a value. The one Settings object is built at first
 * use, and every access to it happens under a single mutex. Quotes are filled in anew at each
 * lookup, so an override also shows in the settings that quote it.
 */
#include "engine/services/Config.h"

#include "engine/services/Files.h"
#include "engine/services/Misses.h"
#include "engine/services/ValueJson.h"

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <mutex>
#include <optional>

namespace fs = std::filesystem;

namespace engine {

namespace {

constexpr const char* FILE_NAME = "settings.json";
// Ends settings that quote themselves: the setting asked for has depth 0, and a quote at depth 9
// reads as empty with a recorded miss.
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
    // Made absolute because relative settings are later resolved against this file's folder.
    if (const char* named = std::getenv("ORVN_SETTINGS"))
        return fs::absolute(named, ignored);

    // The address of a function of its own tells which loaded library holds this code.
    Dl_info library{};
    dladdr(reinterpret_cast<void*>(&findFile), &library);
    fs::path folder = fs::weakly_canonical(library.dli_fname ? library.dli_fname : "", ignored).parent_path();
    // Stops at the root at the latest, so the result may name a file that does not exist.
    while (folder.has_relative_path() && !fs::exists(folder / FILE_NAME, ignored))
        folder = folder.parent_path();
    return folder / FILE_NAME;
}

struct Settings {
    fs::path file = findFile();
    std::map<std::string, std::string, std::less<>> values;

    Settings()
    {
        // Runs under settingsMutex, so it reads with readDisk: looking a file up by name would ask
        // Config for the asset folder and lock again.
        if (const auto document = parseJsonValue(Files::readDisk(file).value_or("")))
            add("", document->asMap());
        // Comes after the file so that the environment wins. A variable that is set but empty
        // counts too.
        for (const auto& [variable, key] : ENVIRONMENT_OVERRIDES) {
            if (const char* value = std::getenv(variable))
                values[key] = value;
        }
    }

    void add(const std::string& prefix, const ValueMap& section)
    {
        // A "server" section that holds "address" becomes the key "server.address".
        for (const auto& [name, value] : section) {
            if (value.getType() == Value::Type::Map)
                add(prefix + name + ".", value.asMap());
            else
                values[prefix + name] = value.asString();
        }
    }

    std::string resolve(std::string_view key) const
    {
        Resolution resolution;
        if (auto text = resolution.resolve(*this, key, 0))
            return std::move(*text);
        std::fprintf(stderr, "%s: the setting %.*s is longer than %zu bytes once its quotes are filled in\n",
                     file.c_str(), static_cast<int>(key.size()), key.data(), Config::LONGEST_VALUE);
        Misses::record("setting", key);
        return {};
    }

private:
    /// Fills each quoted setting in once for each depth, so that quotes of quotes cost no more than their text.
    struct Resolution {
        // The depth is part of the key because the same setting can give a different text near the
        // depth limit.
        std::map<std::pair<std::string, int>, std::optional<std::string>> done;

        /// None when the text grows past `Config::LONGEST_VALUE`.
        std::optional<std::string> resolve(const Settings& settings, std::string_view key, int depth)
        {
            const auto found = settings.values.find(key);
            if (found == settings.values.end() || depth > MAX_QUOTING_DEPTH) {
                Misses::record("setting", key);
                return std::string();
            }
            // The entry exists before its text does. Filling in recurses at depth + 1 only, so it
            // never meets this unfinished entry, and map references survive the insertions.
            auto [known, isNew] = done.try_emplace({std::string(key), depth});
            if (isNew)
                known->second = fillIn(settings, found->second, depth);
            return known->second;
        }

        std::optional<std::string> fillIn(const Settings& settings, std::string text, int depth)
        {
            for (size_t open = text.find("${"); open != text.npos; open = text.find("${", open)) {
                const size_t close = text.find('}', open);
                // A quote that is never closed stays in the text as it is.
                if (close == text.npos)
                    break;
                const auto quoted =
                    resolve(settings, std::string_view(text).substr(open + 2, close - open - 2), depth + 1);
                // Checked before the text grows: 13 bytes with a 4 byte quote and a 9 byte
                // replacement make 18.
                if (!quoted || text.size() - (close - open + 1) + quoted->size() > Config::LONGEST_VALUE)
                    return std::nullopt;
                text.replace(open, close - open + 1, *quoted);
                // Steps over the inserted text, whose own quotes are already filled in.
                open += quoted->size();
            }
            if (text.size() > Config::LONGEST_VALUE)
                return std::nullopt;
            return text;
        }
    };
};

std::mutex settingsMutex;

// Callers must hold settingsMutex.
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
    // Does not go through text, which would lock the same mutex again. An absolute value replaces
    // the parent folder when joined.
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
