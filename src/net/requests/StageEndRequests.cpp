/*
 * Gathers the outcome of a finished stage and turns it into pairs. First setup copies the results
 * out of the StageController into the record's fields, then addPairs formats those fields when the
 * request is built. Each setup runs its base's version first and then adds or overrides a few
 * fields for its own mode. A null controller leaves the copied fields as they were.
 */
#include "net/requests/StageEndRequests.h"

#include "battle/engine/controller/StageController.h"
#include "battle/scene/view/DropListManager.h"
#include "data/account/AccountData.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

/// An empty group keeps its place, even at the front.
std::string flagsText(const std::vector<std::vector<int32_t>>& groups)
{
    std::vector<std::string> texts;
    // Each group is copied, so turning the flags into 0 and 1 leaves the record's own values
    // alone.
    for (std::vector<int32_t> flags : groups) {
        std::ranges::replace_if(
            flags, [](int32_t flag) { return flag != 0; }, 1);
        texts.push_back(fmt::to_string(fmt::join(flags, ",")));
    }
    // {{0, 3}, {}, {2}} gives "0,1||1". The record's own join would drop the separator after an
    // empty first group and so shift the later ones.
    return fmt::to_string(fmt::join(texts, "|"));
}

}  // namespace

void PostDataKVS_endStageBase::addPairs()
{
    POST_FIELDS(m_stage_id, result, team_no, fever_num);
    addIfPositive("heart_inspiretion_num", heart_inspiretion_num);

    // Works on a copy, so turn keeps its raw counts. {0, 3} goes as "1|3", and an empty list as
    // "1".
    std::vector<int32_t> counts = turn;
    std::ranges::replace_if(
        counts, [](int32_t count) { return count < 1; }, 1);
    add("turn", counts.empty() ? "1" : join(counts, '|'));
}

void PostDataKVS_endStage::addPairs()
{
    PostDataKVS_endStageBase::addPairs();
    POST_FIELDS(score);
    addUnlessZero("tutorial_step", tutorial_step);
    addUnlessZero("chip", chip);
    addUnlessEmpty("noise_drop_flgs", flagsText(noise_drop_flgs));

    // Each use becomes a group of id and count: skill 101 used twice and 205 once go as
    // "101,2|205,1".
    std::vector<std::vector<int32_t>> uses;
    for (const auto& [skillId, count] : skill)
        uses.push_back({skillId, count});
    addUnlessEmpty("skill", join(uses));

    addUnlessZero("max_chain_num", max_chain_num);
    addUnlessZero("max_burst_num", max_burst_num);
    addUnlessZero("total_inspiration_burst_num", total_inspiration_burst_num);
    addUnlessZero("total_noise_burst_num", total_noise_burst_num);
    addUnlessZero("fun_gage", fun_gage);
    addUnlessZero("noise_num", noise_num);
    addUnlessZero("noise_damage", noise_damage);
}

void PostDataKVS_endStageBase::setup(const StageController* controller)
{
    if (!controller)
        return;
    m_stage_id = controller->getStageID();
    result = controller->isResultClear() ? 1 : 0;
    // Without an account or a current team, team_no keeps its earlier value.
    if (AccountData* account = AccountData::getInstance(); account && account->getCurrentTeam())
        team_no = account->getCurrentTeam()->team_no;
    fever_num = controller->getRecord().fevers;
    turn = controller->getTurnCounts();
}

void PostDataKVS_endStage::setup(const StageController* controller)
{
    // Has to run first, since the scoring below walks the turn list that it fills.
    PostDataKVS_endStageBase::setup(controller);
    if (!controller)
        return;
    controller->getDropListManager().setPostDataKVS(this);
    score = 0;
    defeat_score.clear();
    if (controller->checkScoreIsEnabledMode()) {
        score = controller->getScore();
        const bool cleared = controller->isResultClear();
        for (size_t part = 0; part < turn.size(); ++part) {
            // The last part counts only if the stage was cleared: with turns {4, 6, 2} a defeat
            // adds up parts 0 and 1, a clear all three.
            if (part + 1 == turn.size() && !cleared)
                continue;
            const int32_t bossScore = controller->calcScoreFromBoss(static_cast<int32_t>(part), turn[part]);
            score += bossScore;
            // Keeps each counted part's share beside the total, so the list is one shorter than
            // turn after a defeat.
            defeat_score.push_back(bossScore);
        }
    }
    // Reset on each setup, so a caller that reports a tutorial step has to set it afterwards.
    tutorial_step = 0;
    chip = controller->getChip();
    const StageRecordData& record = controller->getRecord();
    skill = record.skillUses;
    max_chain_num = record.maxChain;
    max_burst_num = record.maxBurst;
    total_inspiration_burst_num = record.inspirationBursts;
    total_noise_burst_num = record.noiseBursts;
    const StageTeamData* team = controller->getTeamData(TeamIndex::Player);
    const bool hasHp = team && team->maxHp > 0;
    // The remaining HP in percent with the fraction cut off: 2 of 3 gives 66. Without a team or a
    // positive maximum it is 0, which also avoids dividing by zero.
    fun_gage = hasHp ? truncateToInt(static_cast<float>(team->hp) * 100.0f / static_cast<float>(team->maxHp)) : 0;
    noise_num = record.noiseTouches;
    noise_damage = record.noiseDamage;
}

void PostDataKVS_adventEndStage::setup(const StageController* controller)
{
    PostDataKVS_endStage::setup(controller);
    if (controller)
        event_id = controller->getEventID();
}

void PostDataKVS_battleEndStage::setup(const StageController* controller)
{
    PostDataKVS_endStage::setup(controller);
    // Replaces the plain 0 or 1 of the base: stage part 2 gives 3 when cleared and 2 otherwise.
    if (controller)
        result = controller->getStagePart() + (controller->isResultClear() ? 1 : 0);
    // Runs even for a null controller, so a hash from an earlier use never stays behind.
    hash.clear();
}

void PostDataKVS_liveEndStage::setup(const StageController* controller)
{
    PostDataKVS_endStage::setup(controller);
    if (controller)
        encore_count = controller->getStagePart();
}

void PostDataKVS_multiEndStage::setup(const StageController* controller)
{
    PostDataKVS_endStageBase::setup(controller);
    // 1 when the stage ends without a multiplayer connection, whatever it began with.
    if (controller)
        is_single = controller->isMultiPlayConnecting() ? 0 : 1;
}

void PostDataKVS_highlyEffectiveMultiEndStage::setup(const StageController* controller)
{
    PostDataKVS_multiEndStage::setup(controller);
    // The controller's event ID serves as the schedule here.
    if (controller)
        schedule_id = controller->getEventID();
}

void PostDataKVS_eventAdventMultiEndStage::setup(const StageController* controller)
{
    PostDataKVS_multiEndStage::setup(controller);
    if (controller)
        event_id = controller->getEventID();
}
