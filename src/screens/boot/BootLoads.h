#pragma once

/// What the boot scene loads, in the order in which it does so. Tests call these in its place.
namespace BootLoads {

/// What the first requests need, from the bundled assets.
void loadFirstData();

/// Every table and local save, once the boot resources are mounted. May run on a worker thread.
/// False when a table that the game cannot do without is missing.
bool loadGameData();

void startSound();

}  // namespace BootLoads
