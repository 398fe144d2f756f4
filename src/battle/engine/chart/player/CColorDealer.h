#pragma once

#include "battle/engine/chart/records/CInspTurnInfo.h"

/// One group of a turn, as the colour dealer sees it.
class CColorDealUnit {
public:
    bool init(int32_t dealIndex, const CInspTurnInfo* turn, const CInspGroupInfo* dealtGroup);

    /// Targets that can only be of the colour, of a colour in the mask, or of any one colour.
    int32_t getCountColorDealTargetFixed(int32_t color) const;
    int32_t getCountColorDealTargetFixedByFlag(uint32_t mask) const;
    int32_t getCountColorDealTargetFixedAll() const { return getCountColorDealTargetFixedByFlag(~0u); }
    /// Targets that will show the dealt colour.
    int32_t getCountSeveral() const { return counts[static_cast<size_t>(eColorDealType::Several)]; }

    bool isSubGroup() const { return group && group->isSubGroup(true); }
    bool isUseTopColor() const { return group && group->isUseTopColor(true); }
    void addSubGroupCount(const CColorDealUnit* other);

    const CInspGroupInfo* group = nullptr;
    int32_t index = 0;
    std::array<int32_t, COLOR_DEAL_TYPE_COUNT> counts{};  ///< by `eColorDealType`
    uint32_t groupColorFlags = 0;
    uint32_t dealColors = 0;
    eColorIndex dealtColor = eColorIndex::None;
    int32_t randomKey = 0;
    eColorDealType topType = eColorDealType::None;  ///< of the group's first target
    bool applicable = false;
};

/// Gives each group of a turn one colour, so that the turn as a whole follows its colour weights.
class CColorDealer {
public:
    bool init(const CInspTurnInfo* turn);
    void term() { init(nullptr); }

    /// Makes a unit for each group of the main call sets, and answers how many there are.
    int32_t collectColorDealInfo();
    bool dealColor();
    /// Valid until the next `init` or `collectColorDealInfo`.
    const CColorDealUnit* getColorDealUnit(int32_t index) const;

private:
    /// How many targets of each colour are still to be handed out.
    using Quota = std::array<int64_t, COLOR_INDEX_COUNT>;

    bool _dealsColors() const { return _turn && _turn->getTurn().colorDeal; }
    /// Answers how many targets can take a colour of the deal.
    int32_t _makeUnits();
    void _shareOut(int32_t targetCount);
    std::optional<eColorIndex> _getNextDealColor(const Quota& quota) const;

    Quota _quota{};
    std::vector<CColorDealUnit> _units;
    const CInspTurnInfo* _turn = nullptr;
};
