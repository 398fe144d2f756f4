/*
 * Keeps two unit ids and turns them into account records only when units() is called, so the base
 * fills its columns from a fresh lookup.
 */
#include "parts/swap/DialogSwapChara.h"

#include "data/account/AccountData.h"

void DialogSwapChara::setArg(int32_t firstUnitId, int32_t secondUnitId, eEffectiveIconEnableFlag flag)
{
    _firstUnitId = firstUnitId;
    _secondUnitId = secondUnitId;
    _effectiveFlag = flag;
}

std::array<const UnitData*, 2> DialogSwapChara::units() const
{
    AccountData& account = *AccountData::getInstance();
    return {account.getUnitDataFromUBID(_firstUnitId), account.getUnitDataFromUBID(_secondUnitId)};
}
