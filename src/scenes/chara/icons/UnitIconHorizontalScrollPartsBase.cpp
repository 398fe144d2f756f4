/*
 * Drives a horizontal strip of icons from one per-frame update, which moves a page scroll, shows
 * the arrows, follows an upward drag, times a hold and recycles icon nodes. The touch handlers
 * record where a press began and how far it went; the update turns that into long presses and
 * swipes, while taps are decided at release. The touched index and the consumed flag link the two,
 * so a press that became another gesture gives no tap. The root must be set before the other
 * set-up methods run.
 */
#include "scenes/chara/icons/UnitIconHorizontalScrollPartsBase.h"

#include "engine/actions/Actions.h"
#include "engine/layout/Timeline.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Text.h"
#include "scenes/chara/sort/ConditionShowButtonText.h"
#include "scenes/chara/sort/DialogSortCharacter.h"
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
    // The scheduled function holds a bare pointer to this strip, so it must go before the strip
    // does. The root is held weakly and may be gone already.
    if (_rootNode)
        _rootNode->unschedule(UPDATE_KEY);
}

void UnitIconHorizontalScrollPartsBase::setTouchManager(TouchManager* lock)
{
    _touchManager = lock;
    _buttons.setTouchManager(lock);
}

// The set-up methods for the scroll view, the buttons and the condition text use the root without
// checking it, so they may run only after this has returned true.
bool UnitIconHorizontalScrollPartsBase::initSetup(Node* root)
{
    if (!root)
        return false;
    _rootNode = root;
    _timeline = LayoutCache::getTimelineFromNode(root);
    return true;
}

bool UnitIconHorizontalScrollPartsBase::getTouchAction() const
{
    return _touchManager && _touchManager->getIsTouch();
}

void UnitIconHorizontalScrollPartsBase::setTouchAction(bool touching)
{
    if (_touchManager)
        _touchManager->setIsTouch(touching);
}

void UnitIconHorizontalScrollPartsBase::touchButtonBegan(Node* node)
{
    // Each new press starts unconsumed; otherwise a long press whose release was ignored would
    // silence the next tap.
    _isTouchConsumed = false;
    if (_touchManager)
        _touchManager->touchButtonBegin(node);
}

void UnitIconHorizontalScrollPartsBase::touchButtonEnd(Node* node)
{
    if (_touchManager)
        _touchManager->touchButtonEnd(node);
}

void UnitIconHorizontalScrollPartsBase::stopAutoScroll()
{
    if (_scrollView)
        _scrollView->stopAutoScroll();
}

void UnitIconHorizontalScrollPartsBase::initScrollView()
{
    _scrollView = _rootNode->tryFind<ScrollView>("pq_ScrollView");
    // Layouts differ in whether the strip sits under a rotating node. If neither path matches, the
    // pointer stays null and the scrolling methods do nothing.
    if (!_scrollView)
        _scrollView = _rootNode->tryFind<ScrollView>("rotateNode/pq_ScrollView");
    if (!_scrollView)
        return;
    _scrollView->setDirection(ScrollView::Direction::Horizontal);
    _scrollView->setBarEnabled(false);
    _scrollView->setBounceEnabled(false);
    _scrollView->setSwallowTouches(false);
    _scrollView->setTouchEnabled(true);
    // Kept as the fixed end point of the slide-in, which moves the view itself and so can't take
    // its target from the current position.
    _stripRestX = _scrollView->getPositionX();
}

// In the nested layout the button lies deep inside the arrow's node, and hiding that node hides
// the whole arrow. In the flat layout the button is the arrow. Both results are null when neither
// is found.
void UnitIconHorizontalScrollPartsBase::_findArrow(const char* name, Widget*& button, Node*& arrow)
{
    const char* side = std::string_view(name) == "pq_BackButton" ? "L_Button" : "R_Button";
    button = _rootNode->tryFind<Widget>(fmt::format("rotateNode/{}/{}/pq_Button", name, side));
    arrow = _rootNode->tryFind(fmt::format("rotateNode/{}", name));
    if (button)
        return;
    button = _rootNode->tryFind<Widget>(name);
    arrow = button;
}

void UnitIconHorizontalScrollPartsBase::initSetupButton()
{
    _findArrow("pq_BackButton", _backButton, _backArrowNode);
    _findArrow("pq_NextButton", _nextButton, _nextArrowNode);
    if (_backButton) {
        _backButton->setOnTouch([this](Widget* button, TouchPhase phase) { _onArrowTouch(button, phase, false); });
        _buttons.add(_backButton);
    }
    if (_nextButton) {
        _nextButton->setOnTouch([this](Widget* button, TouchPhase phase) { _onArrowTouch(button, phase, true); });
        _buttons.add(_nextButton);
    }
    if (auto* sort = _rootNode->tryFind<Widget>("pq_SortButton/Button")) {
        NodeUtils::setCommonDesignButtonScalingAnimationAndAddTouchEvent3(sort, sort->getParent(), nullptr,
                                                                          [this](Widget* button, TouchPhase phase) {
                                                                              _onSortTouch(button, phase);
                                                                              return true;
                                                                          });
        _buttons.add(sort);
    }
}

void UnitIconHorizontalScrollPartsBase::_onArrowTouch(Widget* button, TouchPhase phase, bool toNext)
{
    switch (phase) {
    case TouchPhase::Began:
        if (_isAutoScrolling || !_isEnableTouchControll)
            return;
        touchButtonBegan(button);
        button->setScale(PRESSED_SCALE);
        return;
    case TouchPhase::Ended:
        if (_isAutoScrolling)
            return;
        // The page turns only if the touch is still held. The scale and the touch are given back
        // either way.
        if (getTouchAction()) {
            SoundUtils::playSe(SE_SYS_KIRIKAE);
            setButtonScrollInitAndStart(toNext);
        }
        button->setScale(1);
        touchButtonEnd(button);
        return;
    case TouchPhase::Cancelled:
        if (_isAutoScrolling || !_isEnableTouchControll)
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
        if (_isEnableTouchControll && _dialogSortCharacter) {
            // Set at each opening, because the derived strip may change its answer between
            // openings.
            _dialogSortCharacter->setEnableAwakeStatusSelect(isEnableAwakeStatusSelect());
            _dialogSortCharacter->openDialog();
        }
        touchButtonEnd(button);
        return;
    case TouchPhase::Cancelled: touchButtonEnd(button); return;
    default: return;
    }
}

void UnitIconHorizontalScrollPartsBase::initUpdateRoutine()
{
    if (_rootNode)
        _rootNode->schedule(UPDATE_KEY, [this](float dt) { update(dt); });
}

// Passes on the sort dialog as it is now, so the dialog must be set before this call.
void UnitIconHorizontalScrollPartsBase::setupConditionText()
{
    auto* text = _rootNode->tryFind<Text>("//pq_SortButton/Text");
    _conditionText = ConditionShowButtonText::create();
    _rootNode->addChild(_conditionText);
    _conditionText->setup(text, _dialogSortCharacter, DialogSortCharacterBase::SORT_GROUP_CONDITION);
}

float UnitIconHorizontalScrollPartsBase::iconRestY() const
{
    return _scrollView ? _scrollView->getContentSize().height / 2 : 0;
}

float UnitIconHorizontalScrollPartsBase::innerX() const
{
    return _scrollView ? _scrollView->getInnerContainer()->getPositionX() : 0;
}

void UnitIconHorizontalScrollPartsBase::setInnerX(float x)
{
    if (_scrollView)
        _scrollView->getInnerContainer()->setPositionX(x);
}

// Starts the window at units 0 to 9 in nodes 0 to 9. The two draw indices stay nine apart from
// here on, and the step equals the first draw index. Nothing is redrawn, so the caller has to fill
// the nodes to match.
void UnitIconHorizontalScrollPartsBase::resetRecycling()
{
    _firstDrawIndex = 0;
    _lastDrawIndex = ICON_NODES - 1;
    _firstIconIndex = 0;
    _lastIconIndex = ICON_NODES - 1;
    _scrollStep = 0;
}

void UnitIconHorizontalScrollPartsBase::layoutInner(int32_t count)
{
    if (!_scrollView)
        return;
    // One pitch more than the units need, which leaves half a pitch at either end when icons are
    // centred on whole pitches from the first: 20 units give 21 * 112 = 2352.
    _scrollView->setInnerSize({static_cast<float>(count + 1) * ICON_PITCH, _scrollView->getContentSize().height});
    setInnerX(0);
}

// Centres a strip that fits on one page and hides its arrows. The shift is added to the current
// positions, so a second call without a new layout would move the icons again.
void UnitIconHorizontalScrollPartsBase::setNotScrollIconPosition()
{
    const int32_t count = getDrawingUnitCount();
    const bool pages = count > ICONS_IN_ONE_PAGE;
    if (_backArrowNode)
        _backArrowNode->setVisible(pages);
    if (_nextArrowNode)
        _nextArrowNode->setVisible(pages);
    if (pages || !_scrollView)
        return;
    // Three units in a view 672 wide give 336 - 168 - 56 = 112. Icons at 112, 224 and 336 then
    // stand at 224, 336 and 448, around the middle at 336.
    const float shift =
        _scrollView->getContentSize().width / 2 - static_cast<float>(count) * ICON_PITCH / 2 - ICON_PITCH / 2;
    for (int32_t i = 0; i < getIconCount(); ++i) {
        CharaIconNode* icon = getIconCharaNode(i);
        if (icon && icon->isVisible())
            icon->setPositionX(icon->getPositionX() + shift);
    }
}

void UnitIconHorizontalScrollPartsBase::playScrollAnimation(int32_t startFrame)
{
    if (!_timeline || !_scrollView)
        return;
    // A slide still running would add its own movement to the new one and leave the view off its
    // rest position.
    _scrollView->stopActionByTag(SLIDE_ACTION_TAG);
    // It slides in from its own width to the right of where the layout put it.
    const float width = _scrollView->getContentSize().width;
    _scrollView->setPositionX(_stripRestX + width);
    if (startFrame == 0) {
        _scrollView->runAction(act::tagged(SLIDE_ACTION_TAG, act::sequence({act::delay(SLIDE_WAIT_SECONDS),
                                                                            act::moveBy(SLIDE_SECONDS, {-width, 0})})));
        _timeline->play("animation_00");
    } else {
        // A start in mid-animation skips the wait, as the timeline is already past its beginning.
        _scrollView->runAction(act::tagged(SLIDE_ACTION_TAG, act::moveBy(SLIDE_RESUME_SECONDS, {-width, 0})));
        _timeline->playFrom(startFrame, false);
    }
}

void UnitIconHorizontalScrollPartsBase::setButtonScrollInitAndStart(bool toNext)
{
    if (!_scrollView)
        return;
    const float x = innerX();
    const float inner = _scrollView->getInnerSize().width;
    const float strip = _scrollView->getContentSize().width;
    float d = toNext ? -PAGE_DISTANCE : PAGE_DISTANCE;
    // A page that would pass either end is cut to stop exactly there. With an inner width of 2352
    // and a view of 672 the end is -1680, so going on from -1400 moves -280 instead of -560.
    if (x + d < -(inner - strip)) {
        d = -(inner - strip + x);
    } else if (x + d > 0) {
        d = -x;
    } else {
        const auto pitch = static_cast<int64_t>(ICON_PITCH);
        // Elsewhere the move is stretched to land on a whole pitch. Going on from -130, r is 18
        // and d becomes -560 - 94 = -654, which ends at -784, or 7 pitches. Going back from -700,
        // r is 28 and d becomes 588, which ends at -112.
        const int64_t r = std::llabs(static_cast<int64_t>(std::floor(x + 0.5f))) % pitch;
        if (r != 0)
            d += toNext ? static_cast<float>(r - pitch) : static_cast<float>(r);
    }
    _autoScrollDistance = _autoScrollTarget = d;
    _autoScrollStartX = x;
    _autoScrollElapsed = 0;
    _isAutoScrolling = true;
    // The view's own scrolling and touches are stopped so that nothing else moves the container;
    // the update enables touches again when the page has arrived.
    _scrollView->stopAutoScroll();
    _scrollView->setTouchEnabled(false);
}

void UnitIconHorizontalScrollPartsBase::update(float dt)
{
    if (!_scrollView)
        return;
    if (_isAutoScrolling) {
        // The factor 2 is 1 / PAGE_MOVE_SECONDS, so the full distance takes half a second. The two
        // must change together.
        setInnerX(innerX() + 2 * _autoScrollDistance * dt);
        _autoScrollElapsed += dt;
        if (_autoScrollElapsed >= PAGE_MOVE_SECONDS) {
            _isAutoScrolling = false;
            // Frame times rarely add up to exactly half a second, so the last frame replaces the
            // summed position with the exact target.
            setInnerX(_autoScrollStartX + _autoScrollTarget);
            _scrollView->setTouchEnabled(true);
            _scrollView->setSwallowTouches(false);
        }
    }
    const float x = innerX();
    // The inner x is 0 at the start and falls to this negative value at the far end, so each arrow
    // hides when its direction has nothing left.
    const float end = -(_scrollView->getInnerSize().width - _scrollView->getContentSize().width);
    if (getDrawingUnitCount() > ICONS_IN_ONE_PAGE) {
        if (_backArrowNode)
            _backArrowNode->setVisible(x < 0);
        if (_nextArrowNode)
            _nextArrowNode->setVisible(x > end);
    }

    const int32_t touched = _touchedIconIndex;
    CharaIconNode* icon = touched >= 0 && touched < getIconCount() ? getIconCharaNode(touched) : nullptr;
    // An icon with its choice mark on can't be dragged out, though it can still be held.
    if (icon && !_isTouchConsumed && !_isAutoScrolling && _isEnableIconMovedSwipeUp && !icon->isChoiceMarkEnabled()) {
        const float dy = _touchMovePosition.y - _touchBeganPosition.y;
        if (dy > SWIPE_UP_DISTANCE) {
            onIconSwipedUp(touched);
            endIconMove();
            // The press has ended as a swipe, so the hold check below must not see it in the same
            // frame.
            icon = nullptr;
        } else {
            // The icon follows at 0.375 of the finger's way, so 40 up lifts it by 15. Downward
            // drags count as 0 and leave it at rest.
            icon->setPositionY(iconRestY() + std::max(dy, 0.0f) * SWIPE_UP_FOLLOW);
        }
    }
    if (icon && !_isTouchConsumed && _holdTime >= 0 && !_isAutoScrolling) {
        _holdTime += dt;
        const float absoluteX = std::fabs(innerX());
        // Signed changes are added up, so scrolling back cancels scrolling out: from 100 to 108
        // and then 103 the distance goes 8, then 3. A hold therefore allows small wobbles that
        // return.
        _holdScrollDistance = std::fabs(_holdScrollDistance + absoluteX - _holdScrollLastX);
        _holdScrollLastX = absoluteX;
        if (_holdTime >= LONG_PRESS_SECONDS && _holdScrollDistance < LONG_PRESS_SLACK) {
            // Stops the timer, so one press gives one long press.
            _holdTime = -1;
            _holdScrollDistance = 0;
            _holdScrollLastX = 0;
            touchButtonEnd(nullptr);
            onIconLongPressed(touched);
            // Makes the coming release skip its tap, and makes endIconMove leave the icon's height
            // alone.
            _isTouchConsumed = true;
        }
    }
    updateIconScrollLoadReduction(dt);
}

void UnitIconHorizontalScrollPartsBase::setCharaIconNodeTouchEventListener(CharaIconNode* icon,
                                                                           std::function<void(bool)> listener)
{
    if (!icon)
        return;
    // The callback keeps its own copy of the listener but only a pointer to the strip, so the
    // strip must outlive the icon's touches.
    icon->setTouchCallback([this, listener = std::move(listener)](Widget* button, TouchPhase phase) {
        _onIconTouch(button, phase, listener);
    });
}

void UnitIconHorizontalScrollPartsBase::_onIconTouch(Widget* button, TouchPhase phase,
                                                     const std::function<void(bool)>& listener)
{
    switch (phase) {
    case TouchPhase::Began: {
        // Takes one icon at a time: a second finger is refused while an index is set, and so is a
        // touch while another control holds the lock.
        if (_isAutoScrolling || _touchedIconIndex != -1 || !_isEnableTouchControll || getTouchAction())
            return;
        _touchedIconIndex = getIconButtonMatchIconPartsIndex(button);
        touchButtonBegan(button);
        _touchBeganPosition = _touchMovePosition = button->getTouchBeganPosition();
        _holdTime = 0;
        _holdScrollDistance = 0;
        _holdScrollLastX = std::fabs(innerX());
        // An index of -1 means the button matched no icon; the press is then neither announced nor
        // counted as a tap.
        if (_touchedIconIndex != -1 && listener)
            listener(true);
        return;
    }
    case TouchPhase::Moved: _touchMovePosition = button->getTouchMovePosition(); return;
    case TouchPhase::Ended:
    case TouchPhase::Cancelled: {
        if (!_isEnableTouchControll || _isAutoScrolling)
            return;
        // Only sideways movement rules out a tap, so that a slightly raised icon can still be
        // tapped.
        const auto sideways = static_cast<int32_t>(std::fabs(_touchBeganPosition.x - _touchMovePosition.x));
        if (_touchedIconIndex != -1 && !_isTouchConsumed && sideways < TAP_SLACK && listener)
            listener(false);
        touchButtonEnd(button);
        // Comes after the tap test, because it clears the index and the consumed flag that the
        // test reads.
        endIconMove();
        _holdTime = -1;
        _holdScrollDistance = 0;
        return;
    }
    default: return;
    }
}

// Drops an icon back to its rest height unless a long press has taken the press over, then frees
// the strip for the next touch. The swipe calls it early, which leaves the release with no index
// and so no tap.
void UnitIconHorizontalScrollPartsBase::endIconMove()
{
    if (!_isTouchConsumed && _touchedIconIndex >= 0 && _touchedIconIndex < getIconCount()) {
        if (CharaIconNode* icon = getIconCharaNode(_touchedIconIndex))
            icon->setPositionY(iconRestY());
    }
    _touchedIconIndex = -1;
    _isTouchConsumed = false;
}

// Slides a window of ten nodes over the units, redrawing only the node that falls off one end as
// the unit that enters at the other. The loops catch up over several steps when one frame scrolls
// far.
void UnitIconHorizontalScrollPartsBase::updateIconScrollLoadReduction(float /*dt*/)
{
    const int32_t count = getDrawingUnitCount();
    if (count <= ICON_NODES - 1)
        return;
    const float x = -innerX();
    // The first step forward comes at 280 + 112 = 392 and the step back at 280. The gap of one
    // pitch keeps a strip resting near a threshold from redrawing to and fro.
    const auto threshold = [](int32_t step) { return RECYCLE_START + static_cast<float>(step) * ICON_PITCH; };
    while (_scrollStep > 0 && x <= threshold(_scrollStep - 1)) {
        --_firstDrawIndex;
        --_lastDrawIndex;
        // Adding ICON_NODES - 1 steps back by one in the ring without going negative: 0 becomes 9.
        _firstIconIndex = (_firstIconIndex + ICON_NODES - 1) % ICON_NODES;
        _lastIconIndex = (_lastIconIndex + ICON_NODES - 1) % ICON_NODES;
        setIconParameter(_firstIconIndex, _firstDrawIndex);
        --_scrollStep;
    }
    // Stops when the last unit is in the window: with 12 units the step ends at 2 and the last
    // draw index at 11.
    while (_scrollStep < count - ICON_NODES && x >= threshold(_scrollStep + 1)) {
        ++_firstDrawIndex;
        ++_lastDrawIndex;
        _firstIconIndex = (_firstIconIndex + 1) % ICON_NODES;
        _lastIconIndex = (_lastIconIndex + 1) % ICON_NODES;
        // In the first step the draw indices become 1 and 10 and the last icon index wraps from 9
        // to 0, so node 0 now shows unit 10.
        setIconParameter(_lastIconIndex, _lastDrawIndex);
        ++_scrollStep;
    }
}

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
        // The bounding box is in the space of the button's parent, so the point is converted to
        // that space first. On false the caller's id stays untouched.
        if (button->getBoundingBox().contains(button->getParent()->toLocal(point))) {
            *unitId = getIconUbid(i);
            return true;
        }
    }
    return false;
}

void UnitIconHorizontalScrollPartsBase::updateShowCondition(float dt)
{
    // There is no label until setupConditionText has run, and strips without one may still call
    // this.
    if (_conditionText)
        _conditionText->update(dt);
}

void UnitIconHorizontalScrollPartsBase::renewShowCondition()
{
    if (_conditionText)
        _conditionText->renew();
}
