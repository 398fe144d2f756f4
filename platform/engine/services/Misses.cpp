/*
 * Keeps one process-wide list of distinct misses in order of first arrival, with a set beside it
 * to spot repeats. The list, the set and the overflow count change together under one mutex,
 * whereas the ignoring depth belongs to each thread and needs no lock.
 */
#include "engine/services/Misses.h"

#include <fmt/format.h>

#include <mutex>
#include <set>
#include <utility>

namespace engine {

namespace {

std::mutex recordMutex;
std::vector<Miss> inOrder;
std::set<Miss> known;
size_t notKept = 0;  // misses past the record's bound
thread_local int ignoreDepth = 0;

/// At most `longest` bytes, never ending inside a character of UTF-8.
std::string_view cut(std::string_view text, size_t longest)
{
    if (text.size() <= longest)
        return text;
    size_t end = longest;
    // Steps back over continuation bytes (10xxxxxx): if a three-byte character starts at 255, byte
    // 256 is its second, so the end moves back to 255.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

// Reads the overflow count, so the caller must hold `recordMutex`.
std::vector<Miss> withNotKept(std::vector<Miss> misses)
{
    if (notKept > 0)
        misses.push_back({std::string(Misses::MORE), fmt::format("{} more", notKept)});
    return misses;
}

}  // namespace

void Misses::record(std::string_view kind, std::string_view name)
{
    if (ignoreDepth > 0)
        return;
    Miss miss{std::string(cut(kind, LONGEST_NAME)), std::string(cut(name, LONGEST_NAME))};
    std::scoped_lock lock(recordMutex);
    if (known.contains(miss))
        return;
    if (known.size() >= MOST_KEPT) {
        ++notKept;
        return;
    }
    known.insert(miss);
    inOrder.push_back(std::move(miss));
}

std::vector<Miss> Misses::all()
{
    std::scoped_lock lock(recordMutex);
    return withNotKept(inOrder);
}

std::vector<Miss> Misses::take()
{
    std::scoped_lock lock(recordMutex);
    // The count goes into the result here, so it may be reset only afterwards.
    std::vector<Miss> misses = withNotKept(std::exchange(inOrder, {}));
    known.clear();
    notKept = 0;
    return misses;
}

Misses::Ignore::Ignore()
{
    ++ignoreDepth;
}

Misses::Ignore::~Ignore()
{
    --ignoreDepth;
}

}  // namespace engine
