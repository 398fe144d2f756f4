#include "data/master/ConstData.h"
#include "data/master/MasterDates.h"
#include "data/master/MasterTables.h"
#include "data/master/records/ScheduleRecords.h"
#include "journeys/runner/TestScene.h"
#include "shell/scene/CustomSceneManager.h"
#include "shell/scene/eSceneID.h"

namespace {

/// A tower event that runs with the sample's descent and live events. The sample's calendar has none, since the game
/// has no floors for one; the event list's way of handling a tower is only reached with this row.
EventDetailInfo towerEvent()
{
    EventDetailInfo tower;
    tower.id = tower.event_id = 904;
    tower.event_type = 2;
    tower.event_name = "Lantern Tower";
    tower.event_subname = "Climb floor by floor";
    tower.event_start_datetime = "2026/01/03 05:00:00";
    tower.event_end_datetime = tower.event_result_publication_period = "2026/03/01 00:00:00";
    tower.event_result_banner_filename = "event_banner/tower.png";
    tower.startTime = masterDateTimeToUnixTime(tower.event_start_datetime);
    tower.endTime = masterDateTimeToUnixTime(tower.event_end_datetime);
    tower.resultPublicationTime = masterDateTimeToUnixTime(tower.event_result_publication_period);
    return tower;
}

/// Adds the tower to the event table, once for the process, and opens the event list on it.
const journey::TestScene towerEventList("tower-event-list", [](engine::Layer& layer) {
    // The store owns its tables; a journey's fixture may write into them as the loader would have.
    auto& events = const_cast<MasterTables&>(ConstData::getInstance()->tables()).events;
    if (std::ranges::none_of(events, [](const EventDetailInfo& event) { return event.event_type == 2; }))
        events.push_back(towerEvent());
    layer.scheduleOnce("enter", 0, [] {
        const Intent empty;
        CustomSceneManager::getInstance()->toReplaceScene(SCENE_EVENT, &empty);
    });
});

}  // namespace
