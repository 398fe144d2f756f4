#pragma once

#include "battle/engine/chart/ChartTypes.h"

#include <string>
#include <vector>

namespace json {
class Archive;
}

/// A row of "Combo_Base".
struct CComboInfoUnit {
    int32_t id = 0;
    std::string noise_type;
    int32_t durability = 0;
    int32_t combo_value = 0;

    void serialize(json::Archive& ar);
};

/// What breaking a target adds to the combo. There is one table for the whole process, loaded by the newest `init`.
class CComboInfo {
public:
    CComboInfo() = default;
    CComboInfo(const CComboInfo&) = delete;
    CComboInfo& operator=(const CComboInfo&) = delete;
    ~CComboInfo();

    bool init();

    /// A durability without a row of its own counts as the toughest of its kind.
    static int32_t getComboValue(eInspirationType type, int32_t durability);

private:
    struct st_combo_data {
        eInspirationType type;
        int32_t durability;
        int32_t comboValue;
    };

    static std::vector<st_combo_data> mComboDataVec;
    static const CComboInfo* _loader;
};
