// What the accessory scene keeps between visits: the filter choice and which accessories the player has seen.

#include "data/account/AccountData.h"
#include "data/account/records/UnitData.h"
#include "data/json/Json.h"
#include "screens/accessory/AccessoryLayer.h"

#include <algorithm>

namespace {

constexpr int32_t FIRST_RUN_CATEGORY = DialogStrainAndSort::KEY_ACQUISITION;
constexpr int32_t FIRST_RUN_DIRECTION = DialogStrainAndSort::ORDER_DESCENDING;

}  // namespace

void AccessoryLayer::Nonvoratile::serialize(json::Archive& ar)
{
    DialogStrainAndSort::Parameters& p = parameters;
    ar("_parameters._isExist", isExist);
    ar("_parameters._dialogStrainAndSortParameters._isToggledOn_rarity1", p._isToggledOn_rarity1);
    ar("_parameters._dialogStrainAndSortParameters._isToggledOn_rarity2", p._isToggledOn_rarity2);
    ar("_parameters._dialogStrainAndSortParameters._isToggledOn_rarity3", p._isToggledOn_rarity3);
    ar("_parameters._dialogStrainAndSortParameters._isToggledOn_hasAbility", p._isToggledOn_hasAbility);
    ar("_parameters._dialogStrainAndSortParameters._isToggledOn_vanilla", p._isToggledOn_vanilla);
    auto category = static_cast<uint32_t>(p._category._type);
    auto direction = static_cast<uint32_t>(p._direction._type);
    ar("_parameters._dialogStrainAndSortParameters._category._type", category);
    ar("_parameters._dialogStrainAndSortParameters._direction._type", direction);
    p._category._type = static_cast<int32_t>(category);
    p._direction._type = static_cast<int32_t>(direction);
}

void AccessoryLayer::Nonvoratile::storeFirstRunValues()
{
    isExist = true;
    parameters = {};
    parameters._category._type = FIRST_RUN_CATEGORY;
    parameters._direction._type = FIRST_RUN_DIRECTION;
}

int32_t AccessoryLayer::countNewcomingAccessory(const Pemo::AccessoryKnowledge& knowledge)
{
    const auto& owned = AccountData::getInstance()->getAccessories();
    return static_cast<int32_t>(std::ranges::count_if(
        owned, [&](const AccessoryData& accessory) { return !knowledge.isKnown({accessory.user_accessory_id}); }));
}

std::vector<Pemo::AccessoryIdentifier>
AccessoryLayer::getAccessoryIdentifierListFromAccessoryTable(const Pemo::AccessoryKnowledge& knowledge)
{
    std::vector<Pemo::AccessoryIdentifier> known;
    for (const AccessoryData& accessory : AccountData::getInstance()->getAccessories()) {
        if (knowledge.isKnown({accessory.user_accessory_id}))
            known.push_back({accessory.user_accessory_id});
    }
    return known;
}

Pemo::AccessoryKnowledge AccessoryLayer::readKnowledge()
{
    Pemo::AccessoryKnowledge knowledge;
    knowledge.readUp(nonvolatileParameterName_AccessoryKnowledge);
    return knowledge;
}

void AccessoryLayer::readNonvolatile()
{
    _nonvolatile.readUp(Nonvoratile::KEY);
    if (!_nonvolatile.isExist)
        _nonvolatile.storeFirstRunValues();
    // Written again when the scene is left.
    _nonvolatile.setDirty();
    _knowledge.readUp(nonvolatileParameterName_AccessoryKnowledge);
}

void AccessoryLayer::cognizeAccessoryAndRefreshAccessoryIconsNewMark(int32_t accessoryId, bool save)
{
    if (_knowledge.isKnown({accessoryId}))
        return;
    _knowledge.cognize({accessoryId});
    _knowledge.fix();
    if (save)
        writeDownAll();
    for (size_t index = 0; index < _container.items.size(); ++index) {
        if (_container.items[index].accessoryId == accessoryId)
            _container.restyle.push_back(index);
    }
    // The chosen accessory and the evolution's places lose the mark too.
    _baseDirty = _baseDirty || accessoryId == _strengthenBase || accessoryId == _evolutionBase;
    _slotsChanged = _slotsChanged || std::ranges::any_of(_slots, [accessoryId](const EvolutionResourceUi& slot) {
                        return slot.filled && slot.accessoryId == accessoryId;
                    });
}

void AccessoryLayer::writeDownAll()
{
    _nonvolatile.writeDown();
    _knowledge.fix();
    _knowledge.reconstructCognision(getAccessoryIdentifierListFromAccessoryTable(_knowledge));
    _knowledge.writeDown();
}
