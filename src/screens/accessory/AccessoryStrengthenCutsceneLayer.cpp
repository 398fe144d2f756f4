/*
 * Gives the shared cutscene base the parts that belong to a strengthening: the staging, the
 * picture for each spent material and the contents of the result window. The intent stored in
 * _read supplies figures from before and after, and these decide colours, while the numbers
 * written come from the accessory itself. Level, values and ability are each written to named
 * nodes of the window.
 */
#include "screens/accessory/AccessoryStrengthenCutsceneLayer.h"

#include "base/text/StringFormatter.h"
#include "data/account/records/UnitData.h"
#include "data/master/ConstData.h"
#include "data/master/records/AccessoryRecords.h"
#include "data/master/records/SkillRecords.h"
#include "ui/Ui.h"
#include "ui/pemo/rewards/AccessoryIcon.h"
#include "ui/pemo/text/Formats.h"
#include "ui/pemo/text/Names.h"
#include "ui/pemo/text/PicturePaths.h"

using namespace engine;

namespace {

constexpr int32_t MESSAGE_TITLE = 150034;

}  // namespace

AccessoryCutsceneLayerBase::Staging AccessoryStrengthenCutsceneLayer::staging() const
{
    // The number of entries in _spent picks the direction layout, so _spent has to be filled
    // before this is asked for.
    return {.direction = directionLayoutFor(_spent.size()),
            .holder = "pq_DialogEnhancementResult",
            .window = CSB_RESULT,
            .title = MESSAGE_TITLE,
            .sound = SE_SYS_ACC_EVOL,
            .mode = 1,
            .ok = "//OKButton",
            .spentIcon = "pq_material_icon_0",
            .unshown = "text_Node"};
}

std::string AccessoryStrengthenCutsceneLayer::spentPicture(int32_t material) const
{
    // An id without an item record gives an empty string instead of a path.
    return ConstData::getInstance()->getItemBase(material) ? Pemo::getMaterialIconPath(material) : std::string();
}

void AccessoryStrengthenCutsceneLayer::fillWindow(const AccessoryData& accessory, const AccessoryDataBase& kind)
{
    using Info = Pemo::AccessoryIconInfoType;
    // A missing figure counts as 0, so a missing "before" with an "after" of 12 is coloured as a
    // change from 0 to 12.
    const Rgba levelColour = colourOnPaper(_read.before.level.value_or(0), _read.after.level.value_or(0));
    _window["//ParaNum"].setTextColor(levelColour);
    // A level equal to or above the maximum counts as the top. At 50 of 50 the plain count is
    // hidden and the Max node appears; both receive the same text and colour.
    const bool atTop = accessory.accessory_level >= accessory.max_level;
    const std::string level =
        Pemo::getAccessoryDetailParameterDecimalString(Info::Level, accessory.accessory_level, false);
    _window["//pq_ReinforceCountText"].setVisible(!atTop).setText(level).setTextColor(levelColour);
    _window["//pq_ReinforceCountTextMax"].setVisible(atTop);
    _window["//pq_ReinforceCountTextMax/pq_Num"].setText(level).setTextColor(levelColour);
    // The text and the colour have separate sources: shown is the accessory's present value, while
    // before and after feed colourOnPaper alone. The rate flag comes from the accessory's kind, so
    // each value can be formatted differently.
    const auto value = [&](const char* node, Info info, int32_t shown, bool rate, int32_t before, int32_t after) {
        _window[std::string("//") + node]
            .setText(Pemo::getAccessoryDetailParameterDecimalString(info, shown, rate))
            .setTextColor(colourOnPaper(before, after));
    };
    value("pq_PowerCountText", Info::Attack, accessory.attack, kind.is_atk_rate != 0, _read.before.attack.value_or(0),
          _read.after.attack.value_or(0));
    value("pq_HpCountText", Info::Hp, accessory.hp, kind.is_hp_rate != 0, _read.before.hp.value_or(0),
          _read.after.hp.value_or(0));
    value("pq_HeartCountText", Info::Heal, accessory.heal, kind.is_heal_rate != 0, _read.before.heal.value_or(0),
          _read.after.heal.value_or(0));
    value("pq_LuckCountText", Info::Luck, accessory.luck, kind.is_luck_rate != 0, _read.before.luck.value_or(0),
          _read.after.luck.value_or(0));

    // These nodes are shown with or without an ability, because the else branch writes its
    // "nothing" text into the same name and description. Just the icon depends on the ability.
    _window["//AbilityNode"].show();
    _window["//pq_AbilityName"].show();
    _window["//pq_AbilityDiscription"].show();
    if (kind.ability_id > 0) {
        _window["//pq_AbilityIcon"].show();
        // The record can be null even for a positive id, so its icon number is read inside this
        // check.
        if (const AbilityDataBase* ability = accessory.getAbilityBasePtr()) {
            _window["//pq_AbilityIcon"].setPicture(Pemo::getAbilityIconFilename(ability->icon_no));
            _window["//pq_AbilityName"].setText(accessory.getAbilityName());
            // The description's placeholders are the accessory's own figures.
            StringFormatter formatter(&accessory);
            // Set before the next call, which writes the finished text into the node.
            formatter.setFontColor(Rgba{Rgb{0, 0, 0}});
            formatter.replaceAndSetLetterFormat(_window["//pq_AbilityDiscription"], accessory.getAbilityText());
        }
    } else {
        _window["//pq_AbilityIcon"].hide();
        _window["//pq_AbilityName"].setText(Pemo::getAbilitilesDescriptionText_nothing());
        _window["//pq_AbilityDiscription"].setText(Pemo::getAbilitilesDescriptionText_nothing());
    }
}
