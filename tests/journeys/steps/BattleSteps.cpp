#include "base/platform/UserPreferences.h"
#include "battle/engine/controller/StageController.h"
#include "battle/engine/suspend/StageSaveData.h"
#include "engine/services/Clock.h"
#include "journeys/runner/Step.h"
#include "screens/battle/host/StageLayer.h"
#include "screens/battle/host/StageLayer_Game.h"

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

// Beats the enemy of this part at once, for journeys that are about what follows its fall.
const Step enemyDown("battle enemy down", [](Session& session, const Arguments&) {
    if (StageTeamData* team = runningBattle().getEnemyTeam())
        team->hp = 0;
    session.runFrames(1);
});

// Fills the fever gauge, so that the turn after this one is a fever.
const Step feverFull("battle fever full", [](Session& session, const Arguments&) {
    runningBattle().setFeverPointAsPercent(1.0);
    session.runFrames(1);
});

// Shows the cut-in of the first dancer's skill as the skill queue would, without the skill's points or its effects.
const Step skillCutin("battle skill cut-in", [](Session& session, const Arguments&) {
    StageController& battle = runningBattle();
    StageUnitData* unit = battle.getUnitData(TeamIndex::Player, 0);
    if (!unit || !unit->getSkillBase())
        throw Failure("the first dancer has no skill");
    for (engine::Node* child : engine::director().getRunningScene()->getChildren())
        if (auto* stage = dynamic_cast<StageLayer*>(child); stage && stage->getGameLayer())
            stage->getGameLayer()->pushDirectionPlayerSkill(unit, unit->getSkillBase());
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
