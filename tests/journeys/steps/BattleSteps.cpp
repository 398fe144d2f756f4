#include "battle/engine/suspend/StageSaveData.h"
#include "engine/services/Clock.h"
#include "journeys/runner/Step.h"
#include "shell/platform/UserPreferences.h"

namespace journey {
namespace {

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
