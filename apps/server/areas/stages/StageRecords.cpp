/*
 * Keeps one row for each account and stage with its plays, clears, best score and three stars.
 * notePlay creates the row, and noteClear must come after it, because it only updates and then
 * hands over to awardStars, which reads the same row. Stars and clears are also passed on as
 * deeds, while isCleared and isOpen read the clear count to decide what is unlocked.
 */
#include "server/areas/stages/StageRecords.h"

#include "data/master/ConstData.h"
#include "data/master/StageMissionGoals.h"
#include "data/master/records/StageRecords.h"
#include "server/areas/Assets.h"
#include "server/areas/Deeds.h"
#include "server/frame/Area.h"

#include <algorithm>
#include <numeric>

namespace server::stages {

namespace {

// play_count starts at 1 because the insert that creates the row is itself the first play.
const Schema schema("stage records", {R"(
    CREATE TABLE stage_records (
        user_id INTEGER NOT NULL REFERENCES accounts,
        m_stage_id INTEGER NOT NULL,
        star1 INTEGER NOT NULL DEFAULT 0,
        star2 INTEGER NOT NULL DEFAULT 0,
        star3 INTEGER NOT NULL DEFAULT 0,
        max_score INTEGER NOT NULL DEFAULT 0,
        play_count INTEGER NOT NULL DEFAULT 1,
        clear_count INTEGER NOT NULL DEFAULT 0,
        PRIMARY KEY (user_id, m_stage_id));
)"});

bool isMet(const StageMissionInfo& mission, const Report& report)
{
    // The mission sees the sum of all the entries of report.turns: 4, 6 and 5 count as 15 turns.
    // The 64-bit start value makes the addition run in 64 bits.
    return isStageMissionMet(mission, {.score = report.score,
                                       .turns = std::accumulate(report.turns.begin(), report.turns.end(), int64_t{0}),
                                       .skillUses = report.skillUses,
                                       .continues = report.continues,
                                       .longestChain = report.longestChain,
                                       .largestBurst = report.largestBurst,
                                       .targetBursts = report.targetBursts,
                                       .noiseBursts = report.noiseBursts,
                                       .noiseDamage = report.noiseDamage,
                                       .hpPercent = report.hpPercent,
                                       .teamAttribute = report.teamAttribute});
}

// Judges the three missions against one report and pays for those met for the first time. The
// stage must already have a row, as its value is taken without a test.
void awardStars(Context& c, const StageInfo& stage, const Report& report)
{
    const Row record =
        c.db.row("SELECT * FROM stage_records WHERE user_id = ? AND m_stage_id = ?", c.userId, stage.stage_id).value();
    const std::array missionIds = {stage.m_mission_id1, stage.m_mission_id2, stage.m_mission_id3};
    const std::array bonusIds = {stage.star1_bonus, stage.star2_bonus, stage.star3_bonus};
    std::array stars = {record.integer("star1"), record.integer("star2"), record.integer("star3")};

    int32_t earned = 0;
    for (size_t slot = 0; slot < stars.size(); ++slot) {
        const StageMissionInfo* mission = c.master.getStageMissionInfoFromMissionID(missionIds[slot]);
        // A star already held is not judged again, so its bonus is paid once and a worse run later
        // cannot take it away. A slot without a mission keeps its 0.
        if (stars[slot] || !mission || !isMet(*mission, report))
            continue;
        stars[slot] = 1;
        ++earned;
        assets::grant(c, assets::ofReward(c, bonusIds[slot]));
    }
    // Paid only by the run that fills the last gap. Stars 1, 1, 0 with the third mission now met
    // give one earned star and no 0 left; a repeat of that run earns none and pays nothing.
    if (earned > 0 && std::ranges::count(stars, 0) == 0)
        assets::grant(c, assets::ofReward(c, stage.complete_bonus));

    deeds::note(c, Deed::EarnStar, earned);
    c.db.run("UPDATE stage_records SET star1 = ?, star2 = ?, star3 = ? WHERE user_id = ? AND m_stage_id = ?", stars[0],
             stars[1], stars[2], c.userId, stage.stage_id);
}

/// The first area, with every star on its first stages and one on the others.
const Fixture veteran("veteran", 50, [](Context& c) {
    constexpr int32_t firstArea = 1, normal = 1, masteredStages = 3;
    for (const StageInfo* stage : c.master.getStageInfoListFromAreaIDAndDifficulty(firstArea, normal)) {
        const bool isMastered = stage->area_index <= masteredStages;
        // The values follow the column order of the table: the third parameter fills star2 and
        // star3, then come a best score of 0, one play and one clear. A changed column order must
        // be carried over here.
        c.db.run("INSERT INTO stage_records VALUES (?1, ?2, 1, ?3, ?3, 0, 1, 1)", c.userId, stage->stage_id,
                 isMastered);
        deeds::note(c, Deed::ClearStage, 1, stage->stage_id);
        deeds::note(c, Deed::EarnStar, isMastered ? 3 : 1);
    }
});

// The key allows at most one row for an account and stage, so the sum is there to let coalesce
// turn a missing row into 0.
const AccountValue values[] = {
    {"plays", "SELECT coalesce(sum(play_count), 0) FROM stage_records WHERE user_id = ?1 AND m_stage_id = ?2"},
    {"clears", "SELECT coalesce(sum(clear_count), 0) FROM stage_records WHERE user_id = ?1 AND m_stage_id = ?2"},
    {"stars",
     "SELECT coalesce(sum(star1 + star2 + star3), 0) FROM stage_records WHERE user_id = ?1 AND m_stage_id = ?2"},
};

}  // namespace

bool isCleared(Context& c, int32_t stageId)
{
    // A row alone proves only that the stage was begun, so the count is what is tested.
    return c.db.value("SELECT clear_count FROM stage_records WHERE user_id = ? AND m_stage_id = ?", c.userId, stageId)
               .integer() > 0;
}

bool isOpen(Context& c, const StageInfo& stage)
{
    // An unlock id of 0 means that no other stage has to be cleared first.
    return stage.unlock_stage_id == 0 || isCleared(c, stage.unlock_stage_id);
}

int32_t countCompleted(Context& c)
{
    // A count without grouping gives one row even when nothing matches, so the result can be
    // dereferenced directly.
    return c.db
        .row("SELECT count(*) AS n FROM stage_records WHERE user_id = ? AND star1 AND star2 AND star3", c.userId)
        ->integer("n");
}

void notePlay(Context& c, int32_t stageId)
{
    // The first play inserts the row with its defaults; each later one meets the key conflict and
    // only raises play_count, leaving stars and clears alone.
    c.db.run("INSERT INTO stage_records (user_id, m_stage_id) VALUES (?, ?) ON CONFLICT DO UPDATE SET play_count = "
             "play_count + 1",
             c.userId, stageId);
}

void noteClear(Context& c, const StageInfo& stage, const Report& report)
{
    // The score is capped at the largest 32-bit value before it is compared, and a lower score
    // leaves the best one standing. The play is not counted here, as notePlay has done that.
    c.db.run("UPDATE stage_records SET clear_count = clear_count + 1, max_score = max(max_score, ?) "
             "WHERE user_id = ? AND m_stage_id = ?",
             std::min<int64_t>(report.score, INT32_MAX), c.userId, stage.stage_id);
    deeds::note(c, Deed::ClearStage, 1, stage.stage_id);
    awardStars(c, stage, report);
}

Array recordsJson(Context& c)
{
    return c.db.list("SELECT m_stage_id, star1, star2, star3, max_score, play_count, clear_count FROM stage_records "
                     "WHERE user_id = ? ORDER BY m_stage_id",
                     c.userId);
}

}  // namespace server::stages
