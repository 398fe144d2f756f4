/*
 * Looks up player level, title, soul, pronoun and basic info records by id, key text or
 * experience, and gives null on a miss.
 */
#include "data/master/ConstData.h"

#include "data/master/MasterTables.h"
#include "data/master/TableSearch.h"

const PlayerExperienceInfo* ConstData::getPlayerExp(int32_t level) const
{
    return table::find(_tables->playerLevels, &PlayerExperienceInfo::lv, level);
}

const PlayerExperienceInfo* ConstData::getPlayerExperienceInfoFromLv(int32_t level) const
{
    return getPlayerExp(level);
}

const PlayerExperienceInfo* ConstData::getPlayerExperienceInfoFromExp(int32_t exp) const
{
    return table::findIf(_tables->playerLevels, [&](const PlayerExperienceInfo& level) {
        // A level runs from total_exp up to, but not including, total_exp + next_exp: 100 and 50
        // cover 100 to 149. A next_exp of 0 leaves the level open at the top, so it takes any
        // larger total. The sum is made in 64 bits because two large 32-bit values could overflow.
        return level.total_exp <= exp && (level.next_exp == 0 || exp < int64_t{level.total_exp} + level.next_exp);
    });
}

const PlayerTitleInfo* ConstData::getPlayerTitle(int32_t id) const
{
    return table::find(_tables->titles, &PlayerTitleInfo::id, id);
}

const SoulInfo* ConstData::getSoul(int32_t unitId) const
{
    return table::find(_tables->souls, &SoulInfo::ubid, unitId);
}

const PronounInfo* ConstData::getPronounInfoFromID(int32_t id) const
{
    return table::find(_tables->pronouns, &PronounInfo::id, id);
}

const PronounInfo* ConstData::getPronounInfoFromKeyString(const std::string& key) const
{
    return table::find(_tables->pronouns, &PronounInfo::text, key);
}

const PronounInfo* ConstData::getPronounInfoFromKeyStringU16(const std::u16string& key) const
{
    // Matches against textU16, so a UTF-16 key needs no conversion first.
    return table::find(_tables->pronouns, &PronounInfo::textU16, key);
}

const MGameBasicInfo* ConstData::getMGameBasicInfo(int32_t id) const
{
    return table::find(_tables->basicInfos, &MGameBasicInfo::id, id);
}
