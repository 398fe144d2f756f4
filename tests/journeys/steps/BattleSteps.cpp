#include "battle/engine/controller/StageController.h"
#include "battle/scene/host/StageLayer.h"
#include "journeys/runner/Step.h"

namespace journey {
namespace {

/// The battle on screen; fails when there is none.
StageController& runningBattle()
{
    if (engine::Scene* scene = engine::director().getRunningScene())
        for (engine::Node* child : scene->getChildren())
            if (auto* stage = dynamic_cast<StageLayer*>(child); stage && stage->getController())
                return *stage->getController();
    throw Failure("no battle is on screen");
}

// Brings the team down at once, for journeys that are about what follows a defeat rather than the fight.
const Step teamDown("battle team down", [](Session& session, const Arguments&) {
    if (StageTeamData* team = runningBattle().getPlayerTeam())
        team->hp = 0;
    session.runFrames(1);
});

}  // namespace
}  // namespace journey
