/*
 * Sends the session's messages outward: log text to stderr in debug builds, status lines and
 * states as events to the whole game. The events carry bare pointers, so handlers must copy what
 * they keep.
 */
#include "session/NetworkLogicListener.h"

#include "engine/events/EventDispatcher.h"

#include <cstdio>

namespace {

constexpr const char* LEVEL_NAMES[] = {"fatal", "error", "warning", "info", "debug"};

}  // namespace

void OutputListener::debugReturn([[maybe_unused]] int32_t level, [[maybe_unused]] const std::string& text)
{
#ifndef NDEBUG
    const bool isKnown = level >= 0 && level < static_cast<int32_t>(std::size(LEVEL_NAMES));
    // An unknown level still prints its text, under the first name: level 7 appears as "fatal".
    if (!isKnown)
        std::fputs("Photon Demo: unknown log level\n", stderr);
    std::fprintf(stderr, "Photon Demo: %s: %s\n", LEVEL_NAMES[isKnown ? level : 0], text.c_str());
#else
    (void)LEVEL_NAMES;
#endif
}

void PhotonEngineListener::writeLine(const std::string& text)
{
    engine::events().dispatch(PHOTON_EVENT_WRITE, text.c_str());
}

void PhotonEngineListener::onStateUpdate(ePhotonState state)
{
    const int32_t value = state;
    engine::events().dispatch(PHOTON_EVENT_PHOTON_STATE_UPDATE, &value);
}
