#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Something that was asked for by name and was absent or damaged.
struct Miss {
    std::string kind;  ///< "layout", "node", "animation", "picture", "font", "archive", "cue", "message", "command"...
    std::string name;

    auto operator<=>(const Miss&) const = default;
};

/// The game carries on silently without what it cannot find, so this record is how tests notice. Thread-safe.
///
/// Names may come from outside (a server keeps a record of the commands that it was asked for and does not know), so
/// the record is bounded: a name is kept to its first `LONGEST_NAME` bytes, and once `MOST_KEPT` misses are kept, one
/// that is not among them is only counted, each time it comes; the record then ends with {"misses", "N more"}.
class Misses {
public:
    static constexpr size_t LONGEST_NAME = 256;
    static constexpr size_t MOST_KEPT = 1000;
    static constexpr std::string_view MORE = "misses";

    /// Notes a miss; one that is already on record is not repeated.
    static void record(std::string_view kind, std::string_view name);

    /// The misses so far, oldest first.
    static std::vector<Miss> all();

    /// Returns the misses so far and forgets them.
    static std::vector<Miss> take();

    /// While one exists, this thread's lookups are mere probes and nothing is recorded for them.
    class Ignore {
    public:
        Ignore();
        ~Ignore();
        Ignore(const Ignore&) = delete;
        Ignore& operator=(const Ignore&) = delete;
    };
};

}  // namespace engine
