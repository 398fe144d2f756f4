// The music that goes with each screen.

#include "screens/boot/LoadingLayer.h"

#include "base/sound/NextBgmMute.h"
#include "base/sound/SoundUtils.h"
#include "data/master/ConstData.h"
#include "data/master/records/ScheduleRecords.h"

namespace {

/// The first row serves every scene that has none.
constexpr LoadingLayer::SceneBgmSetting SCENE_MUSIC[] = {
    {SCENE_NONE, BGM_MENU, true, false},
    {SCENE_BOOT, BGM_NONE, false, false},
    {SCENE_TITLE, BGM_TITLE, true, false},
    {SCENE_TITLE_MOVIE, BGM_MOVIE, true, false},
    {SCENE_RESOURCE_DOWNLOAD, BGM_TITLE, true, false},
    {SCENE_RESOURCE_RECOVER, BGM_TITLE, true, false},
    {SCENE_HOME, BGM_MENU, true, true},
    {SCENE_LOCAL_MAP, BGM_MAP, true, true},
    {SCENE_GACHA, BGM_GACHA, true, true},
    {SCENE_GACHA_CUTSCENE, BGM_GACHA, true, true},
    {SCENE_GACHA_RESULT, BGM_GACHA, true, true},
    {SCENE_END_CONTENTS_BATTLE, BGM_EVENT, true, true},
    {SCENE_MULTI_ROOM_LIST, BGM_EVENT, true, false},
    {SCENE_MULTI_STANDBY, BGM_EVENT, true, true},
    {SCENE_EVENT, BGM_EVENT, true, true},
    {SCENE_ADVENT_EVENT, BGM_EVENT, true, true},
    {SCENE_LIVE_LOCAL_MAP, BGM_EVENT, true, true},
    {SCENE_STAGE, BGM_STG, false, false},
    {SCENE_RESULT, BGM_RESULT, true, false},
};

// The id itself is the test: a schedule with an id of zero has no guest and is passed over. The
// first match in the order of the list wins, and null means that there is none.
template <class Schedule>
const Schedule* firstWithGuest(const std::vector<const Schedule*>& schedules)
{
    const auto found = std::ranges::find_if(schedules, &Schedule::collaboration_id);
    return found == schedules.end() ? nullptr : *found;
}

}  // namespace

const LoadingLayer::SceneBgmSetting& LoadingLayer::getSceneBgmSetting(eSceneID scene)
{
    const auto* found = std::ranges::find(SCENE_MUSIC, scene, &SceneBgmSetting::scene);
    // The row given back for an unlisted scene is the one for SCENE_NONE, so its scene field need
    // not equal the argument.
    return found == std::end(SCENE_MUSIC) ? SCENE_MUSIC[0] : *found;
}

std::string LoadingLayer::getCollaborationSoundPack()
{
    const ConstData& master = *ConstData::getInstance();
    const auto* event = firstWithGuest(master.getEventSchedulesCurrentlyHolding());
    const auto* multi = firstWithGuest(master.getMultiSchedulesCurrentlyHolding());
    if (!event && !multi)
        return {};

    // The guest that started earlier wins. An event from 100 beats a multi from 200; if both start
    // at 100 the strict comparison gives it to the multi. When this is false multi is not null,
    // since the case with neither has returned above.
    const bool isEventOlder = event && (!multi || event->startTime < multi->startTime);
    const auto* guest = master.getCollaborationInfoFromCollaborationID(isEventOlder ? event->collaboration_id
                                                                                    : multi->collaboration_id);
    return guest ? guest->sound_pack : std::string();
}

void LoadingLayer::soundSettingFromSceneID(eSceneID scene)
{
    const SceneBgmSetting& row = getSceneBgmSetting(scene);
    // A test by range, so it depends on the order of eBGM_INDEX: a value added between these two
    // takes the menu mode too.
    if (row.music >= BGM_MENU && row.music <= BGM_SCENE_03B) {
        // True for the result screen, by its music, and for the standby room, by its scene, as
        // that one shares BGM_EVENT with others.
        const bool keepsStageEffects = row.music == BGM_RESULT || scene == SCENE_MULTI_STANDBY;
        SoundUtils::setupMenuMode(row.usesCollaboration ? getCollaborationSoundPack() : "", keepsStageEffects);
    } else if (row.music == BGM_STG || row.music == BGM_SE_LINE) {
        SoundUtils::setupStageMode();
    } else if (row.music == BGM_MOVIE) {
        // The movie needs both set up, its own mode first and the menu's after it.
        SoundUtils::setupMovieMode();
        SoundUtils::setupMenuMode("", false);
    }
}

void LoadingLayer::soundPlayFromFromSceneID(eSceneID scene)
{
    const SceneBgmSetting& row = getSceneBgmSetting(scene);
    // Leaves before the mute is taken, so a scene that does not play, such as the stage, does not
    // use it up.
    if (!row.plays)
        return;
    // LoadingLayer clears the mute when it is created and calls this after the target's
    // initWithIntent, so a target can ask for silence while it is being prepared. The music is
    // started even then, at volume 0.
    SoundUtils::setBgmVolume(NextBgmMute::take() ? 0.f : 1.f, true);
    SoundUtils::playBgm(row.music, false, true);
}
