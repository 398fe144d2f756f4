#pragma once

#include "data/json/Json.h"
#include "data/json/Tables.h"
#include "data/master/SampleCalendar.h"

#include <algorithm>

/// Reads a whole file through the packs. False, with the buffer empty, when that gives nothing.
bool loadDatFile(const std::string& path, std::string& buffer);

/// The part of reading a table that is the same for every record type.
struct TableFile {
    static std::string path(const std::string& name, const std::string& directory);

    /// Takes either a bare array or {name: {"entry": array, "num_results": n}}, adding the records to the list.
    template <class Record>
    static bool parse(std::string_view text, const std::string& name, std::vector<Record>& records, int32_t& numResults)
    {
        return parseInPlace(std::string(text), name, records, numResults);
    }

    /// The same, parsing the text where it lies rather than in a copy.
    template <class Record>
    static bool parseInPlace(std::string&& text, const std::string& name, std::vector<Record>& records,
                             int32_t& numResults)
    {
        records.clear();
        const size_t mostExpected = text.size() / shortestRecordText;
        const auto read = [&](json::Value record) {
            if (records.empty() && numResults > 0)
                records.reserve(std::min(static_cast<size_t>(numResults), mostExpected));
            record.readInto(records.emplace_back());
        };
        return json::attempt([&] { json::readTable(std::move(text), name, read, numResults); });
    }

private:
    /// Room is made for the count that a table gives before its records, but for no more records than the text could
    /// hold at this many characters each.
    static constexpr size_t shortestRecordText = 256;
};

/// Reads one table file into records.
template <class Record>
struct JsonSerializeRoot {
    std::vector<Record> entry;
    int32_t num_results = 0;

    /// A missing or empty file leaves the records alone; a damaged one leaves none. False in both cases.
    bool loadFile(const std::string& name, const std::string& directory)
    {
        std::string text;
        if (!loadDatFile(TableFile::path(name, directory), text))
            return false;
        sample_calendar::lay(name, text);
        entry.clear();
        if (TableFile::parseInPlace(std::move(text), name, entry, num_results))
            return true;
        entry.clear();
        return false;
    }
};

/// Replaces the table by the file's records, or by none when the file cannot be read.
template <class Record>
bool LoadJsonToVector(const std::string& name, const std::string& directory, std::vector<Record>& table)
{
    JsonSerializeRoot<Record> root;
    const bool isRead = root.loadFile(name, directory);
    table = std::move(root.entry);
    table.shrink_to_fit();
    return isRead;
}

/// Reads a table of "dat" and orders it by a key, equal rows as in the file. A failure leaves the table as it was.
template <class Record, class KeyOf>
bool reloadSortedTable(const std::string& name, std::vector<Record>& table, KeyOf keyOf)
{
    std::vector<Record> rows;
    if (!LoadJsonToVector(name, "dat", rows))
        return false;
    std::ranges::stable_sort(rows, {}, keyOf);
    table = std::move(rows);
    return true;
}

/// Like LoadJsonToVector, but answers whether there are any records.
template <class Record>
bool loadRequiredTable(const std::string& name, const std::string& directory, std::vector<Record>& table)
{
    return LoadJsonToVector(name, directory, table) && !table.empty();
}
