/*
 * Keeps one counter per kind under a shared mutex: constructing an object raises its counter, and
 * destroying it lowers the counter and wakes the waiters, which test it again under that mutex.
 */
#include "engine/services/PendingWork.h"

#include <condition_variable>
#include <mutex>

namespace engine {

namespace {

std::mutex countMutex;
std::condition_variable countFell;

// Hands out the bare counter, so hold `countMutex` while using the reference.
int& countOf(PendingWork::Kind kind)
{
    static int workers = 0;
    static int requests = 0;
    return kind == PendingWork::Kind::Worker ? workers : requests;
}

}  // namespace

PendingWork::PendingWork(Kind kind) : _kind(kind)
{
    std::scoped_lock lock(countMutex);
    ++countOf(_kind);
}

PendingWork::~PendingWork()
{
    std::scoped_lock lock(countMutex);
    --countOf(_kind);
    countFell.notify_all();
}

int PendingWork::count(Kind kind)
{
    std::scoped_lock lock(countMutex);
    return countOf(kind);
}

bool PendingWork::waitFor(Kind kind, std::chrono::milliseconds limit, int allowed)
{
    std::unique_lock lock(countMutex);
    return countFell.wait_for(lock, limit, [&] { return countOf(kind) <= allowed; });
}

}  // namespace engine
