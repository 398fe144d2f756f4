/*
 * Defines the two event layers' destructors out of line, both defaulted.
 */
#include "screens/battle/host/StageLayer_GameEvents.h"

StageLayer_GameTower::~StageLayer_GameTower() = default;

StageLayer_GameAdvent::~StageLayer_GameAdvent() = default;
