/*
 * Judges a list of pack files on a worker thread. Targets are gathered first, startCheck gives the
 * list to the worker, and callers poll the status and the atomic count. The list has no lock of
 * its own: refusing changes while the status is Running keeps the threads apart.
 */
#include "parts/download/ResourceChecker.h"

#include "base/crypto/Hex.h"
#include "base/crypto/SHA256.h"
#include "base/resources/MMapFile.h"
#include "base/resources/PackRecords.h"
#include "engine/services/Files.h"

ResourceChecker::Status ResourceChecker::getStatus() const
{
    const std::lock_guard lock(_statusMutex);
    return _status;
}

void ResourceChecker::setStatus(Status status)
{
    const std::lock_guard lock(_statusMutex);
    _status = status;
}

bool ResourceChecker::resetTarget()
{
    if (checkIsRunning())
        return false;
    _targets.clear();
    return true;
}

bool ResourceChecker::addTarget(const PackFileInfo* info)
{
    if (checkIsRunning())
        return false;
    _targets.push_back({info});
    return true;
}

bool ResourceChecker::startCheck()
{
    if (checkIsRunning())
        return false;
    // Set before the worker starts; set afterwards, it could overwrite the worker's Finished and
    // block later checks.
    setStatus(Status::Running);
    _progress = 0;
    _worker.start([this] {
        for (Target& target : _targets) {
            target.verdict = _judge(*target.info);
            ++_progress;
        }
        // Comes last, because it tells callers that the verdicts may be read.
        setStatus(Status::Finished);
    });
    return true;
}

ResourceChecker::Verdict ResourceChecker::_judge(const PackFileInfo& info) const
{
    if (!checkFileIsExist(info))
        return Verdict::Missing;
    return checkFileHash(info) ? Verdict::Intact : Verdict::Damaged;
}

bool ResourceChecker::checkFileIsExist(const PackFileInfo& info)
{
    return engine::Files::isFile(info.getFilePath());
}

bool ResourceChecker::checkFileHash(const PackFileInfo& info) const
{
    MMapFile file;
    SMMapHandle view;
    // A wrong size settles the matter without hashing.
    if (!file.setFile(info.getFilePath()) || !file.openHandle(0, 0, view) || view.size != info.filesize)
        return false;
    return !_checksHash || bin2hex(hex2bin(SHA256()(view.data, static_cast<size_t>(view.size)))) == info.hash;
}
