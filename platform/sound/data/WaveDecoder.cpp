/*
 * Decodes queued samples one at a time on a single thread, with awaited requests put ahead of the
 * rest, the newest first.
 */
#include "sound/data/WaveDecoder.h"

#include "sound/data/Wave.h"

namespace sound {

WaveDecoder::WaveDecoder() : _thread([this](const std::stop_token& stop) { _work(stop); }) {}

void WaveDecoder::request(std::weak_ptr<Samples> samples, Urgency urgency)
{
    const std::scoped_lock lock(_mutex);
    _jobs.insert(urgency == Urgency::Awaited ? _jobs.begin() : _jobs.end(), std::move(samples));
    _jobAdded.notify_one();
}

void WaveDecoder::_work(const std::stop_token& stop)
{
    std::unique_lock lock(_mutex);
    while (_jobAdded.wait(lock, stop, [this] { return !_jobs.empty(); }) && !stop.stop_requested()) {
        const auto samples = _jobs.front().lock();
        _jobs.pop_front();
        // Decoding happens outside the lock, so a request never waits for it. A repeated job finds
        // its samples ready and is skipped.
        lock.unlock();
        if (samples && !samples->isReady())
            samples->decode();
        lock.lock();
    }
}

}  // namespace sound
