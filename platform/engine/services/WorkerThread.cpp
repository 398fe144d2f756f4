#include "engine/services/WorkerThread.h"

#include <memory>

namespace engine {

void WorkerThread::waitForAll()
{
    while (!PendingWork::waitFor(PendingWork::Kind::Worker, std::chrono::minutes(1))) {
    }
}

void WorkerThread::start(std::function<void()> job)
{
    join();
    _thread = std::jthread([job = std::move(job), pending = std::make_unique<PendingWork>(_kind)]() mutable {
        job();
        job = nullptr;
        pending.reset();
    });
}

void WorkerThread::join()
{
    if (_thread.joinable())
        _thread.join();
}

}  // namespace engine
