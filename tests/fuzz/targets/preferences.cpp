// The preferences file on the device, as the game opens it at its start. An input is the file as it is stored, with
// its names and values enciphered. When it reads as an object, its members are also stored as plain names and
// values, enciphered by the store, so that damage reaches the readers behind the cipher.

#include "Fuzz.h"

#include "base/crypto/aesManager.h"
#include "engine/services/Files.h"
#include "engine/services/SettingsStore.h"
#include "engine/services/ValueJson.h"
#include "support/LoadedAccount.h"

#include <fstream>

namespace {

// Made on first use, since libFuzzer asks for the seeds without a set-up when it only writes them out; taken down by
// tearDown only, as in the answers' target.
support::LoadedAccount* made = nullptr;

support::LoadedAccount& device()
{
    if (!made)
        made = new support::LoadedAccount();
    return *made;
}

std::string decipher(const std::string& hex)
{
    aesManager cipher;
    cipher.initialize();
    std::string plain;
    return cipher.decryptCBC(hex.c_str(), plain);
}

void writeFile(std::string_view text)
{
    engine::SettingsStore::setShared(nullptr);  // so that nothing writes over the file before it is read
    std::ofstream(engine::SettingsStore::defaultFile(), std::ios::binary | std::ios::trunc) << text;
    UserPreferences::setupUserPreferences();
}

/// What the game keeps there after a while of play.
std::string playedFile()
{
    device().connection->setUUID("fuzz-device", true);
    device().options->save(true);
    device().account->saveMapSaveData();
    device().account->saveEventSaveData();
    device().account->saveHistory(true, true, true);
    engine::SettingsStore::flushShared();
    return fuzz::fileText(engine::SettingsStore::defaultFile());
}

/// The same file with its names and values in the clear.
std::string plainFile(const std::string& stored)
{
    const auto values = engine::parseJsonValue(stored);
    if (!values)
        return {};
    engine::ValueMap plain;
    for (const auto& [name, value] : values->asMap())
        plain[decipher(name)] = decipher(value.asString());
    return engine::toJsonText(engine::Value(plain));
}

}  // namespace

namespace fuzz {

std::vector<std::string> seeds()
{
    const std::string stored = playedFile();
    return {stored, plainFile(stored), R"({"uuid": "a", "dbid": "s1", "OPT_KEY_VERSION": "1e999"})"};
}

void setUp()
{
    device();
}

void tearDown()
{
    delete made;
    made = nullptr;
}

void feed(std::string_view input)
{
    writeFile(input);
    UserPreferences& preferences = *UserPreferences::getInstance();
    const auto plain = engine::parseJsonValue(input);
    if (plain && plain->getType() == engine::Value::Type::Map) {
        for (const auto& [name, value] : plain->asMap()) {
            preferences.setStringForKey(name, value.asString());
            preferences.getBoolForKey(name);
            preferences.getIntegerForKey(name);
            preferences.getFloatForKey(name);
            preferences.getDoubleForKey(name);
        }
    }
    device().connection.emplace().init();
    device().options.emplace().load();
    device().restart();
}

}  // namespace fuzz
