#pragma once

#include "ui/nodes/Element.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

class ButtonGroup;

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

constexpr int32_t TABS = 4;
using Bosses = std::array<int32_t, TABS>;

/// The boss of each of a stage's battles, from the first; 0 where the master data names none that it knows.
Bosses bossesOf(int32_t stageId);
/// On the enemy page: shows the tab of each boss among the first `open` tabs, with the boss's attribute, wired to
/// `onTab` with its index from 0; hides the others.
void showTabs(const ui::Element& page, const Bosses& bosses, ButtonGroup& buttons,
              const std::function<void(int32_t)>& onTab, int32_t open = TABS);
/// Lights the tab of that index and dims the others.
void lightTab(const ui::Element& page, int32_t tab);

}  // namespace StageEnemyTabs
