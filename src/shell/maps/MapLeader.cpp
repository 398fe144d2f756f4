/*
 * Follows the first slot of the current team to the account's owned unit and on to its master
 * record, and answers that record's id, or 0 where a link is missing.
 */
#include "shell/maps/MapLeader.h"

#include "data/account/AccountData.h"
#include "data/account/records/UnitData.h"
#include "data/master/ConstData.h"
#include "data/master/records/UnitRecords.h"

int32_t MapLeader::unitId()
{
    AccountData* account = AccountData::getInstance();
    const TeamData* team = account->getCurrentTeam();
    if (!team)
        return 0;
    const UnitData* owned = account->getUnitDataFromUBID(team->unit_no[0]);
    const UnitDataBase* base = owned ? ConstData::getInstance()->getUnitBase(owned->m_unit_id) : nullptr;
    return base ? base->unit_id : 0;
}
