#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace sound {

class Samples;

/// A thread that decodes waves, so that neither a frame nor the audio device waits for it.
class WaveDecoder {
public:
    enum class Urgency { Awaited, Ahead };

    WaveDecoder();

    /// The job is dropped when nobody holds the samples any more by its turn. Asking twice is harmless.
    void request(std::weak_ptr<Samples> samples, Urgency urgency);

private:
    void _work(const std::stop_token& stop);

    std::mutex _mutex;
    std::condition_variable_any _jobAdded;
    std::deque<std::weak_ptr<Samples>> _jobs;
    std::jthread _thread;
};

}  // namespace sound
