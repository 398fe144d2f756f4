#include "engine/services/Misses.h"

#include <mutex>
#include <set>
#include <utility>

namespace engine {

namespace {

std::mutex recordMutex;
std::vector<Miss> inOrder;
std::set<Miss> known;
thread_local int ignoreDepth = 0;

}  // namespace

void Misses::record(std::string_view kind, std::string_view name)
{
    if (ignoreDepth > 0)
        return;
    Miss miss{std::string(kind), std::string(name)};
    std::scoped_lock lock(recordMutex);
    if (known.insert(miss).second)
        inOrder.push_back(std::move(miss));
}

std::vector<Miss> Misses::all()
{
    std::scoped_lock lock(recordMutex);
    return inOrder;
}

std::vector<Miss> Misses::take()
{
    std::scoped_lock lock(recordMutex);
    known.clear();
    return std::exchange(inOrder, {});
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
