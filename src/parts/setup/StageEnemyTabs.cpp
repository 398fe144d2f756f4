/*
 * Finds the boss of each battle and shows, wires and lights the matching tabs. bossesOf yields an
 * array whose index is the battle number less one, and showTabs takes it to decide which tabs
 * appear. The node tables are keyed by battle, from 1, while callbacks and lightTab use tab
 * indices from 0, so the loops convert between the two.
 */
#include "parts/setup/StageEnemyTabs.h"

#include "data/master/ConstData.h"
#include "data/master/records/BossRecords.h"
#include "data/master/records/UnitRecords.h"
#include "ui/Ui.h"
#include "ui/touch/ButtonGroup.h"

#include <fmt/format.h>

namespace StageEnemyTabs {

const Table NODE_NAME_ENEMY_TAB = {{1, "1stNode"}, {2, "2ndNode"}, {3, "3rdNode"}, {4, "4thNode"}};
const Table NODE_NAME_ENEMY_TAB_ON = {
    {1, "1stNode/1st_On"}, {2, "2ndNode/2nd_On"}, {3, "3rdNode/3rd_On"}, {4, "4thNode/4th_On"}};
const Table NODE_NAME_ENEMY_TAB_OFF = {
    {1, "1stNode/1st_Off"}, {2, "2ndNode/2nd_Off"}, {3, "3rdNode/3rd_Off"}, {4, "4thNode/4th_Off"}};
const Table NODE_NAME_ENEMY_TAB_BUTTON = {
    {1, "1stNode/1stButton"}, {2, "2ndNode/2ndButton"}, {3, "3rdNode/3rdButton"}, {4, "4thNode/4thButton"}};
const Table NODE_NAME_ENEMY_TAB_ATTRIBUTE_ON = {{1, "1stNode/1st_On/pq_1atAtributeIcon_on"},
                                                {2, "2ndNode/2nd_On/pq_2ndAtributeIcon_on"},
                                                {3, "3rdNode/3rd_On/pq_3rdAtributeIcon_on"},
                                                {4, "4thNode/4th_On/pq_4thAtributeIcon_on"}};
const Table NODE_NAME_ENEMY_TAB_ATTRIBUTE_OFF = {{1, "1stNode/1st_Off/pq_1atAtributeIcon_off"},
                                                 {2, "2ndNode/2nd_Off/pq_2ndAtributeIcon_off"},
                                                 {3, "3rdNode/3rd_Off/pq_3rdAtributeIcon_off"},
                                                 {4, "4thNode/4th_Off/pq_4thAtributeIcon_off"}};

// The number is padded to two digits: attribute 3 ends in b03.png.
std::string attributeIconFrame(int32_t attribute)
{
    return fmt::format("menu/00_common/ui_00_common/00_attributeicon_b{:02}.png", attribute);
}

// Later records overwrite earlier ones: if battle 2 lists the known units 10 and then 11,
// bosses[1] is 11. Records of unknown units are passed over and do not erase a boss already found.
Bosses bossesOf(int32_t stageId)
{
    const ConstData& master = *ConstData::getInstance();
    Bosses bosses{};
    for (int32_t battle = 1; battle <= TABS; ++battle)
        for (const BossActionBase* boss : master.getBossActionBase(stageId))
            if (boss->battle_no == battle && master.getUnitBase(boss->ub_id))
                bosses[static_cast<size_t>(battle - 1)] = boss->ub_id;
    return bosses;
}

void showTabs(const ui::Element& page, const Bosses& bosses, ButtonGroup& buttons,
              const std::function<void(int32_t)>& onTab, int32_t open)
{
    const ConstData& master = *ConstData::getInstance();
    for (int32_t tab = 1; tab <= TABS; ++tab) {
        const int32_t id = bosses[static_cast<size_t>(tab - 1)];
        const UnitDataBase* unit = id > 0 ? master.getUnitBase(id) : nullptr;
        // With open = 2, tabs 3 and 4 stay hidden even if they have bosses. A battle without a
        // boss hides its own tab, and the others do not move up.
        const bool shown = unit && tab <= open;
        page[NODE_NAME_ENEMY_TAB.at(tab)].setVisible(shown);
        if (!shown)
            continue;
        page.optional(NODE_NAME_ENEMY_TAB_ATTRIBUTE_ON.at(tab)).setPicture(attributeIconFrame(unit->attribute));
        page.optional(NODE_NAME_ENEMY_TAB_ATTRIBUTE_OFF.at(tab)).setPicture(attributeIconFrame(unit->attribute));
        if (auto* button = page.optional(NODE_NAME_ENEMY_TAB_BUTTON.at(tab)).as<engine::Widget>()) {
            button->setTag(tab - 1);
            // onTab is captured by copy because the handler outlives this call; the index is read
            // back from the button's tag.
            buttons.wire(button, [onTab, button] { onTab(button->getTag()); }, {.sound = SE_NONE});
        }
    }
}

// Sets both states on all four tabs, so the one lit before needs no record. An index outside 0 to
// 3 dims them all.
void lightTab(const ui::Element& page, int32_t tab)
{
    for (int32_t i = 1; i <= TABS; ++i) {
        page.optional(NODE_NAME_ENEMY_TAB_ON.at(i)).setVisible(i - 1 == tab);
        page.optional(NODE_NAME_ENEMY_TAB_OFF.at(i)).setVisible(i - 1 != tab);
    }
}

}  // namespace StageEnemyTabs
