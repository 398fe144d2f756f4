#pragma once

#include "engine/services/PendingWork.h"

#include <functional>
#include <thread>

namespace engine {

/// Runs one job at a time beside the main thread and never lets it outlive its owner. Declare it as the owner's last
/// member, so that it is joined before anything the job uses is destroyed.
class WorkerThread {
public:
    /// Blocks until every job of the Worker kind has ended, before what they use is taken away.
    static void waitForAll();
    /// For a harness that steps the frames of several games in step with each other: between `holdStarts` and
    /// `releaseStarts`, around a frame, a job that is started waits to begin until the frame is over. One started
    /// during a frame then never ends within it, as it can on an idle machine, and what it posts comes in at the
    /// next frame whatever the load. Waiting for a job lets it begin.
    static void holdStarts();
    static void releaseStarts();

    explicit WorkerThread(PendingWork::Kind kind = PendingWork::Kind::Worker) : _kind(kind) {}

    /// Starts the job, after waiting for the previous one.
    void start(std::function<void()> job);

    void join();

private:
    PendingWork::Kind _kind;
    std::jthread _thread;
};

}  // namespace engine
