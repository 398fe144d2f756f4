/*
 * Maps the accessory list's filter and sort choice to named archive entries, and sets the choice
 * for a first run.
 */
#include "parts/sort/AccessorySortChoice.h"

#include "data/json/Json.h"

namespace {

constexpr int32_t FIRST_RUN_CATEGORY = DialogStrainAndSort::KEY_ACQUISITION;
constexpr int32_t FIRST_RUN_DIRECTION = DialogStrainAndSort::ORDER_DESCENDING;

}  // namespace

void AccessorySortChoice::serialize(json::Archive& ar)
{
    DialogStrainAndSort::Parameters& p = parameters;
    // The keys are plain strings, not tied to the members' names; changing one would lose touch
    // with data stored under it.
    ar("_parameters._isExist", isExist);
    ar("_parameters._dialogStrainAndSortParameters._isToggledOn_rarity1", p._isToggledOn_rarity1);
    ar("_parameters._dialogStrainAndSortParameters._isToggledOn_rarity2", p._isToggledOn_rarity2);
    ar("_parameters._dialogStrainAndSortParameters._isToggledOn_rarity3", p._isToggledOn_rarity3);
    ar("_parameters._dialogStrainAndSortParameters._isToggledOn_hasAbility", p._isToggledOn_hasAbility);
    ar("_parameters._dialogStrainAndSortParameters._isToggledOn_vanilla", p._isToggledOn_vanilla);
    // The two enum-like values pass through unsigned locals and are copied back, so what the
    // archive puts in them reaches `parameters`. A -1 would go through as 4294967295 and return as
    // -1.
    auto category = static_cast<uint32_t>(p._category._type);
    auto direction = static_cast<uint32_t>(p._direction._type);
    ar("_parameters._dialogStrainAndSortParameters._category._type", category);
    ar("_parameters._dialogStrainAndSortParameters._direction._type", direction);
    p._category._type = static_cast<int32_t>(category);
    p._direction._type = static_cast<int32_t>(direction);
}

void AccessorySortChoice::storeFirstRunValues()
{
    isExist = true;
    // Resets every filter to its default first; done later, this would wipe the category and
    // direction set below.
    parameters = {};
    parameters._category._type = FIRST_RUN_CATEGORY;
    parameters._direction._type = FIRST_RUN_DIRECTION;
}
