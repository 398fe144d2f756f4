// Accounts for the journeys that look at the maps at several points of the story.

#include "data/master/ConstData.h"
#include "data/master/records/StageRecords.h"
#include "server/frame/Accounts.h"
#include "server/frame/Area.h"

namespace server {
namespace {

constexpr int32_t kClearedStages = 4;
constexpr int32_t kNormal = 1;
constexpr int32_t kSecondArea = 2;

/// A veteran who has cleared only the first stages of the first area, so that the rest of it is still to open.
const Fixture veteran("wanderer", 0, [](Context& c) { accounts::applyFixture(c, "veteran"); });
const Fixture wanderer("wanderer", 10, [](Context& c) {
    c.db.run("DELETE FROM stage_records WHERE user_id = ?1 AND m_stage_id > ?2", c.userId, 100 + kClearedStages);
});

/// A veteran who has cleared the second area too, with one star a stage, so that all three areas are on the map.
const Fixture traveller("traveller", 0, [](Context& c) { accounts::applyFixture(c, "veteran"); });
const Fixture travelled("traveller", 10, [](Context& c) {
    for (const StageInfo* stage : c.master.getStageInfoListFromAreaIDAndDifficulty(kSecondArea, kNormal))
        c.db.run("INSERT INTO stage_records VALUES (?1, ?2, 1, 0, 0, 0, 1, 1)", c.userId, stage->stage_id);
});

}  // namespace
}  // namespace server
