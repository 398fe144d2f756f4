// Weak stand-ins for the turn records and the snapshot store that the battle's rules define in sources of their own,
// which replace these at link time. Delete this file once those sources are in the tree.

#include "battle/engine/controller/StageController.h"
#include "battle/engine/suspend/SuspendDataManager.h"

#define ORVN_PENDING __attribute__((weak))

ORVN_PENDING std::string StageController::makeTurnRecord(int64_t) const
{
    return {};
}

ORVN_PENDING std::string StageController::updateTurnRecordHash(const std::string& record, int64_t, bool) const
{
    return record;
}

ORVN_PENDING bool SuspendDataManager::unloadData()
{
    return false;
}

ORVN_PENDING void SuspendDataManager::eraseStorageData() {}
