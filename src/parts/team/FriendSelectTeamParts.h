#pragma once

#include "parts/team/TeamSelectParts.h"

struct HelperUserData;

/// A page of the helper pager is a page of the team pager, without its type icons.
using stFriendOrgParts = stTeamOrgParts;

/// The helper chosen for one team: its place in the account's helper list, the slot and the record.
struct stHelperSelectData {
    int32_t helperIndex = -1;
    int32_t slot = -1;
    const HelperUserData* helper = nullptr;

    bool hasHelper() const { return helper && helperIndex != -1; }
};

/// The team pager of the helper dialog. Each team keeps a helper of its own, shown in its slot with the support mark
/// over whatever the team has there; the helper can be dragged out of its slot. Gestures are told by slot, and the
/// owner drives it frame by frame.
class FriendSelectTeamParts : public TeamSelectParts {
public:
    static constexpr const char* FRAME_PATH = "pq_ScrollFrame_S/Panel/Node/Node";
    static constexpr float HELPER_DRAG_DISTANCE = 10;
    static constexpr float TAP_SLACK = 5;
    static constexpr float PAGE_Y = 6;

    using SlotCallback = std::function<void(int32_t slot)>;
    using HelperCallback = std::function<void(const HelperUserData* helper, int32_t helperIndex)>;
    using PointCallback = std::function<void(engine::Vec2 position)>;
    using DropCallback = std::function<void(engine::Vec2 position, int32_t slot)>;

    /// The root holds the pager inside its frame; false without one.
    bool initSetup(engine::Node* root, int32_t teamIndex);
    void updateParts(float dt);

    /// The shown team again, its marks started anew, and then the owner told.
    void refreshTeamUI() override;
    void setHelperToCurrentTeam(int32_t slot, int32_t helperIndex, const HelperUserData* helper);
    void resetHelperInfo();
    std::vector<int32_t> getInteamHelperIndexes() const;
    int32_t getHelperIndexByTeamIndex(int32_t teamIndex) const;
    int32_t getHelperSlotInTeam(int32_t teamIndex) const;
    const HelperUserData* getHelperUserDataByTeamIndex(int32_t teamIndex) const;
    int32_t getHelperIndexOfCurrentFocusTeam() const { return getHelperIndexByTeamIndex(_currentTeam); }
    int32_t getHelperSlotInCurrentFocusTeam() const { return getHelperSlotInTeam(_currentTeam); }
    const HelperUserData* getHelperUserDataOfCurrentFocusTeam() const
    {
        return getHelperUserDataByTeamIndex(_currentTeam);
    }
    bool getTeamSlotIdxByPos(engine::Vec2 point, int32_t* slot = nullptr) const
    {
        return isCurrentTeamUnitInBoundingBox(point, slot);
    }
    bool isHelperSwiping() const { return _helperSwiping; }
    void setEmableCharaCompatibleDraw(bool on, int32_t enemyAttribute);
    void setAllTeamNodeCalcCharaCompatibleAnimationAndStart() { setAllTeamNodeCaclcCharaCompatibleAnimationAndStart(); }
    void execCB_TeamIndexChanged();
    void execCB_HelperSwipeEnd(engine::Vec2 position, int32_t slot);

    const UnitData* getTargetUnitData(int32_t teamIndex, int32_t slot) const override;
    bool isHelper(int32_t teamIndex, int32_t slot) const override;

    // teamChangedCallback is the base's. These two hide the base's, which are told a unit as well.
    SlotCallback unitLongPressCallback;
    SlotCallback unitTapCallback;
    Callback teamIndexChangedCallback;
    HelperCallback helperSwipeStartCallback;
    PointCallback helperSwipeMoveCallback;
    DropCallback helperSwipeEndCallback;

protected:
    void initUpdateRoutine() override { _updateEnabled = true; }
    // The owner hears of a new team as soon as it is stepped to, before the glide.
    void _onTeamStepped() override { execCB_TeamIndexChanged(); }
    void update(float dt) override;
    void _onSlotTouch(engine::Widget* button, engine::TouchPhase phase) override;

private:
    void _endSlotTouch();
    bool _isPressedHelperSlot() const;

    std::vector<stHelperSelectData> _helpers;
    bool _updateEnabled = false;
    bool _helperSwiping = false;

    // The helper window has no helper flag, required level or recommended team of the team pager's, no
    // scroll operations and no button overrides: they stay out of its interface.
    using TeamSelectParts::execTeamNextScroll;
    using TeamSelectParts::execTeamPrevScroll;
    using TeamSelectParts::getRecommendTeamIndex;
    using TeamSelectParts::getValidRecommendTeamIdx;
    using TeamSelectParts::nextButtonCallback;
    using TeamSelectParts::parameterButtonCallback;
    using TeamSelectParts::prevButtonCallback;
    using TeamSelectParts::recommendScrollEndCallback;
    using TeamSelectParts::requiredLevel;
    using TeamSelectParts::scrollStartCallback;
    using TeamSelectParts::setRecommendTeamIndex;
    using TeamSelectParts::showHelper;
    using TeamSelectParts::startRecommendScrollTeam;
    using TeamSelectParts::unitDragCallback;
};
