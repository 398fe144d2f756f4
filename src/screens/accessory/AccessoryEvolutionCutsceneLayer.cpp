/*
 * Supplies the evolution's share of a cutscene whose base class asks for it through overrides: the
 * staging table, the picture of a spent accessory and the figures of the result window. The
 * figures come from the accessory and its kind, while their colours compare the before and after
 * values that readIntent stored in _read.
 */
#include "screens/accessory/AccessoryEvolutionCutsceneLayer.h"

#include "data/account/records/UnitData.h"
#include "data/master/ConstData.h"
#include "data/master/records/AccessoryRecords.h"
#include "ui/Ui.h"
#include "ui/pemo/rewards/AccessoryIcon.h"
#include "ui/pemo/text/Formats.h"
#include "ui/pemo/text/PicturePaths.h"

using namespace engine;

namespace {

constexpr int32_t MESSAGE_TITLE = 150035;

}  // namespace

AccessoryCutsceneLayerBase::Staging AccessoryEvolutionCutsceneLayer::staging() const
{
    return {.direction = directionLayoutFor(_spent.size()),
            .holder = "pq_EvolutionResult",
            .window = CSB_RESULT,
            .title = MESSAGE_TITLE,
            .sound = SE_SYS_ACC_STUP,
            .mode = 2,
            .ok = "//pq_OKButton/Button",
            .spentIcon = "pq_MaterialAcce_icon_0",
            .unshown = nullptr};
}

std::string AccessoryEvolutionCutsceneLayer::spentPicture(int32_t kind) const
{
    // A kind that the master data lacks gives an empty path, so the null record is not read.
    const AccessoryDataBase* spent = ConstData::getInstance()->getAccessoryBase(kind);
    return spent ? Pemo::getAccessoryIconPath(spent->image_id) : std::string();
}

void AccessoryEvolutionCutsceneLayer::fillWindow(const AccessoryData& accessory, const AccessoryDataBase& kind)
{
    // Absent values count as 0, so a pair with both missing compares as equal.
    _window["//ParaNum"].setTextColor(colourOnPaper(_read.before.level.value_or(0), _read.after.level.value_or(0)));
    // An accessory at evolution 4 of 4 is at the top: the plain count hides and the Max node shows
    // the same number.
    const bool atTop = accessory.evolve_num >= kind.evolve_num;
    const std::string count =
        Pemo::getAccessoryDetailParameterDecimalString(Pemo::AccessoryIconInfoType::Level, accessory.evolve_num, false);
    const Rgba evolutionColour = colourOnPaper(_read.before.evolveNum.value_or(0), _read.after.evolveNum.value_or(0));
    _window["//pq_EvoCountText"].setVisible(!atTop).setText(count).setTextColor(evolutionColour);
    _window["//pq_EvoCountTextMax"].setVisible(atTop);
    _window["//pq_EvoCountTextMax/pq_Num"].setText(count).setTextColor(evolutionColour);
    _window["//pq_ReinforceCountText"]
        .setText(Pemo::decimalToString(accessory.max_level))
        .setTextColor(colourOnPaper(_read.before.maxLevel.value_or(0), _read.after.maxLevel.value_or(0)));
}
