#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

namespace json {
class Archive;
}

/// The files of a drama and the three tables that every drama shares, all under DIRECTORY.
namespace nsCharaGeki {

inline constexpr const char* DIRECTORY = "dat/chara_geki";
inline constexpr const char* MACRO_TABLE = "chara_geki_macro";
inline constexpr const char* PATH_TABLE = "chara_geki_path";
inline constexpr const char* UBID_TABLE = "chara_geki_ubids";

/// The speakers and objects that the tables do not name.
inline constexpr const char* NARRATOR = "ナレーション";
inline constexpr const char* MASCOT = "マスコット";

/// The base name of drama N: at least five digits.
std::string scriptName(int32_t number);

/// One entry of a script. Every member is a text, and must be there.
struct LineEntry {
    std::string cmd;
    std::string name;
    std::string msg;
    std::string voice;
    std::string wait;

    void serialize(json::Archive& ar);
};

struct MacroEntry {
    std::string name;
    std::string replace;

    void serialize(json::Archive& ar);
};

struct PathEntry {
    std::string name;
    std::string path;

    void serialize(json::Archive& ar);
};

struct UbidEntry {
    std::string name;
    int32_t ubid = 0;

    void serialize(json::Archive& ar);
};

/// One shared table by name; a later row of a name replaces an earlier one. A file that cannot be read leaves it
/// empty.
template <class Entry, class Value>
class NameTable {
public:
    bool load(const std::string& baseName, const std::string& directory = DIRECTORY);
    /// Null when the name is not there.
    const Value* find(const std::string& name) const
    {
        const auto found = _values.find(name);
        return found == _values.end() ? nullptr : &found->second;
    }
    void set(const std::string& name, Value value) { _values[name] = std::move(value); }
    size_t size() const { return _values.size(); }

private:
    std::unordered_map<std::string, Value> _values;
};

using MacroManager = NameTable<MacroEntry, std::string>;
using PathManager = NameTable<PathEntry, std::string>;
using UbidManager = NameTable<UbidEntry, int32_t>;

}  // namespace nsCharaGeki
