// What the records of a finished battle copy from its controller.

#include "battle/engine/controller/StageController.h"
#include "battle/engine/records/DropListManager.h"
#include "battle/engine/requests/StageEndRequests.h"
#include "data/account/AccountData.h"
#include "session/MatchingRoom.h"
#include "session/MultiDataManager.h"

// Without a controller the record keeps its defaults. The team number also stays as it was when
// there is no account or no current team.
void PostDataKVS_endStageBase::setup(const StageController* controller)
{
    if (!controller)
        return;
    m_stage_id = controller->getStageID();
    result = controller->isResultClear() ? 1 : 0;
    if (AccountData* account = AccountData::getInstance(); account && account->getCurrentTeam())
        team_no = account->getCurrentTeam()->team_no;
    fever_num = controller->getRecord().fevers;
    turn = controller->getTurnCounts();
}

void PostDataKVS_endStage::setup(const StageController* controller)
{
    // Must come first: it fills turn, which the loop over the parts reads below.
    PostDataKVS_endStageBase::setup(controller);
    if (!controller)
        return;
    controller->getDropListManager().setPostDataKVS(this);
    score = 0;
    defeat_score.clear();
    if (controller->checkScoreIsEnabledMode()) {
        score = controller->getScore();
        const bool cleared = controller->isResultClear();
        // The last part counts only after a clear, as the parts before it were won to get there.
        // With turns {3,2}, a loss scores part 0 alone and a clear scores both. Each bonus goes
        // into the total and, for the live report, into defeat_score.
        for (size_t part = 0; part < turn.size(); ++part) {
            if (part + 1 == turn.size() && !cleared)
                continue;
            const int32_t bossScore = controller->calcScoreFromBoss(static_cast<int32_t>(part), turn[part]);
            score += bossScore;
            defeat_score.push_back(bossScore);
        }
    }
    tutorial_step = 0;
    chip = controller->getChip();
    const StageRecordData& record = controller->getRecord();
    skill = record.skillUses;
    max_chain_num = record.maxChain;
    max_burst_num = record.maxBurst;
    total_inspiration_burst_num = record.inspirationBursts;
    total_noise_burst_num = record.noiseBursts;
    const StageTeamData* team = controller->getTeamData(TeamIndex::Player);
    // Guards the division: a missing team or a maximum of zero reports 0 percent.
    const bool hasHp = team && team->maxHp > 0;
    // The fraction is cut off, not rounded: 50 of 150 HP gives 33, and 1 of 300 gives 0.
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
    // Replaces the 1 or 0 that the parent's setup has just written, so it has to follow that call.
    // At stage part 2, a clear gives 3 and a loss gives 2.
    if (controller)
        result = controller->getStagePart() + (controller->isResultClear() ? 1 : 0);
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
    // Runs before the check of the controller, so the room's fields are filled even without a
    // battle to read.
    takeRoom();
    if (!controller)
        return;
    // The room is looked up again because its player number is needed; without a room is_mvp keeps
    // its value.
    if (const MultiPlay::_MatchingRoom* room = MultiDataManager::getRoomDataPtr())
        is_mvp = controller->checkIsMVP(room->mUserData.mPlayerNr);
    // Stays at its default of 1 without a controller. A battle that is still connected gives 0,
    // which addPairs() leaves out.
    is_single = controller->isMultiPlayConnecting() ? 0 : 1;
}

void PostDataKVS_highlyEffectiveMultiEndStage::setup(const StageController* controller)
{
    PostDataKVS_multiEndStage::setup(controller);
    // The controller's event id is what this report sends as its schedule.
    if (controller)
        schedule_id = controller->getEventID();
}

void PostDataKVS_eventAdventMultiEndStage::setup(const StageController* controller)
{
    PostDataKVS_multiEndStage::setup(controller);
    if (controller)
        event_id = controller->getEventID();
}
