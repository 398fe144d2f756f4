/*
 * Wraps an SQLite connection. The templates in the header turn their arguments into cells and pass
 * them to `_execute`, which prepares, binds and steps one statement and copies its rows out, so
 * that results do not depend on the statement any more. `script` goes around this path for SQL
 * without values. SQLite's failures end in `_throwError`, and a `Transaction` undoes its work when
 * such an exception unwinds it.
 */
#include "server/frame/Database.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>

namespace server {

namespace {

constexpr int BUSY_MILLISECONDS = 5000;

int bind(sqlite3_stmt* statement, int index, const Cell& cell)
{
    if (const auto* integer = std::get_if<int64_t>(&cell.value))
        return sqlite3_bind_int64(statement, index, *integer);
    if (const auto* real = std::get_if<double>(&cell.value))
        return sqlite3_bind_double(statement, index, *real);
    // SQLITE_STATIC makes SQLite use the text without copying it. That holds because the caller's
    // cells outlive the statement in `_execute`.
    if (const auto* text = std::get_if<std::string>(&cell.value))
        return sqlite3_bind_text64(statement, index, text->data(), text->size(), SQLITE_STATIC, SQLITE_UTF8);
    return sqlite3_bind_null(statement, index);
}

Cell readColumn(sqlite3_stmt* statement, int index)
{
    switch (sqlite3_column_type(statement, index)) {
    case SQLITE_NULL: return nullptr;
    case SQLITE_INTEGER: return sqlite3_column_int64(statement, index);
    case SQLITE_FLOAT: return sqlite3_column_double(statement, index);
    }
    // The text must be fetched before its size, since the fetch may convert the value and change
    // the byte count.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, index));
    return std::string_view(text, sqlite3_column_bytes(statement, index));
}

}  // namespace

int64_t Cell::integer() const
{
    // Cuts off the fraction, so 2.9 becomes 2. A text gives 0 even when it spells a number.
    if (const auto* real = std::get_if<double>(&value))
        return static_cast<int64_t>(*real);
    const auto* integer = std::get_if<int64_t>(&value);
    return integer ? *integer : 0;
}

std::string Cell::text() const
{
    return std::visit(
        []<class Held>(const Held& held) {
            if constexpr (std::is_null_pointer_v<Held>)
                return std::string();
            else
                return fmt::to_string(held);
        },
        value);
}

const Cell& Row::operator[](std::string_view column) const
{
    const auto found = std::ranges::find(_columns, column, &std::pair<std::string, Cell>::first);
    if (found == _columns.end())
        throw std::logic_error(fmt::format("no column \"{}\" in this row", column));
    return found->second;
}

Object Row::json() const
{
    Object object;
    for (const auto& [name, cell] : _columns)
        object.set(name, std::visit([](const auto& held) { return Json(held); }, cell.value));
    return object;
}

Database::Transaction::Transaction(Database& database) : _database(database)
{
    // IMMEDIATE takes the write lock at once. A transaction that read first and wrote later could
    // otherwise fail halfway because another connection had written in between.
    _database.script("BEGIN IMMEDIATE");
}

Database::Transaction::~Transaction()
{
    // Autocommit is off only inside a transaction, so nothing happens after a commit or after
    // SQLite has rolled back by itself. `script` would not do here, because it can throw and this
    // is a destructor.
    if (!sqlite3_get_autocommit(_database._connection.get()))
        sqlite3_exec(_database._connection.get(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Database::Transaction::commit()
{
    _database.script("COMMIT");
}

Database::Database(const std::filesystem::path& file) : _connection(nullptr, sqlite3_close)
{
    sqlite3* connection = nullptr;
    const int status = sqlite3_open(file.c_str(), &connection);
    // SQLite usually hands out a connection even when opening fails. It must be owned before the
    // check, to be closed and to supply the error message.
    _connection.reset(connection);
    if (status != SQLITE_OK)
        _throwError(file.native());

    // It holds the sessions' keys. The journal files take their permissions from it.
    using std::filesystem::perms;
    std::filesystem::permissions(file, perms::owner_read | perms::owner_write);
    sqlite3_busy_timeout(connection, BUSY_MILLISECONDS);
    // SQLite forgets the foreign key setting with the connection, so it is set at every opening.
    script("PRAGMA synchronous = NORMAL; PRAGMA journal_mode = WAL; PRAGMA foreign_keys = ON");
}

void Database::script(const char* sql)
{
    if (sqlite3_exec(_connection.get(), sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        _throwError(sql);
}

std::vector<Row> Database::_execute(const std::string& sql, const std::vector<Cell>& values)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(_connection.get(), sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
        _throwError(sql);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> owner(statement, sqlite3_finalize);

    // SQLite counts up to the highest parameter number: a statement with ?1 twice and ?3 takes
    // three values.
    if (sqlite3_bind_parameter_count(statement) != std::ssize(values))
        throw std::logic_error(fmt::format("{} values do not fit: {}", values.size(), sql));
    for (int i = 0; i < std::ssize(values); ++i) {
        if (bind(statement, i + 1, values[i]) != SQLITE_OK)
            _throwError(sql);
    }

    std::vector<Row> rows;
    // Stepping runs to the end even when the caller ignores the rows, as `run` and `insert` do; a
    // statement takes full effect only then.
    for (int status; (status = sqlite3_step(statement)) != SQLITE_DONE;) {
        if (status != SQLITE_ROW)
            _throwError(sql);
        Row& row = rows.emplace_back();
        for (int i = 0; i < sqlite3_column_count(statement); ++i)
            row._columns.emplace_back(sqlite3_column_name(statement, i), readColumn(statement, i));
    }
    return rows;
}

int64_t Database::_changedRows() const
{
    return sqlite3_changes64(_connection.get());
}

int64_t Database::_insertedId() const
{
    // Belongs to the connection, not to a statement, so it must be read before anything else
    // inserts.
    return sqlite3_last_insert_rowid(_connection.get());
}

void Database::_throwError(std::string_view doing) const
{
    // The message describes the connection's latest call, so no other SQLite call may come between
    // the failure and this.
    throw std::runtime_error(fmt::format("{}: {}", sqlite3_errmsg(_connection.get()), doing));
}

}  // namespace server
