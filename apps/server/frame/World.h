#pragma once

#include "engine/services/Random.h"
#include "server/frame/Call.h"
#include "server/frame/Catalog.h"

#include <mutex>

namespace server {

/// Everything that rules read and change, behind one lock: commands run one after another.
class World {
public:
    /// `dataFolder` holds the master tables, and has the catalog's folder beside it; without it both stay empty.
    /// With `laysSampleCalendar`, the process reads the tables that follow the sample's calendar moved to the week in
    /// which the store was made (see `sample_calendar`); without it, as they are written.
    World(const std::filesystem::path& storeFile, const std::filesystem::path& dataFolder, std::string address,
          uint32_t seed, std::function<int64_t()> clock, bool laysSampleCalendar = false);
    ~World();

    /// Runs the work in a transaction, which is kept only if it does not throw.
    void transact(const std::function<void(Context&)>& work);

    int64_t now() const { return _clock(); }

private:
    std::mutex _mutex;
    Database _db;
    std::unique_ptr<ConstData> _master;
    Catalog _catalog;
    engine::Random _random;
    std::string _address;
    std::function<int64_t()> _clock;
};

}  // namespace server
