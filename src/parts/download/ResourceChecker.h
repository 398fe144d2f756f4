#pragma once

#include "engine/services/WorkerThread.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

struct PackFileInfo;

/// Finds out, on a worker thread, which downloadable files are on the disk and intact.
class ResourceChecker {
public:
    enum class Status { Idle, Running, Finished };
    enum class Verdict { Unchecked, Intact, Missing, Damaged };

    struct Target {
        const PackFileInfo* info;
        Verdict verdict = Verdict::Unchecked;
    };

    virtual ~ResourceChecker() = default;

    Status getStatus() const;
    void setStatus(Status status);
    bool checkIsRunning() const { return getStatus() == Status::Running; }

    /// While a check runs, these three do nothing and answer false. The records must stay as they are until it ends.
    bool resetTarget();
    bool addTarget(const PackFileInfo* info);
    bool startCheck();

    /// When off, a file of the right size passes.
    void setHashCheck(bool checksHash) { _checksHash = checksHash; }

    /// Not to be read while a check runs.
    const std::vector<Target>& getResult() const { return _targets; }
    /// How many targets are done.
    int32_t getProgressIndex() const { return _progress; }

    static bool checkFileIsExist(const PackFileInfo& info);
    bool checkFileHash(const PackFileInfo& info) const;

private:
    Verdict _judge(const PackFileInfo& info) const;

    Status _status = Status::Idle;
    std::vector<Target> _targets;
    mutable std::mutex _statusMutex;
    std::atomic<int32_t> _progress = 0;
    bool _checksHash = true;
    engine::WorkerThread _worker;
};
