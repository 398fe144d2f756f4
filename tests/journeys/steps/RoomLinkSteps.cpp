// A slow link to the room: what the relay sends a game waits in its room client until the journey lets it through.

#include "journeys/runner/Step.h"
#include "session/NetworkLogic.h"

namespace journey {
namespace {

/// The hold's own key among the reasons that the room's messages wait, which the game's screens never use.
constexpr int32_t SLOW_LINK = -1;

NetworkLogic& roomSession(const Session& session)
{
    if (!session.isOneOfSeveral())
        throw Failure("a journey with one game has no room to hear");
    NetworkLogic* logic = NetworkLogic::getInstance();
    if (!logic)
        throw Failure("the game has no room session");
    return *logic;
}

/// The game goes on sending, but hears nothing of the room, not even its own events coming back, until `hear the
/// room again`: as a phone whose answers come in late, while its own frames run on.
const Step hearLate("hear the room late", [](Session& session, const Arguments&) {
    roomSession(session).setStopIncomingCommand(SLOW_LINK, true);
});

/// What waited is handed on in the order it came, at the next frame.
const Step hearAgain("hear the room again", [](Session& session, const Arguments&) {
    roomSession(session).setStopIncomingCommand(SLOW_LINK, false);
    session.runFrames(1);
});

}  // namespace
}  // namespace journey
