#pragma once

#include <utility>

/// Whether the music that the next scene starts begins at volume 0. A screen asks for it before a drama that plays
/// music of its own, and the loading screen takes the answer as it starts the next scene's music.
class NextBgmMute {
public:
    static void set(bool mutes) { _mutes = mutes; }
    /// Whether it was asked for; the asking is forgotten.
    static bool take() { return std::exchange(_mutes, false); }

private:
    static inline bool _mutes = false;
};
