#include "base/platform/UserPreferences.h"

#include "base/crypto/aesManager.h"
#include "host/Java.h"

namespace {

std::string encipher(const std::string& plain)
{
    aesManager cipher;
    cipher.initialize();
    std::string hex;
    cipher.encryptCBC(plain.data(), static_cast<int>(plain.size()), hex);
    return hex;
}

std::string decipher(const std::string& hex)
{
    aesManager cipher;
    cipher.initialize();
    std::string padded;
    return cipher.decryptCBC(hex.c_str(), padded);
}

}  // namespace

void UserPreferences::setupUserPreferences()
{
    setShared(nullptr);  // an earlier store writes its changes before the file is read again
    setShared(std::make_unique<UserPreferences>());
}

UserPreferences* UserPreferences::getInstance()
{
    return dynamic_cast<UserPreferences*>(&shared());
}

void UserPreferences::deleteAllKey()
{
    // The Java side erases what it keeps; the engine's file is ours to empty.
    if (host::call({host::UTILITY_CLASS, "deleteAllKey", "()V"}))
        shared().clear();
}

void UserPreferences::deleteValueForKey(const std::string& key)
{
    SettingsStore::deleteValueForKey(encipher(key));
}

std::optional<std::string> UserPreferences::load(const std::string& key) const
{
    const auto stored = SettingsStore::load(encipher(key));
    if (!stored || stored->empty())
        return std::nullopt;
    return decipher(*stored);
}

void UserPreferences::store(const std::string& key, const std::string& text)
{
    SettingsStore::store(encipher(key), encipher(text));
}
