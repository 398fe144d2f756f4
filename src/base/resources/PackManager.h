#pragma once

#include "engine/services/Files.h"

#include <list>
#include <mutex>
#include <unordered_map>

/// The engine's read hook: a file is looked for in the mounted archives before the search paths. Thread-safe.
/// This base finds a file by asking every archive.
class PackManager : public engine::ReadHook {
public:
    /// Installs a plain PackManager when there is none.
    static PackManager* getInstance();
    static void setInstance(std::shared_ptr<PackManager> manager);
    static void destroyInstance();

    virtual PackManager* init() { return this; }
    /// Unmounts everything.
    virtual void term();

    /// False when there is no such file.
    virtual bool addPack(const std::string& path);
    virtual bool isPackManaged(const std::string& path);

    /// These two consult the packs only.
    virtual bool tryLoadFile(const std::string& name, std::string* buffer);
    virtual bool isExistFile(const std::string& name);

    virtual int32_t getPackCount();

    std::optional<std::string> read(const std::string& name) final;
    bool exists(const std::string& name) final;

protected:
    virtual void _clearNameCache();
    /// The path of the pack that holds the file, or null. The lock must be held.
    virtual const std::string* _isExistFile(const std::string& name);

    std::recursive_mutex _mutex;
    std::list<std::string> packs;  ///< full paths, in the order of mounting

private:
    std::unordered_map<std::string, const std::string*> _nameCache;
};
