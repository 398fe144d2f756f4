/*
 * Looks up news, tip and tutorial records in the master tables behind _tables. Tip getters narrow
 * a table to candidates and let pickOne draw one, so equal arguments can give different tips.
 * Tutorial step getters search by different fields and share copyStep, which hands the record out
 * by value.
 */
#include "data/master/ConstData.h"

#include "data/master/MasterTables.h"
#include "data/master/TableSearch.h"
#include "engine/services/Random.h"

namespace {

template <class Tip>
const Tip* pickOne(const std::vector<const Tip*>& tips)
{
    // Has to come first: with no candidates the modulo below would divide by zero.
    if (tips.empty())
        return nullptr;
    const int32_t draw = engine::Random::shared().integer(0, INT32_MAX);
    // The draw starts at 0, so the cast keeps its value, and the remainder is a valid index: 17
    // with 5 tips gives 2.
    return tips[static_cast<size_t>(draw) % tips.size()];
}

bool copyStep(const TutorialData* step, TutorialData* out)
{
    // On false, out is left as it was, so callers must test the result before reading it.
    if (!step || !out)
        return false;
    *out = *step;
    return true;
}

}  // namespace

int32_t ConstData::getTabIdFromInfoCategoryId(int32_t categoryId) const
{
    const PickUpNews* category = table::find(_tables->pickUpNews, &PickUpNews::id, categoryId);
    return category ? category->tab : 0;
}

NewsSettings ConstData::getNewsSettings() const
{
    return _tables->newsSettings.empty() ? NewsSettings() : _tables->newsSettings.front();
}

const TipsSkillInfo* ConstData::getLoadingSkillTipsFromID(int32_t id) const
{
    // Id 0 asks for a random tip from the whole table; another id without a record gives null, not
    // a random tip.
    if (id != 0)
        return table::find(_tables->skillTips, &TipsSkillInfo::id, id);
    return pickOne(table::selectIf(_tables->skillTips, [](const TipsSkillInfo&) { return true; }));
}

const TipsGameoverInfo* ConstData::getGameoverTipsFromStageID(int32_t stageId) const
{
    // Tips filed under stage 0 are the fallback when the stage has none of its own; null means
    // both sets are empty.
    const TipsGameoverInfo* own = pickOne(table::select(_tables->gameoverTips, &TipsGameoverInfo::stage_id, stageId));
    return own ? own : pickOne(table::select(_tables->gameoverTips, &TipsGameoverInfo::stage_id, 0));
}

std::vector<const TipsLoadingInfo*> ConstData::getLoadingTipsListFromOpenAreaID(int32_t areaId) const
{
    // The bound is inclusive: area 3 admits tips with unlock_area_id 3 but not 4.
    return table::selectIf(_tables->loadingTips,
                           [&](const TipsLoadingInfo& tip) { return tip.unlock_area_id <= areaId; });
}

const TipsLoadingInfo* ConstData::getLoadingTipsFromOpenAreaID(int32_t areaId) const
{
    return pickOne(getLoadingTipsListFromOpenAreaID(areaId));
}

bool ConstData::getTutorialDataFromTutorialId(int32_t tutorialId, TutorialData* out) const
{
    return copyStep(table::find(_tables->tutorialSteps, &TutorialData::tutorial_id, tutorialId), out);
}

bool ConstData::getTutorialDataFromStep(int32_t step, TutorialData* out) const
{
    return copyStep(table::find(_tables->tutorialSteps, &TutorialData::step, step), out);
}

bool ConstData::getTutorialDataFromNextStep(int32_t nextStep, TutorialData* out) const
{
    return copyStep(table::find(_tables->tutorialSteps, &TutorialData::next_step, nextStep), out);
}

int32_t ConstData::getTutorialScenarioIdFromGroupId(int32_t groupId, int32_t index) const
{
    const auto* found = table::findIf(_tables->tutorialScenarios, [&](const TutorialScenarioGroup& scenario) {
        return scenario.group_id == groupId && scenario.index == index;
    });
    return found ? found->scenario_id : 0;
}

int32_t ConstData::getInitialStageTutorialId(int32_t stageId) const
{
    const InitialStageTutorial* found = table::find(_tables->stageTutorials, &InitialStageTutorial::stage_id, stageId);
    return found ? found->tutorial_id : 0;
}
