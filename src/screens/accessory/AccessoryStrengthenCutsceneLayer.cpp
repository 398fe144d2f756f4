#include "screens/accessory/AccessoryStrengthenCutsceneLayer.h"

#include "base/text/StringFormatter.h"
#include "data/account/records/UnitData.h"
#include "data/master/ConstData.h"
#include "data/master/records/AccessoryRecords.h"
#include "data/master/records/SkillRecords.h"
#include "shell/intents/AccessoryStrengthenCutsceneIntent.h"
#include "ui/Ui.h"
#include "ui/pemo/rewards/AccessoryIcon.h"
#include "ui/pemo/text/Formats.h"
#include "ui/pemo/text/Names.h"
#include "ui/pemo/text/PicturePaths.h"

using namespace engine;

namespace {

constexpr int32_t MESSAGE_TITLE = 150034;

/// On the window's paper what stayed is written in ink.
Rgba colourOf(double before, double after)
{
    return before == after ? Rgba{AccessoryCutsceneLayerBase::INK}
                           : Rgba{AccessoryCutsceneLayerBase::getColorByBeforeAfter(before, after)};
}

}  // namespace

std::string AccessoryStrengthenCutsceneLayer::directionLayoutFor(size_t materials)
{
    const size_t shown = materials >= 1 && materials <= 4 ? materials : 5;
    return "menu/00_common/stage_effects/StrengtheningCompletion0" + std::to_string(shown) + ".csb";
}

void AccessoryStrengthenCutsceneLayer::readIntent(const Intent* intent)
{
    const AccessoryStrengthenCutsceneIntent read = AccessoryStrengthenCutsceneIntent::readFrom(intent);
    _accessoryId = read.accessoryId.value_or(0);
    _materials = read.materials;
    _beforeLevel = read.before.level.value_or(0);
    _afterLevel = read.after.level.value_or(0);
    _beforeAtk = read.before.attack.value_or(0);
    _afterAtk = read.after.attack.value_or(0);
    _beforeHp = read.before.hp.value_or(0);
    _afterHp = read.after.hp.value_or(0);
    _beforeHeal = read.before.heal.value_or(0);
    _afterHeal = read.after.heal.value_or(0);
    _beforeLuck = read.before.luck.value_or(0);
    _afterLuck = read.after.luck.value_or(0);
    _beforeAbility = read.before.abilityValue.value_or(0);
    _afterAbility = read.after.abilityValue.value_or(0);
}

AccessoryCutsceneLayerBase::Staging AccessoryStrengthenCutsceneLayer::staging() const
{
    return {.direction = directionLayoutFor(_materials.size()),
            .holder = "pq_DialogEnhancementResult",
            .window = CSB_RESULT,
            .title = MESSAGE_TITLE,
            .sound = SE_SYS_ACC_EVOL,
            .mode = 1,
            .ok = "//OKButton"};
}

void AccessoryStrengthenCutsceneLayer::showSpentPictures()
{
    _direction["//text_Node"].hide();
    for (size_t n = 0; n < _materials.size() && n < std::size(AccessoryStrengthenCutsceneIntent::KEY_MATERIALS); ++n) {
        if (ConstData::getInstance()->getItemBase(_materials[n]))
            _direction["//pq_material_icon_0" + std::to_string(n + 1)].setPicture(
                Pemo::getMaterialIconPath(_materials[n]));
    }
}

void AccessoryStrengthenCutsceneLayer::fillWindow(const AccessoryData& accessory, const AccessoryDataBase& kind)
{
    using Info = Pemo::AccessoryIconInfoType;
    const Rgba levelColour = colourOf(_beforeLevel, _afterLevel);
    _window["//ParaNum"].setTextColor(levelColour);
    const bool atTop = accessory.accessory_level >= accessory.max_level;
    const std::string level =
        Pemo::getAccessoryDetailParameterDecimalString(Info::Level, accessory.accessory_level, false);
    _window["//pq_ReinforceCountText"].setVisible(!atTop).setText(level).setTextColor(levelColour);
    _window["//pq_ReinforceCountTextMax"].setVisible(atTop);
    _window["//pq_ReinforceCountTextMax/pq_Num"].setText(level).setTextColor(levelColour);
    const auto value = [&](const char* node, Info info, int32_t shown, bool rate, int32_t before, int32_t after) {
        _window[std::string("//") + node]
            .setText(Pemo::getAccessoryDetailParameterDecimalString(info, shown, rate))
            .setTextColor(colourOf(before, after));
    };
    value("pq_PowerCountText", Info::Attack, accessory.attack, kind.is_atk_rate != 0, _beforeAtk, _afterAtk);
    value("pq_HpCountText", Info::Hp, accessory.hp, kind.is_hp_rate != 0, _beforeHp, _afterHp);
    value("pq_HeartCountText", Info::Heal, accessory.heal, kind.is_heal_rate != 0, _beforeHeal, _afterHeal);
    value("pq_LuckCountText", Info::Luck, accessory.luck, kind.is_luck_rate != 0, _beforeLuck, _afterLuck);

    _window["//AbilityNode"].show();
    _window["//pq_AbilityName"].show();
    _window["//pq_AbilityDiscription"].show();
    if (kind.ability_id > 0) {
        _window["//pq_AbilityIcon"].show();
        if (const AbilityDataBase* ability = accessory.getAbilityBasePtr()) {
            _window["//pq_AbilityIcon"].setPicture(Pemo::getAbilityIconFilename(ability->icon_no));
            _window["//pq_AbilityName"].setText(accessory.getAbilityName());
            // The description's placeholders are the accessory's own figures.
            StringFormatter formatter(&accessory);
            formatter.setFontColor(Rgba{Rgb{0, 0, 0}});
            formatter.replaceAndSetLetterFormat(_window["//pq_AbilityDiscription"], accessory.getAbilityText());
        }
    } else {
        _window["//pq_AbilityIcon"].hide();
        _window["//pq_AbilityName"].setText(Pemo::getAbilitilesDescriptionText_nothing());
        _window["//pq_AbilityDiscription"].setText(Pemo::getAbilitilesDescriptionText_nothing());
    }
}
