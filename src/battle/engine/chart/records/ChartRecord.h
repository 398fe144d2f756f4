#pragma once

#include "battle/engine/chart/ChartLists.h"
#include "battle/engine/chart/ChartTypes.h"

#include <string>
#include <string_view>

class CTurnParser;
namespace tinyxml2 {
class XMLElement;
}

/// The longest name of a part, turn, set or group, in bytes.
inline constexpr size_t CHART_NAME_LIMIT = 31;

/// Base of the records that a chart is read into. Records point at each other, so they are copied through their
/// `copy` only. Each one's `parse` is in the reader's folder, and is false for an element that is not its own.
class ChartRecord {
public:
    ChartRecord() = default;
    ChartRecord(const ChartRecord&) = delete;
    ChartRecord& operator=(const ChartRecord&) = delete;
    virtual ~ChartRecord() = default;

    /// The object that an editor attaches to the record. The game attaches none.
    virtual void* getUnitPtr() { return nullptr; }

protected:
    /// False, with the name unchanged, when the text is too long for one.
    static bool _assignName(std::string& name, std::string_view text)
    {
        if (text.size() > CHART_NAME_LIMIT)
            return false;
        name = text;
        return true;
    }
};
