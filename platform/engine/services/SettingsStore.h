#pragma once

#include "engine/services/Value.h"

#include <filesystem>
#include <mutex>
#include <optional>

namespace engine {

/// The player's saved settings by key, in one file. Thread-safe. Changes reach the disk at the frame's end at the
/// latest, and a kill at any moment leaves the old or the new contents.
class SettingsStore {
public:
    /// The store in the profile's folder, opened on first use unless another was put in its place.
    static SettingsStore& shared();

    /// Writes and closes the shared store and puts this one, which may be null, in its place.
    static void setShared(std::unique_ptr<SettingsStore> store);

    /// Called at the end of every frame.
    static void flushShared();

    static std::filesystem::path defaultFile();

    explicit SettingsStore(std::filesystem::path file = defaultFile());
    virtual ~SettingsStore();

    bool getBoolForKey(const std::string& key, bool fallback = false) const;
    int32_t getIntegerForKey(const std::string& key, int32_t fallback = 0) const;
    float getFloatForKey(const std::string& key, float fallback = 0) const;
    double getDoubleForKey(const std::string& key, double fallback = 0) const;
    std::string getStringForKey(const std::string& key, const std::string& fallback = "") const;

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int32_t value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);

    virtual void deleteValueForKey(const std::string& key);
    void clear();

    /// Writes now, if anything has changed; false when the file could not be written.
    bool flush();

protected:
    /// Every value passes through these two as text, so a subclass can change how it is stored.
    virtual std::optional<std::string> load(const std::string& key) const;
    virtual void store(const std::string& key, const std::string& text);

private:
    template <class T>
    T _get(const std::string& key, T fallback) const;

    std::filesystem::path _file;
    mutable std::mutex _mutex;
    ValueMap _values;
    bool _changed = false;
};

}  // namespace engine
