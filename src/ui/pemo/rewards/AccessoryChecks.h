#pragma once

#include <cstdint>

// Each is false for an accessory that the player does not own.
namespace Pemo {

bool isAccessoryMaxStrengthened(int32_t userAccessoryId);
bool isAccessoryMaxEvolved(int32_t userAccessoryId);
bool hasEnoughMaterialsToStrengthenAccessory(int32_t userAccessoryId);
/// Whether the player has another of its kind that is not locked.
bool hasEnoughResourcesToEvolveAccessory(int32_t userAccessoryId);

}  // namespace Pemo
