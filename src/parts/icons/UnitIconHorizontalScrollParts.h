/*
 * Keeps the units to draw apart from the icon nodes that show them, so a few nodes can serve a
 * long list. The scrolling base asks through the virtual methods how many of each there are, and
 * calls setIconParameter to put a drawn unit on a node when its window moves. A position in
 * iconParts and a position in drawUnits are thus separate indices, which need not match once the
 * strip has scrolled.
 */
#pragma once

#include "data/account/records/UnitData.h"
#include "parts/icons/UnitIconHorizontalScrollPartsBase.h"

#include <vector>

/// One recycled icon of the owned strip.
struct stIconParts {
    CharaIconNode* charaIconNode = nullptr;  // a child of the strip
    int32_t buttonTagUbid = -1;              ///< also the tag of the button's parent, to find the icon of a touch
    int32_t ubid = -1;
};

/// The player's own characters in a strip, narrowed and ordered by the sort dialog, with the prior list in front.
class UnitIconHorizontalScrollParts : public UnitIconHorizontalScrollPartsBase {
public:
    using UnitFunc = std::function<void(int32_t unitId)>;

    UnitIconHorizontalScrollParts();

    // Only stores the flag; the setter itself leaves the icons on screen as they are.
    void setEnableGrayOutSelectUnit(bool enabled) { isEnableGrayOutSelectUnit = enabled; }
    void setGrayoutUnitIdList(const std::vector<int32_t>& ids) { grayoutUnitIdList = ids; }
    void setIconOrderPriorUnitList(const std::vector<int32_t>& ids) { priorUnitList = ids; }

    // Hides the base's one-argument initSetup, which is not virtual, for callers that hold this
    // class.
    bool initSetup(engine::Node* root, eEffectiveIconEnableFlag flag);
    void initUnitIcon(int32_t startFrame);
    std::vector<int32_t> getIconDrawUidArray() const;

    void updateCharaNewIcon(bool withTeamMarks);
    void updateCharaAwakingPossibleIcon();
    void updateCharaStatusIconParamater(int32_t unitId);
    void replaceCharaStatusIconParamater(int32_t oldUnitId, int32_t newUnitId);
    void updateGrayOutSelectUnit();
    void adjustToTargetIconByUbid(int32_t unitId);

    int32_t getDrawingUnitCount() override { return static_cast<int32_t>(drawUnits.size()); }
    void setIconParameter(int32_t iconIndex, int32_t drawIndex) override;
    int32_t getIconCount() override { return static_cast<int32_t>(iconParts.size()); }

    const std::vector<stIconParts>& getIconParts() const { return iconParts; }

    UnitFunc iconTappedFunc;
    UnitFunc iconLongPressedFunc;
    UnitFunc iconSwipedUpFunc;
    UnitFunc iconTouchBeganFunc;
    bool isEnablePriorUnitList = false;

protected:
    IconSlot iconSlot(int32_t iconIndex) const override;
    void onIconLongPressed(int32_t iconIndex) override;
    void onIconSwipedUp(int32_t iconIndex) override;

private:
    void initScrollView();
    std::vector<const UnitData*> filterUnits() const;
    std::vector<const UnitData*> sortUnits(const std::vector<const UnitData*>& units) const;
    bool isInAnyTeam(int32_t unitId) const;
    void setupTeamMark(CharaIconNode* icon, int32_t unitId) const;

    std::vector<stIconParts> iconParts;
    // Copies of the records, not pointers as filterUnits and sortUnits return, so a later change
    // to an account record does not show up here by itself.
    std::vector<UnitData> drawUnits;
    bool isEnableTeamSetIcon = false;
    bool isEnableGrayOutSelectUnit = false;
    std::vector<int32_t> grayoutUnitIdList;
    std::vector<int32_t> priorUnitList;
};
