#pragma once

#include <cstdint>
#include <map>
#include <string>

/// The node paths of the four enemy tabs of a stage's detail, by the battle they stand for (1 to 4), relative to the
/// enemy page's layout. Every dialog that shows a stage's bosses on tabs looks its nodes up here.
namespace StageEnemyTabs {

using Table = std::map<int32_t, std::string>;

extern const Table NODE_NAME_ENEMY_TAB;
extern const Table NODE_NAME_ENEMY_TAB_ON;
extern const Table NODE_NAME_ENEMY_TAB_OFF;
extern const Table NODE_NAME_ENEMY_TAB_BUTTON;
extern const Table NODE_NAME_ENEMY_TAB_ATTRIBUTE_ON;
extern const Table NODE_NAME_ENEMY_TAB_ATTRIBUTE_OFF;

/// The attribute emblem of the tabs and booths.
std::string attributeIconFrame(int32_t attribute);

}  // namespace StageEnemyTabs
