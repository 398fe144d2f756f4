#pragma once

#include <chrono>

namespace engine {

/// Counts, for as long as it exists, as one job that runs beside the main thread. A stepped clock waits for the
/// counts to fall, so that a job takes no game time however slow the machine is.
class PendingWork {
public:
    enum class Kind {
        Worker,   ///< a WorkerThread
        Request,  ///< an HTTP request or a download
    };

    explicit PendingWork(Kind kind);
    ~PendingWork();
    PendingWork(const PendingWork&) = delete;
    PendingWork& operator=(const PendingWork&) = delete;

    static int count(Kind kind);

    /// Blocks until no more than `allowed` jobs of the kind are out; false when the real time runs out first.
    static bool waitFor(Kind kind, std::chrono::milliseconds limit, int allowed = 0);

private:
    Kind _kind;
};

}  // namespace engine
