/*
 * Loads the combo table into one sorted list shared by the process and answers lookups from it.
 * The object that loaded last is remembered, so destroying an older one leaves the list alone.
 */
#include "battle/engine/chart/CComboInfo.h"

#include "battle/engine/chart/records/CInspHeaderInfo.h"
#include "data/master/JsonSerializeRoot.h"

#include <algorithm>

std::vector<CComboInfo::st_combo_data> CComboInfo::mComboDataVec;
const CComboInfo* CComboInfo::_loader = nullptr;

void CComboInfoUnit::serialize(json::Archive& ar)
{
    JSON_FIELDS(ar, id, noise_type, durability, combo_value);
}

CComboInfo::~CComboInfo()
{
    // The last battle's controller can outlive the set-up of the next one.
    if (_loader != this)
        return;
    mComboDataVec.clear();
    _loader = nullptr;
}

bool CComboInfo::init()
{
    std::vector<CComboInfoUnit> rows;
    LoadJsonToVector("Combo_Base", "dat", rows);
    _loader = this;
    mComboDataVec.clear();
    for (const CComboInfoUnit& row : rows)
        mComboDataVec.push_back(
            {CInspHeaderInfo::getInspTypeFromName(row.noise_type.c_str()), row.durability, row.combo_value});
    // The lookup is a binary search by type and needs this order. Being stable, the sort lets the
    // first of two equal rows win.
    std::ranges::stable_sort(mComboDataVec, {},
                             [](const st_combo_data& entry) { return std::pair(entry.type, entry.durability); });
    return true;
}

int32_t CComboInfo::getComboValue(eInspirationType type, int32_t durability)
{
    // With rows for durability 1 and 3, asking for 2 gives the value of 3. A type without rows
    // gives 0.
    st_combo_data toughest{type, 0, 0};
    for (const st_combo_data& entry : std::ranges::equal_range(mComboDataVec, type, {}, &st_combo_data::type)) {
        if (entry.durability == durability)
            return entry.comboValue;
        if (entry.durability > toughest.durability)
            toughest = entry;
    }
    return toughest.comboValue;
}
