#pragma once

#include "battle/engine/chart/ChartTypes.h"

#include <memory>

class CInspGroupInfo;
class CInspPartInfo;
class CInspSetInfo;
class TurnDataAccessor;

enum class eParseType : int32_t { PlaySection = 2, DocumentStart = 12, DocumentEnd = 13 };

/// Takes the records that `CTurnParser` reads.
class ITurnReceiver {
public:
    virtual ~ITurnReceiver() = default;

    virtual void onStartParse(eParseType type) = 0;
    virtual void onEndParse(eParseType type) = 0;
    virtual void setStageInfo(const st_stage_info& info) = 0;
    virtual void addInspPart(std::unique_ptr<CInspPartInfo> part) = 0;
    virtual void addInspSet(std::unique_ptr<CInspSetInfo> set) = 0;
    /// A group outside any set, to be called by name.
    virtual void addInspGroup(std::unique_ptr<CInspGroupInfo> group) = 0;

    /// Whether curves are cut into straight moves as they are read.
    virtual bool treatCircleAsStraightAry() const = 0;
    virtual bool treatBezierAsStraightAry() const = 0;
    virtual bool treatSplineAsStraightAry() const = 0;

    virtual eColorIndex onColorFix(TurnDataAccessor* accessor, eColorIndex color) = 0;
    virtual void onAppearRandFix(TurnDataAccessor* accessor, float x, float y) = 0;
};
