/*
 * Describes the JSON fields of a drama's files and fills the shared name tables from them; load
 * reads the rows, and a valueOf overload picks the field that becomes the value.
 */
#include "parts/drama/Tables.h"

#include "data/master/JsonSerializeRoot.h"

#include <fmt/format.h>

namespace nsCharaGeki {

namespace {

const std::string& valueOf(const MacroEntry& entry)
{
    return entry.replace;
}
const std::string& valueOf(const PathEntry& entry)
{
    return entry.path;
}
int32_t valueOf(const UbidEntry& entry)
{
    return entry.ubid;
}

}  // namespace

std::string scriptName(int32_t number)
{
    // 7 gives "chara_geki_00007", and 123456 keeps its six digits.
    return fmt::format("chara_geki_{:05d}", number);
}

void LineEntry::serialize(json::Archive& ar)
{
    JSON_FIELDS(ar, cmd, name, msg, voice, wait);
}

void MacroEntry::serialize(json::Archive& ar)
{
    JSON_FIELDS(ar, name, replace);
}

void PathEntry::serialize(json::Archive& ar)
{
    JSON_FIELDS(ar, name, path);
}

void UbidEntry::serialize(json::Archive& ar)
{
    JSON_FIELDS(ar, name, ubid);
}

template <class Entry, class Value>
bool NameTable<Entry, Value>::load(const std::string& baseName, const std::string& directory)
{
    // This also drops the values added with set.
    _values.clear();
    JsonSerializeRoot<Entry> root;
    if (!root.loadFile(baseName, directory))
        return false;
    for (const Entry& entry : root.entry)
        _values[entry.name] = valueOf(entry);
    return true;
}

// The body of load is visible only here, so a table with another entry type needs its own line.
template class NameTable<MacroEntry, std::string>;
template class NameTable<PathEntry, std::string>;
template class NameTable<UbidEntry, int32_t>;

}  // namespace nsCharaGeki
