/*
 * Holds the server's state and lends it to one piece of work at a time. The constructor migrates
 * the store, then works out how far to move the sample's calendar, and only then loads the master
 * tables. After that, transact is the way in for work that reads or changes the store.
 */
#include "server/frame/World.h"

#include "data/master/ConstData.h"
#include "data/master/SampleCalendar.h"
#include "server/frame/Area.h"

namespace server {

namespace {

/// When the store was made, which the sample's calendar is laid around.
const Schema schema("calendar", {"CREATE TABLE store_made (at INTEGER NOT NULL)"});

int64_t madeAt(Database& db, int64_t now)
{
    // The first call stores its time and later ones return it, so a restart does not move the
    // calendar.
    if (const auto row = db.row("SELECT at FROM store_made"))
        return row->integer64("at");
    db.run("INSERT INTO store_made (at) VALUES (?)", now);
    return now;
}

}  // namespace

World::World(const std::filesystem::path& storeFile, const std::filesystem::path& dataFolder, std::string address,
             uint32_t seed, std::function<int64_t()> clock, bool laysSampleCalendar)
    : _db(storeFile), _master(ConstData::createInstance()),
      _catalog(dataFolder.parent_path() / "server",
               dataFolder.empty() ? dataFolder : std::filesystem::absolute(dataFolder)),
      _random(seed), _address(std::move(address)), _clock(std::move(clock))
{
    Schema::migrate(_db);
    // Read before the tables, which are moved as they load.
    sample_calendar::setShiftDays(laysSampleCalendar ? sample_calendar::shiftFor(madeAt(_db, now()), now()) : 0);
    if (!dataFolder.empty() && !_master->loadData(std::filesystem::absolute(dataFolder)))
        throw std::runtime_error("the master tables in " + dataFolder.string() + " could not be loaded");
}

World::~World() = default;

void World::transact(const std::function<void(Context&)>& work)
{
    // Taken first and so released last, when the transaction has ended. It is not recursive: work
    // that called transact again would wait for itself.
    const std::scoped_lock lock(_mutex);
    Database::Transaction transaction(_db);
    Context context{_db, *_master, _catalog, _random, _address, now()};
    work(context);
    transaction.commit();
}

}  // namespace server
