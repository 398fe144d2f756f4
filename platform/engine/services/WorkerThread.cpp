#include "engine/services/WorkerThread.h"

#include <condition_variable>
#include <memory>
#include <mutex>

namespace engine {
namespace {

/// Where the jobs started during a held frame wait.
struct StartGate {
    std::mutex mutex;
    std::condition_variable_any opened;
    bool isHeld = false;

    /// Until the gate opens, or the job's owner waits for it.
    void pass(const std::stop_token& waited)
    {
        std::unique_lock lock(mutex);
        opened.wait(lock, waited, [this] { return !isHeld; });
    }
};

StartGate& startGate()
{
    static StartGate gate;
    return gate;
}

}  // namespace

void WorkerThread::waitForAll()
{
    releaseStarts();
    while (!PendingWork::waitFor(PendingWork::Kind::Worker, std::chrono::minutes(1))) {
    }
}

void WorkerThread::holdStarts()
{
    StartGate& gate = startGate();
    const std::scoped_lock lock(gate.mutex);
    gate.isHeld = true;
}

void WorkerThread::releaseStarts()
{
    StartGate& gate = startGate();
    {
        const std::scoped_lock lock(gate.mutex);
        gate.isHeld = false;
    }
    gate.opened.notify_all();
}

void WorkerThread::start(std::function<void()> job)
{
    join();
    _thread = std::jthread(
        [job = std::move(job), pending = std::make_unique<PendingWork>(_kind)](const std::stop_token& waited) mutable {
            startGate().pass(waited);
            job();
            job = nullptr;
            pending.reset();
        });
}

void WorkerThread::join()
{
    if (!_thread.joinable())
        return;
    // A job that waits at the gate begins at once for an owner that waits for it.
    _thread.request_stop();
    _thread.join();
}

}  // namespace engine
