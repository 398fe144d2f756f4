// Accounts for the journeys that look at the maps at several points of the story.

#include "base/text/Encoding.h"
#include "data/json/Json.h"
#include "data/master/ConstData.h"
#include "data/master/records/StageRecords.h"
#include "server/frame/Accounts.h"
#include "server/frame/Area.h"

namespace server {
namespace {

constexpr int32_t CLEARED_STAGES = 4;
constexpr int32_t NORMAL_DIFFICULTY = 1;
constexpr int32_t SECOND_AREA = 2;
constexpr int32_t HARD_STAGES_CONTENT = 6;

/// A veteran who has cleared only the first stages of the first area, so that the rest of it is still to open.
const Fixture veteran("wanderer", 0, [](Context& c) { accounts::applyFixture(c, "veteran"); });
const Fixture wanderer("wanderer", 10, [](Context& c) {
    c.db.run("DELETE FROM stage_records WHERE user_id = ?1 AND m_stage_id > ?2", c.userId, 100 + CLEARED_STAGES);
});

/// A veteran who has cleared the second area too, with one star a stage, so that all three areas are on the map.
const Fixture traveller("traveller", 0, [](Context& c) { accounts::applyFixture(c, "veteran"); });
const Fixture travelled("traveller", 10, [](Context& c) {
    for (const StageInfo* stage : c.master.getStageInfoListFromAreaIDAndDifficulty(SECOND_AREA, NORMAL_DIFFICULTY))
        c.db.run("INSERT INTO stage_records VALUES (?1, ?2, 1, 0, 0, 0, 1, 1)", c.userId, stage->stage_id);
});

/// A veteran who has cleared the first area but has never been shown the switch to the hard stages: the festival map
/// opens it with its little scene on the next visit. The game's saved progress is the veteran's, less that one entry.
const Fixture pathfinder("pathfinder", 0, [](Context& c) { accounts::applyFixture(c, "veteran"); });
const Fixture switchUnseen("pathfinder", 20, [](Context& c) {
    const std::string saved =
        Encoding::base64Decode(c.db.value("SELECT progress FROM tutorials WHERE user_id = ?", c.userId).text());
    const json::Document progress(saved);
    const json::Document contents(progress.root().get<std::string>("c"));
    const json::Document list(contents.root().get<std::string>("opened_contents_list"));
    Array opened;
    for (const json::Value& entry : list.root()["open_data"].elements()) {
        const int32_t kind = entry.get<int32_t>("openType");
        if (kind != HARD_STAGES_CONTENT)
            opened.push_back(Object{{"isOpened", entry.get<int32_t>("isOpened")}, {"openType", kind}});
    }
    const Object rewrittenContents{{"opened_contents_list", Object{{"open_data", opened}}.text()}};
    const Object rewritten{{"t", progress.root().get<std::string>("t")}, {"c", rewrittenContents.text()}};
    c.db.run("UPDATE tutorials SET progress = ? WHERE user_id = ?", Encoding::base64Encode(rewritten.text()), c.userId);
});

}  // namespace
}  // namespace server
