#include "battle/engine/controller/StageController.h"
#include "battle/engine/records/StageTeamData.h"
#include "journeys/runner/Step.h"
#include "screens/battle/host/StageLayer.h"
#include "screens/battle/host/StageLayer_Game.h"

namespace journey {
namespace {

StageLayer_Game& runningBattleLayer()
{
    if (engine::Scene* scene = engine::director().getRunningScene())
        for (engine::Node* child : scene->getChildren())
            if (auto* stage = dynamic_cast<StageLayer*>(child); stage && stage->getGameLayer())
                return *stage->getGameLayer();
    throw Failure("no battle is on screen");
}

// Runs the skill of the team's Nth dancer, from 1, as its cut-in would once it is over: for journeys that are about
// what a skill does rather than how it is announced.
const Step useSkill("battle use skill NUMBER", [](Session& session, const Arguments& args) {
    StageLayer_Game& layer = runningBattleLayer();
    const StageTeamData* team = layer.getController()->getPlayerTeam();
    const int32_t number = args.integer(0);
    if (!team || number < 1 || number > static_cast<int32_t>(team->units.size()))
        throw Failure("the team has no dancer {}", number);
    StageUnitData* unit = team->units[static_cast<size_t>(number - 1)];
    if (!unit || !unit->getSkillBase())
        throw Failure("dancer {} has no skill", number);
    layer.onSkillAction_UsePlayer(unit);
    session.runFrames(1);
});

}  // namespace
}  // namespace journey
