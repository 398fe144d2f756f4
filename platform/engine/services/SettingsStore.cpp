/*
 * Holds the settings in a map that is read from the file once, on construction, and written back
 * whole when something has changed. The typed getters and setters convert to and from text and go
 * through `load` and `store`, which lock the object's own mutex. A separate mutex guards the
 * pointer to the shared store.
 */
#include "engine/services/SettingsStore.h"

#include "engine/services/Files.h"
#include "engine/services/ValueJson.h"

namespace engine {

namespace {

// A store's own mutex is taken while this one is held, so the two must never be locked in the
// opposite order.
std::mutex sharedMutex;
std::unique_ptr<SettingsStore> sharedStore;

}  // namespace

SettingsStore& SettingsStore::shared()
{
    std::scoped_lock lock(sharedMutex);
    // Also makes a new default store after `setShared` was given null. The returned reference is
    // good only until the store is replaced.
    if (!sharedStore)
        sharedStore = std::make_unique<SettingsStore>();
    return *sharedStore;
}

void SettingsStore::setShared(std::unique_ptr<SettingsStore> store)
{
    std::scoped_lock lock(sharedMutex);
    // The assignment destroys the old store, whose destructor flushes it, before the lock is
    // released.
    sharedStore = std::move(store);
}

void SettingsStore::flushShared()
{
    std::scoped_lock lock(sharedMutex);
    if (sharedStore)
        sharedStore->flush();
}

std::filesystem::path SettingsStore::defaultFile()
{
    return Files::writablePath() + "preferences.json";
}

SettingsStore::SettingsStore(std::filesystem::path file) : _file(std::move(file))
{
    // A text that does not parse leaves the map empty, and so does one whose top level is no
    // object.
    if (const auto saved = parseJsonValue(Files::readDisk(_file).value_or("")))
        _values = saved->asMap();
}

SettingsStore::~SettingsStore()
{
    flush();
}

template <class T>
T SettingsStore::_get(const std::string& key, T fallback) const
{
    const auto text = load(key);
    // The fallback serves only a missing key; text that is no number reads as zero.
    return text ? Value(*text).as<T>() : fallback;
}

bool SettingsStore::getBoolForKey(const std::string& key, bool fallback) const
{
    return getIntegerForKey(key, fallback) != 0;
}

void SettingsStore::setBoolForKey(const std::string& key, bool value)
{
    setIntegerForKey(key, value);
}

int32_t SettingsStore::getIntegerForKey(const std::string& key, int32_t fallback) const
{
    return _get(key, fallback);
}

void SettingsStore::setIntegerForKey(const std::string& key, int32_t value)
{
    store(key, Value(value).asString());
}

float SettingsStore::getFloatForKey(const std::string& key, float fallback) const
{
    return _get(key, fallback);
}

void SettingsStore::setFloatForKey(const std::string& key, float value)
{
    store(key, Value(value).asString());
}

double SettingsStore::getDoubleForKey(const std::string& key, double fallback) const
{
    return _get(key, fallback);
}

void SettingsStore::setDoubleForKey(const std::string& key, double value)
{
    store(key, Value(value).asString());
}

std::string SettingsStore::getStringForKey(const std::string& key, const std::string& fallback) const
{
    return _get(key, fallback);
}

void SettingsStore::setStringForKey(const std::string& key, const std::string& value)
{
    store(key, value);
}

void SettingsStore::deleteValueForKey(const std::string& key)
{
    std::scoped_lock lock(_mutex);
    // The `|=` keeps an earlier unsaved change when this key was absent.
    _changed |= _values.erase(key) > 0;
}

void SettingsStore::clear()
{
    std::scoped_lock lock(_mutex);
    _changed |= !_values.empty();
    _values.clear();
}

bool SettingsStore::flush()
{
    std::scoped_lock lock(_mutex);
    if (_changed)
        _changed = !Files::write(_file, toJsonText(_values));
    return !_changed;
}

std::optional<std::string> SettingsStore::load(const std::string& key) const
{
    std::scoped_lock lock(_mutex);
    const auto found = _values.find(key);
    return found == _values.end() ? std::nullopt : std::optional(found->second.asString());
}

void SettingsStore::store(const std::string& key, const std::string& text)
{
    std::scoped_lock lock(_mutex);
    Value& slot = _values[key];
    // Must compare before the assignment. A new key's slot is null, which differs from any text,
    // so it counts as a change.
    _changed |= slot != Value(text);
    slot = text;
}

}  // namespace engine
