/*
 * Drives a status panel with two faces, one for the dancer's values and one for the accessories.
 * initSetupSwitchStatus() looks up the nodes once and keeps them, so it must run before the other
 * methods. setupSwitchStatus() then fills both faces for a unit, whichever is showing, while
 * flip() and showCharaFace() only turn the panel. The flag showingCharaFace records the side in
 * view and decides which way the next turn plays.
 */
#include "screens/strengthen/StSwitchStatus.h"

#include "base/logic/GameLogic.h"
#include "data/account/AccountData.h"
#include "data/account/records/UnitData.h"
#include "data/master/ConstData.h"
#include "data/master/records/AccessoryRecords.h"
#include "data/master/records/TextRecords.h"
#include "data/master/records/UnitRecords.h"
#include "engine/widgets/Text.h"
#include "ui/Ui.h"

#include <fmt/format.h>

using namespace engine;

namespace {

// Used when there is no dancer; it still has to name an attribute picture, here the one ending in
// b03.
constexpr int32_t NO_ATTRIBUTE = 3;
constexpr int32_t TYPE_LEADER = 50481;
constexpr int32_t TYPE_ACE = 50482;
constexpr int32_t TYPE_SUPPORT = 50483;
constexpr int32_t TYPE_NONE = 50484;

// One and two stars share the default picture.
std::string rarityPicture(int32_t stars)
{
    switch (stars) {
    case 3: return "menu/00_common/ui_00_common/00_RareBg_b03.png";
    case 4: return "menu/00_common/ui_00_common/00_RareBg_b04.png";
    case 5: return "menu/00_common/ui_00_common/00_RareBg_b05.png";
    default: return "menu/00_common/ui_00_common/00_RareBg_b02.png";
    }
}

}  // namespace

void StSwitchStatus::initSetupSwitchStatus(const ui::Element& root)
{
    panel = root["pq_SwitchButtonNode"];
    const ui::Element base = panel["StatusFrameBaseNode"];
    faceChara = base["StatusFrameNode_c"];
    faceAccessory = base["StatusFrameNode_a"];
    const ui::Element chara = faceChara["Chara"];
    levelSlider = chara["SliderNode/LvSlider"];
    remaining = chara["SliderNode/pq_RemainingCount"];
    level = chara["SliderNode/pq_LvCount"];
    power = chara["PowerNode/pq_PowerCountText"];
    hp = chara["HpNode/pq_HpCountText"];
    heal = chara["HeartNode/pq_HeartCountText"];
    luck = chara["LuckNode/pq_LuckCountText"];
    // The order matters: the first three entries are indexed just below for their disk counts,
    // while the luck node has none looked up.
    awakenNodes = {chara["PowerNode/AwakenNode01"], chara["HpNode/AwakenNode02"], chara["HeartNode/AwakenNode03"],
                   chara["LuckNode/AwakenNode04"]};
    diskPower = awakenNodes[0]["pq_DiskPowerCountText"];
    diskHp = awakenNodes[1]["pq_DiskHpCountText"];
    diskHeal = awakenNodes[2]["pq_DiskHeartCountText"];
    awakenCount = panel["//AwakenNode/AwakenCountText"];
    const ui::Element accessories = faceAccessory["Accessorie"];
    // Slots count from 0 but the layout's nodes from 01, so slot 0 is AccessorieNode_01.
    for (int32_t i = 0; i < ACCESSORY_SLOTS; ++i)
        slots[static_cast<size_t>(i)] = accessories[fmt::format("AccessorieNode_{:02}", i + 1)];
    showingCharaFace = true;
    shownUnit = 0;
    // Puts the panel in its empty state until a unit is given.
    setupSwitchStatus(nullptr);
}

// Null, or a unit without a master record, gives the empty display: level cap 0, a slider at 0, no
// name and no stars.
void StSwitchStatus::setupSwitchStatus(const UnitData* unit)
{
    const UnitDataBase* master = unit ? unit->getUnitBase() : nullptr;
    // The id is kept even when the master record is missing and the panel shows the empty state.
    shownUnit = unit ? unit->m_unit_id : 0;
    // The calculation writes into this copy, so the caller's unit keeps its own values.
    UnitData shown;
    if (unit && master) {
        shown = *unit;
        GameLogic::calcUnitData(&shown, false, true);
    }
    const bool known = unit && master;
    power.setText(fmt::format("{:5}", shown.attack));
    hp.setText(fmt::format("{:5}", shown.hp));
    heal.setText(fmt::format("{:5}", shown.heal));
    luck.setText(fmt::format("{:5}", shown.luck));
    diskPower.setText(shown.power_bonus);
    diskHp.setText(shown.hp_bonus);
    diskHeal.setText(shown.heal_bonus);

    const int32_t unitId = known ? unit->m_unit_id : 0;
    const int32_t maxLevel = known ? master->getMaxLv() : 0;  // the level cap's bonus is 0
    level.setText(fmt::format("{:2}/{:2}", shown.unit_level, maxLevel));
    const int32_t needed = known ? GameLogic::getNextExperience(unitId, shown.unit_level) : 0;
    const int32_t gained = known ? GameLogic::getUnitNextLevelHaveExp(&shown) : 0;
    remaining.setText(fmt::format("{:4}", needed - gained));
    // 30 gained of 120 needed gives 25 percent. When nothing is needed, as in the empty state, the
    // test avoids dividing by zero.
    levelSlider.setPercent(needed > 0 ? static_cast<float>(gained) / static_cast<float>(needed) * 100.0f : 0.0f);
    awakenCount.setText(known ? GameLogic::getUnitGenealogyCurrentAwakeCount(&shown) : 0);

    const std::string name = known ? master->name : std::string();
    const int32_t attribute = known ? master->attribute : NO_ATTRIBUTE;
    // Each face has a name and attribute node of its own, so both are written and a flip needs no
    // refill.
    for (const ui::Element& face : {faceChara, faceAccessory}) {
        const ui::Element nameText = face["CharaNameNode/CharaNameText"];
        nameText.setText(name);
        const int32_t size =
            ConstData::getInstance()->getTextSizeFromString(eTextSizeVariableScreenId::StrengthenStatus, name);
        // The size is looked up by the name itself; without a positive size the label keeps the
        // font size it last had.
        if (auto* label = nameText.as<Text>(); label && size > 0)
            label->setFontSize(static_cast<float>(size));
        face["CharaNameNode/pq_AttributeImage"].setPicture(
            fmt::format("menu/00_common/ui_00_common/00_attributeicon_b{:02}.png", attribute));
    }

    const ui::Element star = panel["StatusFrameBaseNode/Rare_star"];
    star.show();
    // The tens digit holds the stars: a rarity of 45 gives 4. At 0 the number is hidden, and
    // outside 1 to 5 the picture stays as it was.
    const int32_t stars = known ? master->rarity / 10 : 0;
    star["num"].setText(stars).setVisible(stars > 0);
    if (stars >= 1 && stars <= 5)
        star["star"].setPicture(rarityPicture(stars));

    for (int32_t i = 0; i < ACCESSORY_SLOTS; ++i) {
        const ui::Element& slot = slots[static_cast<size_t>(i)];
        const int32_t worn = shown.equipment_item[static_cast<size_t>(i)];
        // A slot holds the id of an owned accessory, and 0 or less means it is empty. The owned
        // record leads to the master record, which has the name; if either is missing the name is
        // left blank.
        AccessoryData* accessory = worn > 0 ? AccountData::getInstance()->getAccessoryData(worn) : nullptr;
        const AccessoryDataBase* accessoryBase =
            accessory ? ConstData::getInstance()->getAccessoryBase(accessory->m_accessory_id) : nullptr;
        slot["AccessorieImage"].setVisible(worn > 0);
        slot["AccessorieCountText"].setVisible(worn > 0);
        if (worn <= 0) {
            slot["AccessorieNameText"].setText("なし");
            continue;
        }
        slot["AccessorieNameText"].setText(accessoryBase ? accessoryBase->name : std::string());
        const int32_t accessoryLevel = accessory ? accessory->accessory_level : 0;
        // Overrides the visibility set above: a worn accessory at level 0 shows no count, and
        // level 3 reads "+ 3".
        slot["AccessorieCountText"].setText(fmt::format("+{:2}", accessoryLevel)).setVisible(accessoryLevel > 0);
    }

    const ui::Element typeIcon = faceChara.optional("TypeIconNode/pq_TypeIcon");
    int32_t typeText = TYPE_NONE;
    // The first matching role wins. Without a master record every test fails, so the icon is
    // hidden and the text falls back to TYPE_NONE.
    if (master && master->getIsRoleTypeLeader()) {
        typeIcon.setPicture("menu/00_common/ui_00_common/00_IconTypeLeader.png").show();
        typeText = TYPE_LEADER;
    } else if (master && master->getIsRoleTypeAce()) {
        typeIcon.setPicture("menu/00_common/ui_00_common/00_IconTypeAce.png").show();
        typeText = TYPE_ACE;
    } else if (master && master->getIsRoleTypeSupport()) {
        typeIcon.setPicture("menu/00_common/ui_00_common/00_IconTypeTechnique.png").show();
        typeText = TYPE_SUPPORT;
    } else {
        typeIcon.hide();
    }
    faceChara["TypeTextNode/pq_TypeText"].setMessage(typeText);
}

void StSwitchStatus::flip()
{
    // The animation is picked from the side still showing, so it has to start before the flag
    // changes. The flag changes even when the panel has no timeline.
    if (Timeline* timeline = panel.getTimeline())
        timeline->play(showingCharaFace ? "CtoA" : "AtoC");
    showingCharaFace = !showingCharaFace;
}

void StSwitchStatus::showCharaFace()
{
    // Calling this with the dancer's face already in view plays nothing.
    if (!showingCharaFace)
        flip();
}

void StSwitchStatus::update()
{
    // The power text stands for all four values: while it is visible nothing is done. Once it is
    // hidden, the four values are shown again together and the awaken nodes are hidden.
    if (power.isVisible())
        return;
    for (const ui::Element& value : {power, hp, heal, luck})
        value.show();
    for (const ui::Element& node : awakenNodes)
        node.hide();
}
