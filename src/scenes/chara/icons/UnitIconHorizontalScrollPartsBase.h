#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "ui/icons/chara/EffectiveIcon.h"
#include "ui/touch/ButtonGroup.h"

#include <functional>

class CharaIconNode;
class ConditionShowButtonText;
class DialogSortCharacter;
class TouchManager;

namespace engine {
class Node;
class ScrollView;
class Timeline;
class Widget;
enum class TouchPhase;
}  // namespace engine

/// A strip of character icons that pages five at a time, opens the sort dialog from its sort button and tells its
/// owner of touches, taps, holds and drags upwards out of it. It recycles at most ten icon nodes as it scrolls; what
/// an icon shows is the derived strip's business.
class UnitIconHorizontalScrollPartsBase : public engine::Object {
public:
    static constexpr int32_t ICONS_IN_ONE_PAGE = 5;
    static constexpr int32_t ICON_NODES = 10;
    static constexpr float ICON_PITCH = 112;
    static constexpr float PAGE_DISTANCE = ICON_PITCH * ICONS_IN_ONE_PAGE;
    static constexpr float PAGE_MOVE_SECONDS = 0.5f;
    static constexpr float LONG_PRESS_SECONDS = 0.685f;
    static constexpr float LONG_PRESS_SLACK = 13;
    static constexpr float TAP_SLACK = 10;
    static constexpr float SWIPE_UP_DISTANCE = 73;
    static constexpr float SWIPE_UP_FOLLOW = 0.375f;
    /// The recycling window first moves once the strip has scrolled this far.
    static constexpr float RECYCLE_START = 280;
    static constexpr int32_t SLIDE_ACTION_TAG = 1;
    static constexpr const char* UPDATE_KEY = "update_scheduleKey";

    ~UnitIconHorizontalScrollPartsBase() override;

    virtual bool isEnableAwakeStatusSelect() { return true; }
    virtual int32_t getDrawingUnitCount() = 0;
    virtual void setIconParameter(int32_t iconIndex, int32_t drawIndex) = 0;
    virtual int32_t getIconCount() = 0;
    virtual CharaIconNode* getIconCharaNode(int32_t iconIndex) = 0;
    virtual int32_t getIconUbid(int32_t iconIndex) = 0;
    virtual int32_t getIconButtonMatchIconPartsIndex(engine::Node* node) = 0;

    void setTouchManager(TouchManager* lock);
    void setDialogSortCharacter(DialogSortCharacter* dialog) { _dialogSortCharacter = dialog; }
    bool initSetup(engine::Node* root);

    void setIsEnableTouchControll(bool enabled) { _isEnableTouchControll = enabled; }
    void setEnableIconMovedSwipeUp(bool enabled) { _isEnableIconMovedSwipeUp = enabled; }
    bool getTouchAction() const;
    void setTouchAction(bool touching);
    void touchButtonBegan(engine::Node* node);
    void touchButtonEnd(engine::Node* node);
    void stopAutoScroll();

    void playScrollAnimation(int32_t startFrame);
    void setButtonScrollInitAndStart(bool toNext);
    void updateIconScrollLoadReduction(float dt);
    void setNotScrollIconPosition();
    void endIconMove();
    /// The unit id of the shown icon under the point; hidden icons keep stale ids and never count.
    bool isUnitIconInBoundingBox(engine::Vec2 point, int32_t* unitId);
    void updateShowCondition(float dt);
    void renewShowCondition();

    engine::ScrollView* getScrollView() const { return _scrollView; }
    engine::Node* getRootNode() const { return _rootNode; }
    bool isAutoScrolling() const { return _isAutoScrolling; }
    int32_t getTouchedIconIndex() const { return _touchedIconIndex; }
    int32_t getScrollStep() const { return _scrollStep; }
    int32_t getFirstDrawIndex() const { return _firstDrawIndex; }
    int32_t getLastDrawIndex() const { return _lastDrawIndex; }
    ConditionShowButtonText* getConditionText() const { return _conditionText; }

protected:
    void initScrollView();
    void initSetupButton();
    /// The per-frame update on the root node, until the strip goes.
    void initUpdateRoutine();
    void update(float dt);
    /// The derived strip's gestures for a long press and a drag out upwards.
    virtual void onIconLongPressed(int32_t iconIndex) = 0;
    virtual void onIconSwipedUp(int32_t iconIndex) = 0;

    /// Hands the icon's touches to the strip; the function hears a beginning (true) and a tap (false).
    void setCharaIconNodeTouchEventListener(CharaIconNode* icon, std::function<void(bool)> listener);
    /// Starts the recycling window again from the first unit.
    void resetRecycling();
    /// Sizes the inner container for n units and puts it at the start.
    void layoutInner(int32_t count);
    /// The label beside the sort button, when the layout has one.
    void setupConditionText();
    float iconRestY() const;
    float innerX() const;
    void setInnerX(float x);

    engine::Weak<engine::Node> _rootNode;
    TouchManager* _touchManager = nullptr;
    DialogSortCharacter* _dialogSortCharacter = nullptr;  // not owned
    engine::ScrollView* _scrollView = nullptr;            // in the root's layout
    ButtonGroup _buttons;
    engine::Widget* _nextButton = nullptr;
    engine::Widget* _backButton = nullptr;
    engine::Node* _nextArrowNode = nullptr;
    engine::Node* _backArrowNode = nullptr;
    engine::Timeline* _timeline = nullptr;
    bool _isEnableTouchControll = true;
    bool _isEnableIconMovedSwipeUp = true;
    bool _isAutoScrolling = false;
    float _autoScrollDistance = 0;
    float _autoScrollStartX = 0;
    float _autoScrollTarget = 0;
    float _autoScrollElapsed = 0;
    bool _isTouchConsumed = false;
    float _holdTime = -1;
    float _holdScrollDistance = 0;
    float _holdScrollLastX = 0;
    int32_t _touchedIconIndex = -1;
    engine::Vec2 _touchBeganPosition;
    engine::Vec2 _touchMovePosition;
    int32_t _firstDrawIndex = 0;
    int32_t _lastDrawIndex = ICON_NODES - 1;
    int32_t _firstIconIndex = 0;
    int32_t _lastIconIndex = ICON_NODES - 1;
    int32_t _scrollStep = 0;
    eEffectiveIconEnableFlag _effectiveIconFlag = EffectiveIconEnable_None;
    ConditionShowButtonText* _conditionText = nullptr;  // a child of the root
    float _stripRestX = 0;

private:
    void _onArrowTouch(engine::Widget* button, engine::TouchPhase phase, bool toNext);
    void _onSortTouch(engine::Widget* button, engine::TouchPhase phase);
    void _onIconTouch(engine::Widget* button, engine::TouchPhase phase, const std::function<void(bool)>& listener);
    void _findArrow(const char* name, engine::Widget*& button, engine::Node*& arrow);
};
