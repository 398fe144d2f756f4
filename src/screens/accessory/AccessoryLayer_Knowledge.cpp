// What the accessory scene keeps between visits: the filter choice and which accessories the player has seen.

#include "data/account/AccountData.h"
#include "data/account/records/UnitData.h"
#include "data/json/Json.h"
#include "screens/accessory/AccessoryLayer.h"

#include <algorithm>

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
