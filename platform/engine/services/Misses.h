#pragma once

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
class Misses {
public:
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
