#pragma once

#include "ui/nodes/TNodeObject.h"

namespace engine {
class RenderTarget;
}

namespace sound {
class MoviePlayer;
class MovieSprite;
}  // namespace sound

/// A movie that covers the visible area, whose bottom left corner is this node's origin. It starts by itself, rests
/// while the game is in the background, and jumps ahead when its picture has fallen behind its clock.
class FullScreenMovie : public TNodeObject<FullScreenMovie> {
public:
    /// Null when there is no such file.
    static FullScreenMovie* open(const std::string& path, bool loops);

    /// Its screen calls this once a frame.
    void advance();
    bool hasEnded() const;

private:
    enum class Sync { Unsized, InStep, Stalled, Covered };

    sound::MoviePlayer& _player() const;
    void _coverScreen();
    void _keepInStep();
    void _followApplication(const std::string& change);

    sound::MovieSprite* _sprite = nullptr;
    /// A still of the last picture, which hides the jump.
    engine::RenderTarget* _snapshot = nullptr;
    Sync _sync = Sync::Unsized;
    uint64_t _seekFrame = 0;
};
