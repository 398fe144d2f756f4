/*
 * Answers the questions that the battle display asks of a stage from public fields that a test
 * assigns, so a new value shows at the next read. Nothing moves by itself: beat, remaining turn
 * time and fever stay as they were set. The helper at the end builds a side's data with its team's
 * hit points filled in.
 */
#pragma once

#include "battle/engine/records/StageUserDataSet.h"
#include "screens/battle/hud/StageReadout.h"

#include <functional>

namespace support {

/// A battle to read from, whose every value a test sets.
class FakeStageReadout : public StageReadout {
public:
    // `combo` must not include the fever part, which is added here: 5 and 3 give 8 with fever and
    // 5 without.
    int32_t getComboCount(bool withFever) const override { return withFever ? combo + feverCombo : combo; }
    int32_t getComboCountInFever() const override { return feverCombo; }
    // A plain hit adds 1% and a fever hit 2%, so 10 plain and 5 fever give 1.2.
    double calcComboDamageBonus(int32_t plain, int32_t fever) const override { return 1 + 0.01 * plain + 0.02 * fever; }
    // The level is the number of thresholds reached: with 10 and 30, a count of 30 gives 2. The
    // last match sets the picture, so list `praises` in ascending order. Below the first
    // threshold, `picture` keeps what it held.
    int32_t calcPraiseLevel(int32_t count, std::string* picture) const override
    {
        int32_t level = 0;
        for (const auto& [threshold, path] : praises)
            if (count >= threshold) {
                ++level;
                if (picture)
                    *picture = path;
            }
        return level;
    }
    int32_t getChainRequirement() const override { return chainRequirement; }
    int32_t getChainTotal() const override { return chainTotal; }
    bool isFever() const override { return fever; }
    double getFeverPointPercent() const override { return feverPercent; }
    // Follows the percentage, where 1 is full, and not the `fever` flag.
    bool isFeverGaugeFull() const override { return feverPercent >= 1; }
    double getTurnLength() const override { return turnLength; }
    double getTurnRemainTime() const override { return turnRemaining; }
    StageProgress getStageProgress() const override { return progress; }
    double getEnemyHpRate() const override { return enemyHpRate; }
    int32_t getEnemyLeaderAttribute() const override { return enemyAttribute; }
    // Seconds: 120 bpm gives 0.5. Keep `bpm` above zero.
    double getSecPerBeat() const override { return 60.0 / bpm; }
    double getCurrentBeat() const override { return beat; }
    double getBlockStartBeat() const override { return blockStartBeat; }
    int32_t getSoundBlockIndex() const override { return block; }
    double getTempoRatio() const override { return bpm / 120.0; }
    // With no function set, no side is away; calling an empty std::function would throw.
    bool isAwayFromRoom(const StageUserDataSet& set) const override { return away && away(set); }

    int32_t combo = 0;
    int32_t feverCombo = 0;
    std::vector<std::pair<int32_t, std::string>> praises;  ///< the combo from which each level counts
    int32_t chainRequirement = 20;
    int32_t chainTotal = 40;
    bool fever = false;
    double feverPercent = 0;
    double turnLength = 8;
    double turnRemaining = 8;
    StageProgress progress = StageProgress::Playing;
    double enemyHpRate = 1;
    int32_t enemyAttribute = 1;
    double bpm = 120;
    double beat = 0;
    double blockStartBeat = 0;
    int32_t block = 1;
    std::function<bool(const StageUserDataSet&)> away;
};

/// A side with a team of that many hit points.
inline std::unique_ptr<StageUserDataSet> makeTeamDataSet(int32_t hp, int32_t maxHp)
{
    auto set = std::make_unique<StageUserDataSet>();
    StageTeamData* team = set->allocTeamData();
    team->hp = hp;
    team->maxHp = maxHp;
    return set;
}

}  // namespace support
