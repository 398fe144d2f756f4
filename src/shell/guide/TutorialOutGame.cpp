/*
 * Works out where the first-time tutorial resumes and plays the one-time explanations of single
 * features. Resuming weighs the step held locally against the one the server saved, then checks
 * that the stage a step waits for is cleared. The result stays in tutorialStep and
 * tutorialStepPrev, which the playing of steps reads later. Explanations shown on a screen wait
 * until the first-time tutorial has ended, and the ids already played are kept in a list.
 */
#include "shell/guide/TutorialOutGame.h"

#include "shell/guide/TutorialRecords.h"

#include "base/platform/UserPreferences.h"
#include "data/account/AccountData.h"
#include "data/master/ConstData.h"
#include "engine/Engine.h"
#include "shell/scene/CustomSceneManager.h"
#include "shell/scene/SceneBaseLayer.h"

using namespace engine;
using namespace tutorial;

namespace {

/// The opening's steps, from which nothing continues.
constexpr int32_t LAST_OPENING_STEP = 7;

const ConstData* master()
{
    return ConstData::getInstance();
}

}  // namespace

void TutorialOutGame::clear()
{
    tutorialStep = 0;
    tutorialStepPrev = 0;
    tutorialStepServerSaved = 0;
    tutorialOtherBitFlag = 0;
    tutorialPlayState = PlayState::Idle;
}

// Steps

eSceneID TutorialOutGame::getNextStepSceneId()
{
    const auto current = stepRecord(_currentStep());
    const auto next = current ? stepRecord(current->next_step) : std::nullopt;
    return next ? static_cast<eSceneID>(next->scene_id) : SCENE_NONE;
}

// A step without a stage of its own borrows that of the step before, but only while the stage it
// waits for is uncleared.
int32_t TutorialOutGame::getCurrentStepStageId()
{
    const int32_t step = _currentStep();
    const auto current = stepRecord(step);
    if (!current)
        return 0;
    if (current->dialog_stage_id != 0)
        return current->dialog_stage_id;
    const int32_t resumed = getResumeTutorialStepByStageClear(step);
    const auto earlier = resumed != step ? stepRecord(resumed) : std::nullopt;
    return earlier ? earlier->dialog_stage_id : 0;
}

int32_t TutorialOutGame::getResumeTutorialStepByStageClear(int32_t step)
{
    const auto record = stepRecord(step);
    if (!record || record->clear_stage_id <= 0)
        return step;
    // A missing account counts as not cleared, and the way back is a single step at most.
    const AccountData* account = AccountData::getInstance();
    if (account && account->isStageCleared(record->clear_stage_id))
        return step;
    const auto before = stepBefore(step);
    return before ? before->step : step;
}

eSceneID TutorialOutGame::getTutorialContinueSceneID()
{
    getLocalSaveTutorialStep();
    if (isFirstTimeTutorialAllEnded())
        return SCENE_HOME;

    // A server step that no other step leads to counts as 0.
    const int32_t server = stepBefore(tutorialStepServerSaved) ? tutorialStepServerSaved : 0;
    int32_t candidate = 0;
    // Walking down lets the lowest match win: with local step 8, server step 12, and 9 and 11
    // linked, the candidate ends as the step after 9.
    for (int32_t i = std::max(tutorialStep, server); i >= std::min(tutorialStep, server); --i) {
        const auto record = stepRecord(i);
        if (record && (record->bit_map & SERVER_LINKED) && record->step <= tutorialStepServerSaved)
            candidate = record->next_step;
    }
    // An opening step yields to the server's, and a candidate past the opening overrides both.
    // Local 5 and server 9, with only 9 linked and leading to 10, gives 10, or the step before 10
    // while its stage is uncleared.
    if (stepRecord(tutorialStep)) {
        if (tutorialStep <= LAST_OPENING_STEP)
            tutorialStep = server;
        if (candidate > LAST_OPENING_STEP)
            tutorialStep = candidate;
        tutorialStep = getResumeTutorialStepByStageClear(tutorialStep);
    }

    const auto record = stepRecord(tutorialStep);
    if (!record)
        return SCENE_HOME;
    if (const auto before = stepBefore(tutorialStep))
        tutorialStepPrev = before->step;
    return static_cast<eSceneID>(record->scene_id);
}

// The individual tutorials

bool TutorialOutGame::getTutorialIndividualPlayed(eOUTGAME_TUTORIAL id)
{
    return isInIdList(KEY_INDIVIDUAL_PLAYED, id);
}

void TutorialOutGame::setTutorialIndividualPlayed(eOUTGAME_TUTORIAL id)
{
    addToIdList(KEY_INDIVIDUAL_PLAYED, id);
}

bool TutorialOutGame::playTutorialOutGameIndividual(Node* layer, eOUTGAME_TUTORIAL id, TriggerCallback trigger,
                                                    Callback end)
{
    if (getTutorialIndividualPlayed(id) || !isFirstTimeTutorialAllEnded())
        return false;
    if (!layer)
        layer = CustomSceneManager::getInstance()->getCurrentScenePtr();
    TutorialData record;
    if (!master() || !master()->getTutorialDataFromTutorialId(id, &record))
        record = TutorialData();
    createScenarioLayer(record, layer, 0, trigger, end);
    setTutorialIndividualPlayed(id);
    return true;
}

void TutorialOutGame::playTutorialSequence(Node* layer, const std::vector<eOUTGAME_TUTORIAL>& ids, size_t index)
{
    if (index >= ids.size())
        return;
    // The end callback drives the chain, so an id already played, which runs no callback, stops
    // it. The list is copied because the drama outlasts this call; if the layer is gone by then,
    // the next one shows on the current scene.
    playTutorialOutGameIndividual(layer, ids[index], {}, [host = Weak<Node>(layer), ids, index] {
        playTutorialSequence(host.get(), ids, index + 1);
    });
}

int32_t TutorialOutGame::getStageScenarioId(int32_t stageId)
{
    if (!master())
        return 0;
    const auto id = static_cast<eOUTGAME_TUTORIAL>(master()->getInitialStageTutorialId(stageId));
    TutorialData record;
    const int32_t scenario = master()->getTutorialDataFromTutorialId(id, &record) ? scenarioOf(record, 0) : 0;
    // Both conditions are needed: during the first-time tutorial a stage's drama is given again
    // even if it was played.
    if (isFirstTimeTutorialAllEnded() && getTutorialIndividualPlayed(id))
        return 0;
    setTutorialIndividualPlayed(id);
    return std::max(scenario, 0);
}
