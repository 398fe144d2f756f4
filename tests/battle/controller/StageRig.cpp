/*
 * Prepares what a battle test needs: a folder for replaced files, a fixed random seed, a list of
 * stage events and an account with a team. The constructor changes the shared search paths and the
 * destructor puts them back, so a rig must live as long as the battles started from it.
 */
#include "StageRig.h"

#include "data/account/records/UserData.h"
#include "engine/events/EventDispatcher.h"
#include "engine/services/Files.h"
#include "engine/services/Random.h"
#include "support/BattleDriver.h"

StageRig::StageRig() : _searchPaths(engine::Files::getSearchPaths())
{
    std::vector<std::string> paths = _searchPaths;
    // The folder goes in front, because the first path that has a file wins: what write() stores
    // there hides the sample's file of the same name.
    paths.insert(paths.begin(), _folder.path().string());
    engine::Files::setSearchPaths(paths);
    engine::Random::shared().seed(7);
    // The event's data is copied, so the list stays valid after the event is gone.
    _listener = engine::events().subscribe(
        StageEvent::EVENT_NAME, [this](engine::CustomEvent& event) { events.push_back(*event.get<StageEventData>()); },
        0);

    support::giveSampleTeam(*account.get());
    account->getUserData().id = 4242;
    account->getUserData().name = "Mika";
}

StageRig::~StageRig()
{
    engine::Files::setSearchPaths(_searchPaths);
}

void StageRig::write(const std::string& path, const std::string& text) const
{
    engine::Files::write(_folder.path() / path, text);
}

void StageRig::setTeam(const std::array<int32_t, 4>& unitIds)
{
    TeamData team;
    // The number must match the one given to setCurrentTeam below, which selects this team.
    team.team_no = 1;
    std::ranges::copy(unitIds, team.unit_no.begin());
    account->setTeamData({team});
    account->setCurrentTeam(1);
}

engine::Ref<StageController> StageRig::start(int32_t stageId, eGameMode mode, int32_t luckItemId)
{
    return support::startSampleBattle(stageId, mode, luckItemId);
}

engine::Ref<StageController> StageRig::startBase(int32_t stageId, eGameMode mode)
{
    engine::Ref<StageSettingData> setting = StageSettingData::create();
    setting->mStageID = stageId;
    setting->mGameMode = mode;
    engine::Ref<StageController> stage = engine::make<StageController>();
    // setupParameter runs only when init has succeeded; a failure of either gives null.
    if (!stage->init() || !stage->setupParameter(setting))
        return nullptr;
    return stage;
}
