#pragma once

#include "server/frame/Json.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <variant>

struct sqlite3;

namespace server {

/// A value that goes into a statement or comes out of one.
struct Cell {
    Cell(std::nullptr_t = nullptr) {}
    template <class Integer>
    requires std::integral<Integer> || std::is_enum_v<Integer> Cell(Integer number)
        : value(static_cast<int64_t>(number))
    {}
    Cell(double number) : value(number) {}
    Cell(std::string text) : value(std::move(text)) {}
    Cell(std::string_view text) : value(std::string(text)) {}
    Cell(const char* text) : value(std::string(text)) {}

    /// 0 for what is not a number.
    int64_t integer() const;
    /// Numbers in decimal; empty for null.
    std::string text() const;

    std::variant<std::nullptr_t, int64_t, double, std::string> value;
};

/// One row of a result. Asking for a column that it lacks throws.
class Row {
public:
    const Cell& operator[](std::string_view column) const;
    int32_t integer(std::string_view column) const { return static_cast<int32_t>(integer64(column)); }
    int64_t integer64(std::string_view column) const { return (*this)[column].integer(); }
    std::string text(std::string_view column) const { return (*this)[column].text(); }

    /// The columns as members, so that a SELECT can spell an answer's record.
    Object json() const;

private:
    friend class Database;

    std::vector<std::pair<std::string, Cell>> _columns;
};

/// The server's store. Values are bound to "?" or "?N", never written into the SQL. Any failure throws.
class Database {
public:
    /// Rolls back unless it was committed.
    class Transaction {
    public:
        explicit Transaction(Database& database);
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        ~Transaction();

        void commit();

    private:
        Database& _database;
    };

    explicit Database(const std::filesystem::path& file);

    /// Several statements without values.
    void script(const char* sql);

    /// Answers how many rows were changed.
    int64_t run(const std::string& sql, const auto&... values)
    {
        rows(sql, values...);
        return _changedRows();
    }

    /// Answers the new row's id.
    int64_t insert(const std::string& sql, const auto&... values)
    {
        rows(sql, values...);
        return _insertedId();
    }

    std::vector<Row> rows(const std::string& sql, const auto&... values) { return _execute(sql, {Cell(values)...}); }

    std::optional<Row> row(const std::string& sql, const auto&... values)
    {
        auto all = rows(sql, values...);
        return all.empty() ? std::nullopt : std::optional(std::move(all.front()));
    }

    /// The first column of the first row; null without a row.
    Cell value(const std::string& sql, const auto&... values)
    {
        const auto first = row(sql, values...);
        return first ? first->_columns.front().second : Cell();
    }

    /// Every row as an object.
    Array list(const std::string& sql, const auto&... values) { return listOf(rows(sql, values...), &Row::json); }

private:
    std::vector<Row> _execute(const std::string& sql, const std::vector<Cell>& values);
    int64_t _changedRows() const;
    int64_t _insertedId() const;
    [[noreturn]] void _throwError(std::string_view doing) const;

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> _connection;
};

}  // namespace server
