#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "ui/icons/chara/EffectiveIcon.h"
#include "ui/touch/ButtonGroup.h"

#include <array>
#include <functional>
#include <vector>

class CharaSprite;
class CharaTypeIcon;
class TouchManager;
struct TeamData;
struct UnitData;

namespace engine {
class Node;
class ScrollView;
class Timeline;
class Widget;
enum class TouchPhase;
}  // namespace engine

/// One page of the team pager: a team of four slots.
struct stTeamOrgParts {
    static constexpr int32_t SLOTS = 4;

    engine::Node* pageNode = nullptr;  // all nodes belong to the scene graph
    std::array<engine::Node*, SLOTS> panels{};
    std::array<CharaSprite*, SLOTS> charas{};
    std::vector<engine::Ref<engine::Timeline>> advantageTimelines;
    std::vector<engine::Ref<engine::Timeline>> disadvantageTimelines;
    std::vector<engine::Node*> advantageNodes;  ///< the nodes that those timelines play, slot by slot
    std::vector<engine::Node*> disadvantageNodes;
    engine::Timeline* pageTimeline = nullptr;
    std::array<int32_t, SLOTS> unitIds{};  ///< 0 for an empty slot and for the helper
    std::array<EffectiveIcon*, SLOTS> effectiveIcons{};
    std::array<CharaTypeIcon*, SLOTS> typeIcons{};
};

/// The player's teams as a row of pages inside a node of its owner's layout, one team of four characters a page.
/// Swipes and the arrow buttons glide from team to team; taps, holds and drags on a character are reported; each
/// character can show whether its attribute has the advantage over an enemy's. The teams stay in AccountData.
class TeamSelectParts : public engine::Object {
public:
    static constexpr const char* PAGE_CSB = "menu/07_chara/ui_07_TeamInOrganization_1.csb";
    static constexpr int32_t PAGES = 3;
    static constexpr float PAGE_GAP = 100;
    static constexpr float GLIDE_SPEED = 2400;  ///< points a second
    static constexpr float PARAMETER_CYCLE_SECONDS = 3.0f;
    static constexpr float LONG_PRESS_SECONDS = 0.685f;
    static constexpr float LONG_PRESS_SLACK = 10;
    static constexpr float DRAG_DISTANCE = 30;
    static constexpr int32_t JUMP_ACTION_TAG = 1;

    enum ParameterMode : int32_t {
        MODE_LEVEL_RARITY = 0,
        MODE_POWER_ATTRIBUTE = 1,
        MODE_SKILL = 2,
        MODE_LEVEL_ATTRIBUTE = 4,
    };

    using Callback = std::function<void()>;
    using UnitCallback = std::function<void(int32_t unitId, int32_t slot)>;

    TeamSelectParts();
    ~TeamSelectParts() override;

    void setTouchManager(TouchManager* lock);
    /// False for a null root.
    bool initSetup(engine::Node* root, int32_t teamIndex);

    void setTeamPartsNodeReposition(int32_t teamIndex);
    void setTeamPartsUnit(int32_t page, int32_t teamIndex);
    virtual void refreshTeamUI();
    void setCurrentTeamUnits(const std::array<int32_t, 4>& unitIds);
    void execCurrentTeamUnitAppearAnim();
    void execTeamNextScroll();
    void execTeamPrevScroll();
    void changeCharaInfoParameter(int32_t mode);
    void updateCharaInfoParameter();
    void setEffectiveIconType(eEffectiveIconEnableFlag flags);

    void setEmableCharaCompatibleDraw(bool on, int32_t enemyAttribute);
    void setAllTeamNodeCaclcCharaCompatibleAnimationAndStart();
    void setAllTeamNodeCharaCompatibleAnimationStartFramePause();

    void setRecommendTeamIndex(const std::vector<int32_t>& enemyAttributes);
    void startRecommendScrollTeam();
    int32_t getValidRecommendTeamIdx(const std::vector<int32_t>&) const { return 0; }
    int32_t getRecommendTeamIndex() const { return _recommendTeamIndex; }

    virtual const UnitData* getTargetUnitData(int32_t teamIndex, int32_t slot) const;
    virtual bool isHelper(int32_t teamIndex, int32_t slot) const;
    int32_t getTeamIdxFromPartsIdx(int32_t page) const;
    /// From the start slot round, leaving the empty slots out.
    std::vector<UnitData> getCurrentFocusTeamUnitDataVec(int32_t startSlot) const;
    /// One entry for each unit of getCurrentFocusTeamUnitDataVec: false for the helper.
    std::vector<bool> getCurrentFocusTeamIsMineListVec(int32_t startSlot) const;
    bool isCurrentTeamUnitInBoundingBox(engine::Vec2 point, int32_t* slot = nullptr) const;
    bool isCurrentTeamInsideUnitUid(int32_t unitId) const;

    bool getTouchAction() const;
    void setTouchAction(bool touching);
    void touchButtonBegan(engine::Node* node);
    void touchButtonEnd(engine::Node* node);

    virtual void update(float dt);

    int32_t getCurrentTeamIndex() const { return _currentTeam; }
    int32_t getFocusPageIndex() const { return _focusPage; }
    int32_t getTouchedSlot() const { return _touchedSlot; }
    int32_t getParameterMode() const { return _parameterMode; }
    bool isIdle() const { return _idle; }
    const std::vector<stTeamOrgParts>& getPages() const { return _pages; }
    engine::ScrollView* getScrollView() const { return _scrollView; }

    bool showHelper = false;
    int32_t requiredLevel = -1;

    Callback scrollStartCallback;
    Callback teamChangedCallback;
    UnitCallback unitLongPressCallback;
    UnitCallback unitTapCallback;
    Callback recommendScrollEndCallback;
    Callback nextButtonCallback;
    Callback prevButtonCallback;
    UnitCallback unitDragCallback;
    Callback parameterButtonCallback;

protected:
    void initScrollView();
    void initTeamParts();
    void initSetupButton();
    virtual void initUpdateRoutine();
    void updateScrollViewPos(float dt);

    float _scrollOffset() const;
    float _pageWidth() const;
    void _stepNext();
    void _stepPrev();
    /// Turns to the next or the previous team, unless a turn or a scroll is under way.
    void _beginScroll(bool next);
    void _onSwipe(engine::TouchPhase phase);
    /// Called as soon as an arrow has stepped, or a swipe's release has stepped to another team, before the glide.
    virtual void _onTeamStepped() {}
    virtual void _onSlotTouch(engine::Widget* button, engine::TouchPhase phase);
    void _onArrowTouch(engine::Widget* button, engine::TouchPhase phase, bool next);
    void _onParameterTouch(engine::Widget* button, engine::TouchPhase phase);
    void _resetChara(int32_t slot);
    void _clearHold();
    void _fillInfoPanel(int32_t page, int32_t slot, int32_t mode);
    std::vector<TeamData>& _copyTeams() const;

    engine::Weak<engine::Node> _root;
    TouchManager* _lock = nullptr;
    ButtonGroup _buttons;
    engine::ScrollView* _scrollView = nullptr;
    float _swipeStart = 0;
    bool _idle = true;
    bool _scrolling = false;
    std::vector<stTeamOrgParts> _pages;
    int32_t _focusPage = 1;
    int32_t _currentTeam = 0;
    int32_t _touchedSlot = -1;
    int32_t _teamCount = 0;
    mutable std::vector<TeamData> _teams;
    int32_t _pressedSlot = -1;
    float _parameterTimer = 0;
    int32_t _parameterMode = MODE_LEVEL_RARITY;
    float _holdTimer = -1;
    float _holdScrollDistance = 0;
    float _holdScrollStart = 0;
    engine::Vec2 _touchBegan;
    engine::Vec2 _lastMove;
    bool _compatibleDraw = false;
    int32_t _enemyAttribute = 1;
    int32_t _recommendTeamIndex = 0;
    bool _recommendScrolling = false;
    int32_t _recommendTarget = 0;
    eEffectiveIconEnableFlag _effectiveFlags = EffectiveIconEnable_None;
    float _pageY = 2.5f;        ///< where the pages stand in the scroll view
    bool _wholeOffsets = true;  ///< swipes and the glide read the pages' offset in whole points
    bool _hasTypeIcons = true;  ///< the slots show their dancers' roles; the helper window's show none
    /// The helper window marks its helper's slot even when the helper brings no dancer.
    bool _marksEmptyHelperSlot = false;
    /// Whether a refresh fills the skill panels again; the helper window's only renew their bonus marks.
    bool _refillsSkillOnUpdate = true;
    /// The organisation scene pages by the buttons only; the helper window knows no such exception.
    bool _lockedInOrganization = true;
    /// Whether mode 4 colours a level below the required one; without a required level the text keeps its colour.
    bool _hasRequiredLevel = true;
};
