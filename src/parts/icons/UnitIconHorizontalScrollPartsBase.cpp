/*
 * Drives the strip from one per-frame update: it moves a running page turn, shows or hides the
 * arrows, turns the current touch into a swipe or a long press, and last rebinds icon nodes to the
 * new scroll position. Touch callbacks mostly record state such as touchedIconIndex, holdTime and
 * the touch positions, which update then reads. Page turns work the same way, armed by a button
 * and carried out by update. The root has to be set with initSetup before the scroll view, buttons
 * or condition text are looked up, since those lookups go through it.
 */
#include "parts/icons/UnitIconHorizontalScrollPartsBase.h"

#include "engine/actions/Actions.h"
#include "engine/layout/Timeline.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Text.h"
#include "parts/sort/ConditionShowButtonText.h"
#include "parts/sort/DialogSortCharacter.h"
#include "ui/Ui.h"
#include "ui/icons/chara/CharaIconNode.h"

#include <cmath>
#include <fmt/format.h>

using namespace engine;

namespace {

constexpr float PRESSED_SCALE = 1.3f;
constexpr float SLIDE_WAIT_SECONDS = 0.375f;
constexpr float SLIDE_SECONDS = 0.33333f;
constexpr float SLIDE_RESUME_SECONDS = 0.315f;

}  // namespace

UnitIconHorizontalScrollPartsBase::~UnitIconHorizontalScrollPartsBase()
{
    // The scheduled function captures this, and the root can outlive the strip, so it has to be
    // taken off before the object goes.
    if (rootNode)
        rootNode->unschedule(UPDATE_KEY);
}

CharaIconNode* UnitIconHorizontalScrollPartsBase::getIconCharaNode(int32_t iconIndex)
{
    return iconIndex >= 0 && iconIndex < getIconCount() ? iconSlot(iconIndex).icon : nullptr;
}

int32_t UnitIconHorizontalScrollPartsBase::getIconUbid(int32_t iconIndex)
{
    return iconIndex >= 0 && iconIndex < getIconCount() ? iconSlot(iconIndex).ubid : -1;
}

// Matches by tag rather than by node pointer. Hidden icons are skipped because a tag left over
// from an earlier unit could otherwise win over the icon really touched.
int32_t UnitIconHorizontalScrollPartsBase::getIconButtonMatchIconPartsIndex(Node* node)
{
    if (!node || !node->getParent())
        return -1;
    const int32_t tag = node->getParent()->getTag();
    for (int32_t i = 0; i < getIconCount(); ++i) {
        if (const IconSlot slot = iconSlot(i); slot.icon->isVisible() && slot.buttonTag == tag)
            return i;
    }
    return -1;
}

void UnitIconHorizontalScrollPartsBase::setTouchManager(TouchManager* lock)
{
    touchManager = lock;
    _buttons.setTouchManager(lock);
}

bool UnitIconHorizontalScrollPartsBase::initSetup(Node* root)
{
    if (!root)
        return false;
    rootNode = root;
    _timeline = LayoutCache::getTimelineFromNode(root);
    return true;
}

// False without a touch manager. The arrows and the sort button ask this on release, so without a
// manager they neither page nor open the dialog.
bool UnitIconHorizontalScrollPartsBase::getTouchAction() const
{
    return touchManager && touchManager->getIsTouch();
}

void UnitIconHorizontalScrollPartsBase::setTouchAction(bool touching)
{
    if (touchManager)
        touchManager->setIsTouch(touching);
}

void UnitIconHorizontalScrollPartsBase::touchButtonBegan(Node* node)
{
    // A new press starts unconsumed, whatever the previous gesture left behind.
    isTouchConsumed = false;
    if (touchManager)
        touchManager->touchButtonBegin(node);
}

void UnitIconHorizontalScrollPartsBase::touchButtonEnd(Node* node)
{
    if (touchManager)
        touchManager->touchButtonEnd(node);
}

void UnitIconHorizontalScrollPartsBase::stopAutoScroll()
{
    if (scrollView)
        scrollView->stopAutoScroll();
}

// Looks for the scroll view directly under the root first, then under the rotating node. When
// neither exists scrollView stays null, which the scrolling methods test for before they do
// anything.
void UnitIconHorizontalScrollPartsBase::initScrollView()
{
    scrollView = rootNode->tryFind<ScrollView>("pq_ScrollView");
    if (!scrollView)
        scrollView = rootNode->tryFind<ScrollView>("rotateNode/pq_ScrollView");
    if (!scrollView)
        return;
    scrollView->setDirection(ScrollView::Direction::Horizontal);
    scrollView->setBarEnabled(false);
    scrollView->setBounceEnabled(false);
    scrollView->setSwallowTouches(false);
    scrollView->setTouchEnabled(true);
    // Remembered once, before any slide-in has moved the view; playScrollAnimation measures from
    // it.
    _stripRestX = scrollView->getPositionX();
}

CharaIconNode* UnitIconHorizontalScrollPartsBase::createIconNode()
{
    auto* icon = CharaIconNode::create();
    icon->setScale(ICON_SCALE);
    // The manager is handed over at creation, so setTouchManager has to run before the icons are
    // made; a later call there does not reach icons that already exist.
    icon->setTouchManager(touchManager);
    icon->initSetup();
    icon->showTypeIcon();
    icon->startNewMarkAnimation();
    if (scrollView)
        scrollView->addChild(icon);
    icon->setTag(-1);
    return icon;
}

// Handles two layouts. In the nested one the button sits deep inside the arrow node, and the whole
// arrow node is shown or hidden; in the flat one the button is the arrow itself. If neither is
// found, both end up null.
void UnitIconHorizontalScrollPartsBase::_findArrow(const char* name, Widget*& button, Node*& arrow)
{
    const char* side = std::string_view(name) == "pq_BackButton" ? "L_Button" : "R_Button";
    button = rootNode->tryFind<Widget>(fmt::format("rotateNode/{}/{}/pq_Button", name, side));
    arrow = rootNode->tryFind(fmt::format("rotateNode/{}", name));
    if (button)
        return;
    button = rootNode->tryFind<Widget>(name);
    arrow = button;
}

void UnitIconHorizontalScrollPartsBase::initSetupButton()
{
    _findArrow("pq_BackButton", backButton, backArrowNode);
    _findArrow("pq_NextButton", nextButton, nextArrowNode);
    if (backButton) {
        backButton->setOnTouch([this](Widget* button, TouchPhase phase) { _onArrowTouch(button, phase, false); });
        _buttons.add(backButton);
    }
    if (nextButton) {
        nextButton->setOnTouch([this](Widget* button, TouchPhase phase) { _onArrowTouch(button, phase, true); });
        _buttons.add(nextButton);
    }
    if (auto* sort = rootNode->tryFind<Widget>("pq_SortButton/Button")) {
        NodeUtils::setCommonDesignButtonScalingAnimationAndAddTouchEvent3(sort, sort->getParent(), nullptr,
                                                                          [this](Widget* button, TouchPhase phase) {
                                                                              _onSortTouch(button, phase);
                                                                              return true;
                                                                          });
        _buttons.add(sort);
    }
}

// A press that begins during a page turn is ignored. On release the lock is tested before
// touchButtonEnd gives it up, and the button returns to its normal scale even when the page turn
// has just started.
void UnitIconHorizontalScrollPartsBase::_onArrowTouch(Widget* button, TouchPhase phase, bool toNext)
{
    switch (phase) {
    case TouchPhase::Began:
        if (_isAutoScrolling || !isEnableTouchControll)
            return;
        touchButtonBegan(button);
        button->setScale(PRESSED_SCALE);
        return;
    case TouchPhase::Ended:
        if (_isAutoScrolling)
            return;
        if (getTouchAction()) {
            SoundUtils::playSe(SE_SYS_KIRIKAE);
            setButtonScrollInitAndStart(toNext);
        }
        button->setScale(1);
        touchButtonEnd(button);
        return;
    case TouchPhase::Cancelled:
        if (_isAutoScrolling || !isEnableTouchControll)
            return;
        button->setScale(1);
        touchButtonEnd(button);
        return;
    default: return;
    }
}

void UnitIconHorizontalScrollPartsBase::_onSortTouch(Widget* button, TouchPhase phase)
{
    switch (phase) {
    case TouchPhase::Began: touchButtonBegan(button); return;
    case TouchPhase::Ended:
        if (!getTouchAction())
            return;
        if (isEnableTouchControll && dialogSortCharacter) {
            // Set before opening, so that the dialog opens with the choice this strip allows.
            dialogSortCharacter->setEnableAwakeStatusSelect(isEnableAwakeStatusSelect());
            dialogSortCharacter->openDialog();
        }
        touchButtonEnd(button);
        return;
    case TouchPhase::Cancelled: touchButtonEnd(button); return;
    default: return;
    }
}

void UnitIconHorizontalScrollPartsBase::initUpdateRoutine()
{
    if (rootNode)
        rootNode->schedule(UPDATE_KEY, [this](float dt) { update(dt); });
}

// Passes the dialog pointer on as it is now, so setDialogSortCharacter belongs before this call.
void UnitIconHorizontalScrollPartsBase::setupConditionText()
{
    auto* text = rootNode->tryFind<Text>("//pq_SortButton/Text");
    conditionText = ConditionShowButtonText::create();
    rootNode->addChild(conditionText);
    conditionText->setup(text, dialogSortCharacter, DialogSortCharacterBase::SORT_GROUP_CONDITION);
}

float UnitIconHorizontalScrollPartsBase::iconRestY() const
{
    return scrollView ? scrollView->getContentSize().height / 2 : 0;
}

float UnitIconHorizontalScrollPartsBase::innerX() const
{
    return scrollView ? scrollView->getInnerContainer()->getPositionX() : 0;
}

void UnitIconHorizontalScrollPartsBase::setInnerX(float x)
{
    if (scrollView)
        scrollView->getInnerContainer()->setPositionX(x);
}

// Puts the window back on units 0 to 9 and nodes 0 to 9. It changes only the indices: the nodes
// still have to be filled and placed to match.
void UnitIconHorizontalScrollPartsBase::resetRecycling()
{
    firstDrawIndex = 0;
    lastDrawIndex = ICON_NODES - 1;
    firstIconIndex = 0;
    lastIconIndex = ICON_NODES - 1;
    scrollStep = 0;
}

void UnitIconHorizontalScrollPartsBase::layoutInner(int32_t count)
{
    if (!scrollView)
        return;
    // One pitch more than the units need, which leaves room at the ends: 12 units give 13 * 112 =
    // 1456.
    scrollView->setInnerSize({static_cast<float>(count + 1) * ICON_PITCH, scrollView->getContentSize().height});
    setInnerX(0);
}

// Centres a list that fits on one page. With 3 units in a strip 640 wide the shift is 320 - 168 -
// 56 = 96, which takes centres at 112, 224 and 336 to 208, 320 and 432. The shift is added to the
// present position, so the icons must be laid out afresh before each call or they drift further
// right.
void UnitIconHorizontalScrollPartsBase::setNotScrollIconPosition()
{
    const int32_t count = getDrawingUnitCount();
    const bool pages = count > ICONS_IN_ONE_PAGE;
    if (backArrowNode)
        backArrowNode->setVisible(pages);
    if (nextArrowNode)
        nextArrowNode->setVisible(pages);
    if (pages || !scrollView)
        return;
    const float shift =
        scrollView->getContentSize().width / 2 - static_cast<float>(count) * ICON_PITCH / 2 - ICON_PITCH / 2;
    for (int32_t i = 0; i < getIconCount(); ++i) {
        CharaIconNode* icon = getIconCharaNode(i);
        if (icon && icon->isVisible())
            icon->setPositionX(icon->getPositionX() + shift);
    }
}

void UnitIconHorizontalScrollPartsBase::playScrollAnimation(int32_t startFrame)
{
    if (!_timeline || !scrollView)
        return;
    // The slide is a relative move. An unfinished one has to stop before the position is reset, or
    // both would add up and the strip would come to rest in the wrong place.
    scrollView->stopActionByTag(SLIDE_ACTION_TAG);
    // It slides in from its own width to the right of where the layout put it.
    const float width = scrollView->getContentSize().width;
    scrollView->setPositionX(_stripRestX + width);
    // From frame 0 the slide waits for the opening part of the timeline; when joining at a later
    // frame it starts at once and is slightly shorter.
    if (startFrame == 0) {
        scrollView->runAction(act::tagged(SLIDE_ACTION_TAG, act::sequence({act::delay(SLIDE_WAIT_SECONDS),
                                                                           act::moveBy(SLIDE_SECONDS, {-width, 0})})));
        _timeline->play("animation_00");
    } else {
        scrollView->runAction(act::tagged(SLIDE_ACTION_TAG, act::moveBy(SLIDE_RESUME_SECONDS, {-width, 0})));
        _timeline->playFrom(startFrame, false);
    }
}

// Works out how far to go and arms the move; update does the moving, so nothing happens unless the
// update routine is scheduled. The inner x is 0 at the start and grows more negative towards the
// end.
void UnitIconHorizontalScrollPartsBase::setButtonScrollInitAndStart(bool toNext)
{
    if (!scrollView)
        return;
    const float x = innerX();
    const float inner = scrollView->getInnerSize().width;
    const float strip = scrollView->getContentSize().width;
    float d = toNext ? -PAGE_DISTANCE : PAGE_DISTANCE;
    // Less than a page is left on that side, so the move covers just the rest and stops at the
    // edge.
    if (x + d < -(inner - strip)) {
        d = -(inner - strip + x);
    } else if (x + d > 0) {
        d = -x;
    } else {
        // Lands on a whole pitch after a free scroll. From x = -150 to the next page, r is 38 and
        // d becomes -560 + 38 - 112 = -634, ending at -784, which is 7 pitches. From x = -700
        // back, r is 28 and d becomes 588, ending at -112.
        const auto pitch = static_cast<int64_t>(ICON_PITCH);
        const int64_t r = std::llabs(static_cast<int64_t>(std::floor(x + 0.5f))) % pitch;
        if (r != 0)
            d += toNext ? static_cast<float>(r - pitch) : static_cast<float>(r);
    }
    autoScrollDistance = autoScrollTarget = d;
    autoScrollStartX = x;
    autoScrollElapsed = 0;
    _isAutoScrolling = true;
    scrollView->stopAutoScroll();
    // Dragging would fight the page turn; update enables touches again when the turn is over.
    scrollView->setTouchEnabled(false);
}

void UnitIconHorizontalScrollPartsBase::update(float dt)
{
    if (!scrollView)
        return;
    if (_isAutoScrolling) {
        // The factor 2 is one over PAGE_MOVE_SECONDS: half a second at twice the distance per
        // second covers the distance once.
        setInnerX(innerX() + 2 * autoScrollDistance * dt);
        autoScrollElapsed += dt;
        if (autoScrollElapsed >= PAGE_MOVE_SECONDS) {
            _isAutoScrolling = false;
            // Frame times seldom add up to exactly half a second, so the end point is set from the
            // stored start and not from the summed steps.
            setInnerX(autoScrollStartX + autoScrollTarget);
            scrollView->setTouchEnabled(true);
            scrollView->setSwallowTouches(false);
        }
    }
    const float x = innerX();
    const float end = -(scrollView->getInnerSize().width - scrollView->getContentSize().width);
    // Short lists are left out, because setNotScrollIconPosition has hidden their arrows for good.
    if (getDrawingUnitCount() > ICONS_IN_ONE_PAGE) {
        if (backArrowNode)
            backArrowNode->setVisible(x < 0);
        if (nextArrowNode)
            nextArrowNode->setVisible(x > end);
    }

    const int32_t touched = touchedIconIndex;
    CharaIconNode* icon = touched >= 0 && touched < getIconCount() ? getIconCharaNode(touched) : nullptr;
    // An icon with its choice mark on cannot be dragged out. Otherwise it follows the finger at
    // 0.375 of the way, so a drag of 40 lifts it 15, and a drag downwards counts as 0. Beyond 73
    // the swipe fires.
    if (icon && !isTouchConsumed && !_isAutoScrolling && isEnableIconMovedSwipeUp && !icon->isChoiceMarkEnabled()) {
        const float dy = touchMovePosition.y - touchBeganPosition.y;
        if (dy > SWIPE_UP_DISTANCE) {
            onIconSwipedUp(touched);
            // Forgets the touched icon, so that the release that follows is not taken for a tap;
            // clearing the local pointer keeps the long-press check out of this frame too.
            endIconMove();
            icon = nullptr;
        } else {
            icon->setPositionY(iconRestY() + std::max(dy, 0.0f) * SWIPE_UP_FOLLOW);
        }
    }
    // A negative holdTime means no hold is being timed. The finger may also be scrolling the
    // strip, so a long press needs both 0.685 seconds and a measured scroll below 13.
    if (icon && !isTouchConsumed && holdTime >= 0 && !_isAutoScrolling) {
        holdTime += dt;
        const float absoluteX = std::fabs(innerX());
        holdScrollDistance = std::fabs(holdScrollDistance + absoluteX - holdScrollLastX);
        holdScrollLastX = absoluteX;
        if (holdTime >= LONG_PRESS_SECONDS && holdScrollDistance < LONG_PRESS_SLACK) {
            holdTime = -1;
            holdScrollDistance = 0;
            holdScrollLastX = 0;
            // The touch is given up before the handler runs, so the handler does not start with
            // this press still held.
            touchButtonEnd(nullptr);
            onIconLongPressed(touched);
            // Keeps the later release from also counting as a tap; endIconMove clears it then.
            isTouchConsumed = true;
        }
    }
    // Comes last so that it sees the position a page turn has reached in this frame.
    updateIconScrollLoadReduction(dt);
}

void UnitIconHorizontalScrollPartsBase::setCharaIconNodeTouchEventListener(CharaIconNode* icon,
                                                                           std::function<void(bool)> listener)
{
    if (!icon)
        return;
    icon->setTouchCallback([this, listener = std::move(listener)](Widget* button, TouchPhase phase) {
        _onIconTouch(button, phase, listener);
    });
}

// The listener gets true when a press lands on a shown icon and false when the press ends as a
// tap. Long presses and swipes are not decided here but in update.
void UnitIconHorizontalScrollPartsBase::_onIconTouch(Widget* button, TouchPhase phase,
                                                     const std::function<void(bool)>& listener)
{
    switch (phase) {
    case TouchPhase::Began: {
        // Takes one icon at a time: a second finger is ignored while an icon is held, and so is a
        // press while the touch manager reports another touch.
        if (_isAutoScrolling || touchedIconIndex != -1 || !isEnableTouchControll || getTouchAction())
            return;
        touchedIconIndex = getIconButtonMatchIconPartsIndex(button);
        touchButtonBegan(button);
        touchBeganPosition = touchMovePosition = button->getTouchBeganPosition();
        holdTime = 0;
        holdScrollDistance = 0;
        holdScrollLastX = std::fabs(innerX());
        if (touchedIconIndex != -1 && listener)
            listener(true);
        return;
    }
    case TouchPhase::Moved: touchMovePosition = button->getTouchMovePosition(); return;
    case TouchPhase::Ended:
    case TouchPhase::Cancelled: {
        if (!isEnableTouchControll || _isAutoScrolling)
            return;
        // The cast drops the fraction, so 9.9 still counts as a tap and 10 does not. Only sideways
        // movement is measured, since upward movement belongs to the swipe.
        const auto sideways = static_cast<int32_t>(std::fabs(touchBeganPosition.x - touchMovePosition.x));
        if (touchedIconIndex != -1 && !isTouchConsumed && sideways < TAP_SLACK && listener)
            listener(false);
        touchButtonEnd(button);
        endIconMove();
        holdTime = -1;
        holdScrollDistance = 0;
        return;
    }
    default: return;
    }
}

void UnitIconHorizontalScrollPartsBase::endIconMove()
{
    if (!isTouchConsumed && touchedIconIndex >= 0 && touchedIconIndex < getIconCount()) {
        if (CharaIconNode* icon = getIconCharaNode(touchedIconIndex))
            icon->setPositionY(iconRestY());
    }
    touchedIconIndex = -1;
    isTouchConsumed = false;
}

// Slides a window of ten consecutive units along the list, one unit per step, and rewrites only
// the node that leaves one end to serve at the other. From step 0, reaching 280 + 112 = 392 moves
// the window to units 1 to 10 and gives node 0 unit 10. Scrolling back, step 1 is undone at 280.
// The gap of one pitch between the two limits stops a node being rewritten back and forth around a
// single position.
void UnitIconHorizontalScrollPartsBase::updateIconScrollLoadReduction(float /*dt*/)
{
    const int32_t count = getDrawingUnitCount();
    if (count <= ICON_NODES - 1)
        return;
    const float x = -innerX();
    const auto threshold = [](int32_t step) { return RECYCLE_START + static_cast<float>(step) * ICON_PITCH; };
    // A loop, because a fast scroll or a jump can cross several limits in one frame. Adding
    // ICON_NODES - 1 before the modulo steps back by one without going negative: from node 0 to
    // node 9.
    while (scrollStep > 0 && x <= threshold(scrollStep - 1)) {
        --firstDrawIndex;
        --lastDrawIndex;
        firstIconIndex = (firstIconIndex + ICON_NODES - 1) % ICON_NODES;
        lastIconIndex = (lastIconIndex + ICON_NODES - 1) % ICON_NODES;
        setIconParameter(firstIconIndex, firstDrawIndex);
        --scrollStep;
    }
    // Stops at count - ICON_NODES, where lastDrawIndex is count - 1: with 12 units the last step
    // is 2 and the window shows units 2 to 11.
    while (scrollStep < count - ICON_NODES && x >= threshold(scrollStep + 1)) {
        ++firstDrawIndex;
        ++lastDrawIndex;
        firstIconIndex = (firstIconIndex + 1) % ICON_NODES;
        lastIconIndex = (lastIconIndex + 1) % ICON_NODES;
        setIconParameter(lastIconIndex, lastDrawIndex);
        ++scrollStep;
    }
}

// On a miss, or with a null unitId, it returns false and writes nothing, so the caller's value
// stays as it was.
bool UnitIconHorizontalScrollPartsBase::isUnitIconInBoundingBox(Vec2 point, int32_t* unitId)
{
    if (!unitId)
        return false;
    for (int32_t i = 0; i < getIconCount(); ++i) {
        CharaIconNode* icon = getIconCharaNode(i);
        if (!icon || !icon->isVisible())
            continue;
        Widget* button = icon->getButton();
        if (!button || !button->getParent())
            continue;
        // The bounding box is in the coordinates of the button's parent, so the point is converted
        // into that space first.
        if (button->getBoundingBox().contains(button->getParent()->toLocal(point))) {
            *unitId = getIconUbid(i);
            return true;
        }
    }
    return false;
}

void UnitIconHorizontalScrollPartsBase::updateShowCondition(float dt)
{
    if (conditionText)
        conditionText->update(dt);
}

void UnitIconHorizontalScrollPartsBase::renewShowCondition()
{
    if (conditionText)
        conditionText->renew();
}
