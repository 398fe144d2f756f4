#pragma once

#include "server/frame/Call.h"

struct UnitDataBase;

/// The player's characters and accessories, in the tables `units` and `accessories`. A character is kept under the id
/// of its first form (`base_id`), so nothing that names it has to change when it evolves.
namespace server::units {

constexpr int32_t ACCESSORY_SLOTS = 5;

/// Refuses an id that the tables do not know.
const UnitDataBase& master(const Context& context, int32_t unitId);
/// The first forms of all the characters that a player can get.
std::vector<const UnitDataBase*> obtainable(const Context& context);
int32_t levelCap(const Context& context, const UnitDataBase& unit);

/// The character, by any of its forms.
std::optional<Row> find(Context& context, int32_t unitId);
/// The same, but refuses with `NotOwned`.
Row owned(Context& context, int32_t unitId);
/// The character that the player lends.
Row rental(Context& context);
/// False when the player has it already.
bool add(Context& context, int32_t unitId);
void setLevel(Context& context, int32_t unitId, int32_t level);
/// With its accessories.
int32_t luck(Context& context, const Row& unit);

/// Of one kind, or with 0 of all kinds.
int32_t countAccessories(Context& context, int32_t masterId = 0);
/// Answers its id. It does not look for room: rules go through `assets`.
int64_t addAccessory(Context& context, int32_t masterId);
/// What the character wears in a slot, counted from 1.
std::optional<Row> worn(Context& context, const Row& unit, int32_t slot);

// The lists of the answers.
Array json(Context& context);
Array accessoriesJson(Context& context);

}  // namespace server::units
