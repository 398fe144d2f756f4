#pragma once

#include "engine/events/Listeners.h"
#include "sound/System.h"

namespace sound {

/// Makes a sound system the process's own and updates it in every frame, for as long as it lives.
class Context {
public:
    /// Plays through the audio device when the game has a window; otherwise sound only keeps the frames' time.
    Context();
    explicit Context(Output output);
    ~Context();

    /// Null without a context.
    static std::shared_ptr<System> system();

    void setSuspended(bool suspended) { _system->setSuspended(suspended); }

private:
    std::shared_ptr<System> _system;
    engine::Subscription _frames;
};

}  // namespace sound
