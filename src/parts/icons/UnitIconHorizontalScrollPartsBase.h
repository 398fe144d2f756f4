#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "ui/icons/IconNode.h"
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
    /// A dancer's frame reaches the icon's edge: this leaves 8 between neighbours at the pitch.
    static constexpr float ICON_SCALE = (ICON_PITCH - 8) / IconNode::SIZE;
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
    /// Null, or -1, for an index outside the icons.
    CharaIconNode* getIconCharaNode(int32_t iconIndex);
    int32_t getIconUbid(int32_t iconIndex);
    /// The shown icon whose button's parent carries the tag of the node's parent; -1 when none does.
    int32_t getIconButtonMatchIconPartsIndex(engine::Node* node);

    void setTouchManager(TouchManager* lock);
    void setDialogSortCharacter(DialogSortCharacter* dialog) { dialogSortCharacter = dialog; }
    bool initSetup(engine::Node* root);

    void setIsEnableTouchControll(bool enabled) { isEnableTouchControll = enabled; }
    void setEnableIconMovedSwipeUp(bool enabled) { isEnableIconMovedSwipeUp = enabled; }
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

    engine::ScrollView* getScrollView() const { return scrollView; }
    engine::Node* getRootNode() const { return rootNode; }
    bool isAutoScrolling() const { return _isAutoScrolling; }
    int32_t getScrollStep() const { return scrollStep; }
    int32_t getFirstDrawIndex() const { return firstDrawIndex; }
    int32_t getLastDrawIndex() const { return lastDrawIndex; }

protected:
    /// What one recycled icon node holds: the unit that getIconUbid gives and the tag of its button's parent.
    struct IconSlot {
        CharaIconNode* icon = nullptr;
        int32_t ubid = -1;
        int32_t buttonTag = -1;
    };
    /// For an index below getIconCount.
    virtual IconSlot iconSlot(int32_t iconIndex) const = 0;

    void initScrollView();
    /// One of the recycled icons, in the strip's scroll view.
    CharaIconNode* createIconNode();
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

    engine::Weak<engine::Node> rootNode;
    TouchManager* touchManager = nullptr;
    DialogSortCharacter* dialogSortCharacter = nullptr;  // not owned
    engine::ScrollView* scrollView = nullptr;            // in the root's layout
    ButtonGroup _buttons;
    engine::Widget* nextButton = nullptr;
    engine::Widget* backButton = nullptr;
    engine::Node* nextArrowNode = nullptr;
    engine::Node* backArrowNode = nullptr;
    engine::Timeline* _timeline = nullptr;
    bool isEnableTouchControll = true;
    bool isEnableIconMovedSwipeUp = true;
    bool _isAutoScrolling = false;
    float autoScrollDistance = 0;
    float autoScrollStartX = 0;
    float autoScrollTarget = 0;
    float autoScrollElapsed = 0;
    bool isTouchConsumed = false;
    float holdTime = -1;
    float holdScrollDistance = 0;
    float holdScrollLastX = 0;
    int32_t touchedIconIndex = -1;
    engine::Vec2 touchBeganPosition;
    engine::Vec2 touchMovePosition;
    int32_t firstDrawIndex = 0;
    int32_t lastDrawIndex = ICON_NODES - 1;
    int32_t firstIconIndex = 0;
    int32_t lastIconIndex = ICON_NODES - 1;
    int32_t scrollStep = 0;
    eEffectiveIconEnableFlag effectiveIconFlag = EffectiveIconEnable_None;
    ConditionShowButtonText* conditionText = nullptr;  // a child of the root
    float _stripRestX = 0;

private:
    void _onArrowTouch(engine::Widget* button, engine::TouchPhase phase, bool toNext);
    void _onSortTouch(engine::Widget* button, engine::TouchPhase phase);
    void _onIconTouch(engine::Widget* button, engine::TouchPhase phase, const std::function<void(bool)>& listener);
    void _findArrow(const char* name, engine::Widget*& button, engine::Node*& arrow);
};
