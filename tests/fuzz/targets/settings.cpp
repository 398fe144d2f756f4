// The deployment's settings file, as the game reads it at its start: each input is a whole settings.json, and every
// setting that it names is read, quotes filled in.

#include "Fuzz.h"

#include "engine/services/Config.h"
#include "engine/services/Misses.h"
#include "engine/services/ValueJson.h"
#include "support/Paths.h"

#include <cstdlib>
#include <fmt/format.h>
#include <fstream>

namespace {

// Made in setUp, and gone with it.
support::TemporaryFolder* folder = nullptr;

/// A file of about 400 bytes in which "a" quotes "b" ten times, "b" quotes "c" ten times, and so on for eight levels:
/// once filled in 100 MB, until a setting's length was bounded.
std::string quotingTenfold(const std::string& leaf)
{
    std::string file = "{\"q\": {";
    for (char key = 'a'; key < 'i'; ++key) {
        std::string value;
        for (int copy = 0; copy < 10; ++copy)
            value += fmt::format("${{q.{}}}", static_cast<char>(key + 1));
        file += fmt::format("\"{}\": \"{}\", ", key, value);
    }
    return file + fmt::format("\"i\": \"{}\"}}}}", leaf);
}

void collectKeys(const std::string& prefix, const engine::ValueMap& section, std::vector<std::string>& keys)
{
    for (const auto& [name, value] : section) {
        if (value.getType() == engine::Value::Type::Map)
            collectKeys(prefix + name + ".", value.asMap(), keys);
        else
            keys.push_back(prefix + name);
    }
}

}  // namespace

namespace fuzz {

std::vector<std::string> seeds()
{
    return {fileText(support::projectRoot() / "settings.json"), quotingTenfold("x"), quotingTenfold("")};
}

void setUp()
{
    folder = new support::TemporaryFolder();
    setenv("ORVN_SETTINGS", (folder->path() / "settings.json").c_str(), 1);
}

void tearDown()
{
    unsetenv("ORVN_SETTINGS");
    delete folder;
    folder = nullptr;
}

void feed(std::string_view input)
{
    std::ofstream(folder->path() / "settings.json", std::ios::binary | std::ios::trunc) << input;
    engine::Config::reload();
    std::vector<std::string> keys = {engine::Config::SERVER_ADDRESS, engine::Config::SERVER_CERTIFICATE};
    if (const auto document = engine::parseJsonValue(input);
        document && document->getType() == engine::Value::Type::Map)
        collectKeys("", document->asMap(), keys);
    for (const std::string& key : keys) {
        if (engine::Config::text(key).size() > engine::Config::LONGEST_VALUE)
            std::abort();
        engine::Config::path(key);
        engine::Config::integer(key);
    }
    engine::Misses::take();
}

}  // namespace fuzz
