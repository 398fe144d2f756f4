#include "screens/accessory/AccessoryEvolutionCutsceneLayer.h"

#include "data/account/records/UnitData.h"
#include "data/master/ConstData.h"
#include "data/master/records/AccessoryRecords.h"
#include "shell/intents/AccessoryEvolutionCutsceneIntent.h"
#include "ui/Ui.h"
#include "ui/pemo/rewards/AccessoryIcon.h"
#include "ui/pemo/text/Formats.h"
#include "ui/pemo/text/PicturePaths.h"

using namespace engine;

namespace {

constexpr int32_t MESSAGE_TITLE = 150035;

/// On the window's paper what stayed is written in ink.
Rgba colourOf(double before, double after)
{
    return before == after ? Rgba{AccessoryCutsceneLayerBase::INK}
                           : Rgba{AccessoryCutsceneLayerBase::getColorByBeforeAfter(before, after)};
}

}  // namespace

std::string AccessoryEvolutionCutsceneLayer::directionLayoutFor(size_t resources)
{
    const size_t shown = resources >= 1 && resources <= 4 ? resources : 5;
    return "menu/00_common/stage_effects/EvolutionCompletion0" + std::to_string(shown) + ".csb";
}

void AccessoryEvolutionCutsceneLayer::readIntent(const Intent* intent)
{
    const AccessoryEvolutionCutsceneIntent read = AccessoryEvolutionCutsceneIntent::readFrom(intent);
    _accessoryId = read.accessoryId.value_or(0);
    _resources = read.resources;
    _beforeLevel = read.before.level.value_or(0);
    _afterLevel = read.after.level.value_or(0);
    _beforeMaxLevel = read.before.maxLevel.value_or(0);
    _afterMaxLevel = read.after.maxLevel.value_or(0);
    _beforeEvo = read.before.evolveNum.value_or(0);
    _afterEvo = read.after.evolveNum.value_or(0);
}

AccessoryCutsceneLayerBase::Staging AccessoryEvolutionCutsceneLayer::staging() const
{
    return {.direction = directionLayoutFor(_resources.size()),
            .holder = "pq_EvolutionResult",
            .window = CSB_RESULT,
            .title = MESSAGE_TITLE,
            .sound = SE_SYS_ACC_STUP,
            .mode = 2,
            .ok = "//pq_OKButton/Button"};
}

void AccessoryEvolutionCutsceneLayer::showSpentPictures()
{
    const ConstData& master = *ConstData::getInstance();
    for (size_t n = 0; n < _resources.size() && n < std::size(AccessoryEvolutionCutsceneIntent::KEY_RESOURCES); ++n) {
        if (const AccessoryDataBase* kind = master.getAccessoryBase(_resources[n]))
            _direction["//pq_MaterialAcce_icon_0" + std::to_string(n + 1)].setPicture(
                Pemo::getAccessoryIconPath(kind->image_id));
    }
}

void AccessoryEvolutionCutsceneLayer::fillWindow(const AccessoryData& accessory, const AccessoryDataBase& kind)
{
    _window["//ParaNum"].setTextColor(colourOf(_beforeLevel, _afterLevel));
    const bool atTop = accessory.evolve_num >= kind.evolve_num;
    const std::string count =
        Pemo::getAccessoryDetailParameterDecimalString(Pemo::AccessoryIconInfoType::Level, accessory.evolve_num, false);
    const Rgba evolutionColour = colourOf(_beforeEvo, _afterEvo);
    _window["//pq_EvoCountText"].setVisible(!atTop).setText(count).setTextColor(evolutionColour);
    _window["//pq_EvoCountTextMax"].setVisible(atTop);
    _window["//pq_EvoCountTextMax/pq_Num"].setText(count).setTextColor(evolutionColour);
    _window["//pq_ReinforceCountText"]
        .setText(Pemo::decimalToString(accessory.max_level))
        .setTextColor(colourOf(_beforeMaxLevel, _afterMaxLevel));
}
