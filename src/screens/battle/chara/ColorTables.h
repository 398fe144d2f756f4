#pragma once

#include "screens/battle/board/CommonColor.h"

// How each of the battle's colours looks in each place. The plain one, colorIndexToCommonColor, is the board's.

engine::Rgb colorIndexToCommonColor_Half(eColorIndex color);
engine::Rgb colorIndexToCommonTextColor(eColorIndex color);
engine::Rgb colorIndexToNoiseTextColor(eColorIndex color);
engine::Rgb colorIndexToNoiseTextOutlineColor(eColorIndex color);
engine::Rgb colorIndexToPhraseLightColor(eColorIndex color);
engine::Rgb colorIndexToBurstPowerColor(eColorIndex color);
engine::Rgb colorIndexToBurstCountOutlineColor(eColorIndex color);
engine::Rgb colorIndexToBackNuanceColor(eColorIndex color);
engine::Rgb colorIndexToEnemyVisualizerColor(eColorIndex color);
engine::Rgb colorIndexToCardColor(eColorIndex color);
engine::Rgb getInspirationGroupColor(eInspirationType type, eColorIndex color);
