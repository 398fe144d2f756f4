// An account for the journeys of a newcomer's first week: a beginner as her first hour leaves her.

#include "base/text/Encoding.h"
#include "data/json/Json.h"
#include "data/master/ConstData.h"
#include "data/master/records/StageRecords.h"
#include "server/areas/Bingo.h"
#include "server/areas/Deeds.h"
#include "server/frame/Accounts.h"
#include "server/frame/Area.h"
#include "server/frame/Calendar.h"

namespace server {
namespace {

constexpr int32_t FIRST_AREA = 1;
constexpr int32_t NORMAL_DIFFICULTY = 1;
constexpr int32_t CONTENT_KINDS = 9;

/// A deed of the first hour, which was played the day before: it counts for the missions of all time, not today's.
void noteYesterday(Context& c, Deed deed, int32_t subject)
{
    c.db.run("INSERT INTO deeds VALUES (?1, ?2, ?3, ?4, 1) ON CONFLICT DO UPDATE SET times = times + 1", c.userId, deed,
             subject, gameDay(c.now) - 1);
}

/// The first area cleared, with the star of each clear, and the game's saved progress with every content seen opened:
/// those that are open from the start, and what the first area's last stage opened, the switch to the hard stages on
/// the world map and the bingo at home. The home visit that played the bingo's opening listed it too, and so reached
/// the first sheets the day before: today's deeds, the login first, count for them.
const Fixture beginner("newcomer", 0, [](Context& c) { accounts::applyFixture(c, "beginner"); });
const Fixture newcomer("newcomer", 10, [](Context& c) {
    for (const StageInfo* stage : c.master.getStageInfoListFromAreaIDAndDifficulty(FIRST_AREA, NORMAL_DIFFICULTY)) {
        c.db.run("INSERT INTO stage_records VALUES (?1, ?2, 1, 0, 0, 0, 1, 1)", c.userId, stage->stage_id);
        noteYesterday(c, Deed::ClearStage, stage->stage_id);
        noteYesterday(c, Deed::EarnStar, 0);
    }

    const std::string saved =
        Encoding::base64Decode(c.db.value("SELECT progress FROM tutorials WHERE user_id = ?", c.userId).text());
    const json::Document progress(saved);
    Array opened;
    for (int32_t kind = 0; kind < CONTENT_KINDS; ++kind)
        opened.push_back(Object{{"isOpened", 1}, {"openType", kind}});
    const Object contents{{"opened_contents_list", Object{{"open_data", opened}}.text()}};
    const Object rewritten{{"t", progress.root().get<std::string>("t")}, {"c", contents.text()}};
    c.db.run("UPDATE tutorials SET progress = ? WHERE user_id = ?", Encoding::base64Encode(rewritten.text()), c.userId);
    bingo::openFirstSheets(c, gameDay(c.now) - 1);
});

}  // namespace
}  // namespace server
