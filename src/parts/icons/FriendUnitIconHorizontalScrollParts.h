#pragma once

#include "parts/icons/UnitIconHorizontalScrollPartsBase.h"

#include <vector>

enum class eGameMode : int32_t;
struct AccessoryData;
struct HelperUserData;
struct UnitData;

namespace engine {
struct Touch;
}

/// The characters that other players lend, in a strip: those chosen for the shown team first, then those chosen for
/// other teams, then the rest, narrowed and ordered by the sort dialog. Its gestures name a helper and its place in
/// the account's helper list, which the display list points into: rebuild it whenever that list changes.
class FriendUnitIconHorizontalScrollParts : public UnitIconHorizontalScrollPartsBase {
public:
    enum HelperListUpdateType : int32_t {
        UPDATE_OPEN = 0,
        UPDATE_TEAM_CHANGED = 1,
        UPDATE_ALL_ALIKE = 2,  ///< chosen helpers are not moved to the front
    };

    struct DrawingHelper {
        int32_t helperIndex = -1;
        const HelperUserData* helper = nullptr;  // in the account's helper list
    };

    struct stFriendIconParts {
        CharaIconNode* charaIconNode = nullptr;  // a child of the strip
        int32_t unitId = 0;
        int32_t ubid = 0;          ///< what getIconUbid gives
        int32_t helperIndex = -1;  ///< also the tag of the button's parent
        const HelperUserData* helper = nullptr;
    };

    using HelperFunc = std::function<void(const HelperUserData* helper, int32_t helperIndex)>;

    bool initSetup(engine::Node* root);
    void setGameMode(eGameMode mode);
    void initUnitIcon(HelperListUpdateType type, int32_t startFrame);

    void setSelectedHelperIndexes(const std::vector<int32_t>& indexes) { selectedHelperIndexes = indexes; }
    void setInteamHelperIndexes(const std::vector<int32_t>& indexes) { inteamHelperIndexes = indexes; }
    void cleanSelectedHelperIndexes();
    void updateSelectedHelperIcons();
    void updateInteamHelperIcons();
    void updateCharaNewIcon() {}
    std::vector<int32_t> getIconDrawUidArray() const;
    /// Every shown helper's unit from the one of that index round, and their accessories after them when asked.
    std::vector<UnitData> getSelectCharaUnitDataArray(int32_t helperIndex,
                                                      std::vector<AccessoryData>* accessories = nullptr) const;
    bool isTouchInside(const engine::Touch* touch) const;

    bool isEnableAwakeStatusSelect() override { return false; }
    int32_t getDrawingUnitCount() override { return static_cast<int32_t>(drawHelpers.size()); }
    void setIconParameter(int32_t iconIndex, int32_t drawIndex) override;
    int32_t getIconCount() override { return static_cast<int32_t>(iconParts.size()); }

    const std::vector<DrawingHelper>& getDrawHelpers() const { return drawHelpers; }
    const std::vector<stFriendIconParts>& getIconParts() const { return iconParts; }
    static eEffectiveIconEnableFlag effectiveFlagOf(eGameMode mode);

    HelperFunc iconTappedFunc;
    HelperFunc iconLongPressedFunc;
    HelperFunc iconSwipedUpFunc;
    HelperFunc iconTouchBeganFunc;

protected:
    IconSlot iconSlot(int32_t iconIndex) const override;
    void onIconLongPressed(int32_t iconIndex) override;
    void onIconSwipedUp(int32_t iconIndex) override;

private:
    void initScrollView();
    void filterUnits(HelperListUpdateType type, std::vector<DrawingHelper>& general, std::vector<DrawingHelper>& chosen,
                     std::vector<DrawingHelper>& inteam) const;
    std::vector<DrawingHelper> sortUnits(const std::vector<DrawingHelper>& general) const;
    void _call(const HelperFunc& func, int32_t iconIndex) const;

    std::vector<stFriendIconParts> iconParts;
    std::vector<DrawingHelper> drawHelpers;
    std::vector<int32_t> selectedHelperIndexes;
    std::vector<int32_t> inteamHelperIndexes;
};
