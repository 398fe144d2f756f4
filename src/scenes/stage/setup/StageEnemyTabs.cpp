/*
 * Holds the node paths of the four enemy tabs and builds the file name of an attribute emblem.
 */
#include "scenes/stage/setup/StageEnemyTabs.h"

#include <fmt/format.h>

namespace StageEnemyTabs {

const Table NODE_NAME_ENEMY_TAB = {{1, "1stNode"}, {2, "2ndNode"}, {3, "3rdNode"}, {4, "4thNode"}};
const Table NODE_NAME_ENEMY_TAB_ON = {
    {1, "1stNode/1st_On"}, {2, "2ndNode/2nd_On"}, {3, "3rdNode/3rd_On"}, {4, "4thNode/4th_On"}};
const Table NODE_NAME_ENEMY_TAB_OFF = {
    {1, "1stNode/1st_Off"}, {2, "2ndNode/2nd_Off"}, {3, "3rdNode/3rd_Off"}, {4, "4thNode/4th_Off"}};
const Table NODE_NAME_ENEMY_TAB_BUTTON = {
    {1, "1stNode/1stButton"}, {2, "2ndNode/2ndButton"}, {3, "3rdNode/3rdButton"}, {4, "4thNode/4thButton"}};
// Each path goes one node deeper than the entry with the same key in NODE_NAME_ENEMY_TAB_ON, so
// the two tables have to change together.
const Table NODE_NAME_ENEMY_TAB_ATTRIBUTE_ON = {{1, "1stNode/1st_On/pq_1atAtributeIcon_on"},
                                                {2, "2ndNode/2nd_On/pq_2ndAtributeIcon_on"},
                                                {3, "3rdNode/3rd_On/pq_3rdAtributeIcon_on"},
                                                {4, "4thNode/4th_On/pq_4thAtributeIcon_on"}};
const Table NODE_NAME_ENEMY_TAB_ATTRIBUTE_OFF = {{1, "1stNode/1st_Off/pq_1atAtributeIcon_off"},
                                                 {2, "2ndNode/2nd_Off/pq_2ndAtributeIcon_off"},
                                                 {3, "3rdNode/3rd_Off/pq_3rdAtributeIcon_off"},
                                                 {4, "4thNode/4th_Off/pq_4thAtributeIcon_off"}};

// Pads the number to two digits: 3 gives "00_attributeicon_b03.png" and 12 gives
// "00_attributeicon_b12.png". The attribute is not checked, so the caller must pass one that has a
// picture.
std::string attributeIconFrame(int32_t attribute)
{
    return fmt::format("menu/00_common/ui_00_common/00_attributeicon_b{:02}.png", attribute);
}

}  // namespace StageEnemyTabs
