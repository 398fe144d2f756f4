#pragma once

#include "engine/services/SettingsStore.h"

/// Everything small that the game keeps on the device, through the store's `get...ForKey` and `set...ForKey`.
/// Keys and values are enciphered on disk. An empty text reads as absent.
class UserPreferences : public engine::SettingsStore {
public:
    /// Opens the profile's preferences as the engine's shared store.
    static void setupUserPreferences();

    /// Null before the set-up.
    static UserPreferences* getInstance();

    static void deleteAllKey();

    void deleteValueForKey(const std::string& key) override;

protected:
    std::optional<std::string> load(const std::string& key) const override;
    void store(const std::string& key, const std::string& text) override;
};
