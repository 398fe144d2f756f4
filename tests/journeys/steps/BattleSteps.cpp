#include "battle/engine/controller/StageController.h"
#include "battle/engine/suspend/StageSaveData.h"
#include "battle/scene/host/StageLayer.h"
#include "engine/services/Clock.h"
#include "journeys/runner/Step.h"
#include "shell/platform/UserPreferences.h"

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

/// Leaves a snapshot among the preferences as a battle of that stage, cut off at its start, would have.
const Step suspendedBattle("suspended battle STAGE", [](Session&, const Arguments& args) {
    UserPreferences* preferences = UserPreferences::getInstance();
    if (!preferences)
        throw Failure("the preferences are not open yet");
    StageSaveData snapshot;
    snapshot.mStage.mNo = args.integer(0);
    snapshot.mStage.mBeginNonce = 1;
    preferences->setStringForKey("savedata", snapshot.toString());
    preferences->setStringForKey("savetime", std::to_string(engine::Clock::unixMilliseconds()));
    preferences->flush();
});

}  // namespace
}  // namespace journey
