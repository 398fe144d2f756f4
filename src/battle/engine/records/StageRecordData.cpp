/*
 * Resets four stage totals; combo, turn and attack records carry on.
 */
#include "battle/engine/records/StageRecordData.h"

void StageRecordData::init()
{
    totalBursts = 0;
    maxBurst = 0;
    treasureDrops = {};
    maxChain = 0;
}
