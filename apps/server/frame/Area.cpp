/*
 * Brings a store's tables up to date from the registered schemas, and looks up commands by name in
 * the same kind of registry.
 */
#include "server/frame/Area.h"

#include <algorithm>

namespace server {

void Schema::migrate(Database& db)
{
    Database::Transaction transaction(db);
    db.script("CREATE TABLE IF NOT EXISTS schema_steps (area TEXT PRIMARY KEY, done INTEGER NOT NULL)");
    for (const Schema* schema : all()) {
        // An area without a row starts at 0. With 1 done and two steps listed, only `steps[1]`
        // runs, so steps may be appended but not reordered or removed.
        int64_t done = db.value("SELECT done FROM schema_steps WHERE area = ?", schema->area).integer();
        for (; done < std::ssize(schema->steps); ++done)
            db.script(schema->steps[done]);
        db.run("INSERT OR REPLACE INTO schema_steps VALUES (?, ?)", schema->area, done);
    }
    transaction.commit();
}

const Command* Command::find(std::string_view name)
{
    const auto found = std::ranges::find(all(), name, &Command::name);
    return found == all().end() ? nullptr : *found;
}

AccountValue::AccountValue(const char* name, const char* sql)
    : AccountValue(name, [sql = std::string(sql)](Context& context, int64_t id) {
          // The store throws when values and parameters differ in number.
          const bool takesId = sql.find("?2") != sql.npos;
          return takesId ? context.db.value(sql, context.userId, id) : context.db.value(sql, context.userId);
      })
{}

}  // namespace server
