/*
 * Turns pages by moving one number, _offset, round a loop as long as all pages together, and lays
 * the pages out from it. setup must come first, since addPage refuses without the view it makes.
 * Moves of the finger are collected, and on release onTouchEnded decides whether they make a
 * flick. A flick, an animated setPage or setScroll starts a _glide, which updateScroll turns into
 * offset steps before updatePages places the pages that reach the window. The offset grows as the
 * pages move left, so it and the distances have opposite signs.
 */
#include "ui/widgets/HolizontalLoopPageController.h"

#include "engine/services/Clock.h"
#include "ui/Ui.h"

using namespace engine;

namespace {

constexpr int64_t TURN_MS = 300;
/// A glide keeps its top speed until this share of its time is left, and then brakes evenly.
constexpr float BRAKING_SHARE = 0.2f;
// Full speed for 0.8 of the time and half of it on average for the braking 0.2 gives 0.9 of the
// top speed over the whole glide.
constexpr float MEAN_SPEED_SHARE = 1 - BRAKING_SHARE / 2;
constexpr float MIN_GLIDE_SPEED = 0.06f;
constexpr float GLIDE_SPEED_PER_POINT = 0.001f;

constexpr size_t REMEMBERED_MOVES = 5;
constexpr int64_t FORGET_AFTER_MS = 1000;
constexpr int64_t MIN_COUNTED_MOVE_MS = 2;
constexpr float FLICK_DISTANCE = 40;
constexpr float FLICK_SPEED = 0.03f;

float easeGlide(float time)
{
    if (time <= 1 - BRAKING_SHARE)
        return time / MEAN_SPEED_SHARE;
    const float left = std::max(1 - time, 0.f) / BRAKING_SHARE;
    return (MEAN_SPEED_SHARE - left * left * BRAKING_SHARE / 2) / MEAN_SPEED_SHARE;
}

}  // namespace

int64_t HolizontalLoopPageController::getCurrentMilsec()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::steady()).count();
}

bool HolizontalLoopPageController::setup(Size pageSize)
{
    setVisible(true);
    setCascadeOpacity(true);
    // These pages belong to the old view, so the list is emptied along with it.
    _pages.clear();
    removeChild(_view);
    _view = ScrollView::create(pageSize);
    _view->setTouchEnabled(false);
    _view->setInertiaEnabled(false);
    _view->setSwallowTouches(false);
    _view->setBarEnabled(false);
    addChild(_view);

    TouchListener* listener = _view->listenToTouches(true);
    listener->onBegan = [this](const Touch& touch) { return onTouchBegan(touch); };
    listener->onMoved = [this](const Touch& touch) { onTouchMoved(touch); };
    listener->onEnded = [this](const Touch& touch) { onTouchEnded(touch); };
    listener->onCancelled = [this](const Touch& touch) { onTouchCanceled(touch); };

    setContentSize(pageSize);
    scheduleUpdate();
    return true;
}

void HolizontalLoopPageController::setContentSize(Size pageSize)
{
    _pageSize = pageSize;
    if (!_view)
        return;
    // Three widths put the window over the middle of the inner part: at width 300 it is 900 wide
    // and starts at -300. updatePages subtracts _innerBaseX again to place pages relative to the
    // window.
    const float innerWidth = _pages.size() > 1 ? 3 * pageSize.width : pageSize.width;
    _innerBaseX = (pageSize.width - innerWidth) / 2;
    _view->setContentSize(pageSize);
    _view->setInnerSize({innerWidth, pageSize.height});
    _view->setInnerPosition({_innerBaseX, 0});
    updatePages();
}

void HolizontalLoopPageController::setTouchEnabled(bool enabled)
{
    if (_view)
        _view->setTouchEnabled(enabled);
}

float HolizontalLoopPageController::getInnerContainerAdjustX() const
{
    return _view ? _view->getInnerPosition().x - _innerBaseX : 0;
}

Node* HolizontalLoopPageController::_findPage(int32_t tag) const
{
    const auto page = std::ranges::find(_pages, tag, &Node::getTag);
    return page == _pages.end() ? nullptr : *page;
}

bool HolizontalLoopPageController::addPage(int32_t tag, Node* content, const std::string& name)
{
    if (!_view || _findPage(tag))
        return false;
    auto* page = _view->add<Node>();
    page->setTag(tag);
    page->setName(name);
    page->setCascadeOpacity(true);
    page->addChild(content);
    _pages.push_back(page);
    // A second page widens the inner part, so the sizes are worked out again.
    setContentSize(_pageSize);
    return true;
}

bool HolizontalLoopPageController::addNodeToPageByTag(int32_t tag, Node* node)
{
    Node* page = _findPage(tag);
    if (page)
        page->addChild(node);
    return page && node;
}

int32_t HolizontalLoopPageController::getPageTag(int32_t index, int32_t fallback) const
{
    return index >= 0 && index < getPageCount() ? _pages[static_cast<size_t>(index)]->getTag() : fallback;
}

std::string HolizontalLoopPageController::getPageNameByTag(int32_t tag) const
{
    const Node* page = _findPage(tag);
    return page ? page->getName() : std::string();
}

float HolizontalLoopPageController::_adjustScrollOffsetInRangeX(float x) const
{
    const float loop = _getLoopWidth();
    if (loop == 0)
        return x;
    // floor also brings negatives into the loop: with three pages of 300, -300 becomes 600. A tiny
    // negative x can round up to the full loop, which then has to become 0.
    const float wrapped = x - std::floor(x / loop) * loop;
    return wrapped < loop ? wrapped : 0;
}

int32_t HolizontalLoopPageController::_getPageIdxByScrollOffset(float x) const
{
    if (_getLoopWidth() == 0)
        return 0;
    // Rounds to the nearest page. At 760 in a loop of 900 that is place 3, which the remainder
    // makes page 0 again.
    return static_cast<int32_t>(std::floor(_adjustScrollOffsetInRangeX(x) / _pageSize.width + 0.5f)) % getPageCount();
}

int32_t HolizontalLoopPageController::getCurrentPageIndex() const
{
    return _getPageIdxByScrollOffset(_offset);
}

void HolizontalLoopPageController::setPage(int32_t index, bool animated)
{
    const int32_t count = getPageCount();
    if (count == 0)
        return;
    _view->stopAutoScroll();
    _glide.reset();
    // Adding count before the second remainder handles negatives: -1 of 3 pages gives 2.
    const float x = static_cast<float>((index % count + count) % count) * _pageSize.width;
    if (animated)
        setScrollToPosX(x, true);
    else
        _setCurrentPosX(std::trunc(x));
}

bool HolizontalLoopPageController::scrollPage(eDirection direction)
{
    if (getPageCount() < 2 || _glide)
        return false;
    setScroll({direction == eDirection::Next ? -_pageSize.width : _pageSize.width, 0}, TURN_MS);
    return true;
}

void HolizontalLoopPageController::setScroll(Vec2 distance, int64_t milliseconds)
{
    _glide = Glide{distance.x, getCurrentMilsec(), milliseconds};
}

int64_t HolizontalLoopPageController::_calcMoveMilsec(float distance, float speed)
{
    return speed == 0 ? 0 : static_cast<int64_t>(std::abs(distance) / MEAN_SPEED_SHARE / std::abs(speed));
}

float HolizontalLoopPageController::_calcMoveDistance(float speed, int64_t milliseconds)
{
    return speed * static_cast<float>(milliseconds) * MEAN_SPEED_SHARE;
}

bool HolizontalLoopPageController::setScrollBySpeed(float distance, float speed)
{
    // No distance counts as success without a glide. Otherwise false means that the speed was 0 or
    // the time came out below a millisecond.
    if (distance == 0)
        return true;
    const int64_t milliseconds = _calcMoveMilsec(distance, speed);
    if (milliseconds > 0)
        setScroll({distance, 0}, milliseconds);
    return milliseconds > 0;
}

bool HolizontalLoopPageController::setScrollToPosX(float x, bool shortestWay)
{
    float ahead = _adjustScrollOffsetInRangeX(x - _offset);
    if (!_view || ahead == 0)
        return false;
    // From 0 to 600 in a loop of 900, 600 ahead becomes 300 back.
    if (shortestWay && ahead > _getLoopWidth() / 2)
        ahead -= _getLoopWidth();
    // The speed grows with the distance, so from 60 points up a glide lasts about 1.1 seconds, and
    // shorter ones take less.
    return setScrollBySpeed(-ahead, std::max(std::abs(ahead) * GLIDE_SPEED_PER_POINT, MIN_GLIDE_SPEED));
}

bool HolizontalLoopPageController::calcAutoScrollToNearPoint()
{
    const float target = static_cast<float>(getCurrentPageIndex()) * _pageSize.width;
    const float gap = std::abs(_offset - target);
    if (gap > 1)
        return setScrollToPosX(target, true);
    _offset = target;
    return gap > 0;
}

void HolizontalLoopPageController::_fixOffset()
{
    // Emptying _dragged keeps the same drag from being applied twice.
    _setCurrentPosX(_offset - std::exchange(_dragged, {}).x);
}

void HolizontalLoopPageController::update(float dt)
{
    updateScroll(dt);
    updatePages();
}

void HolizontalLoopPageController::updateScroll(float)
{
    if (!_glide)
        return;
    const int64_t elapsed = getCurrentMilsec() - _glide->start;
    // A duration of 0 ends at once and so never reaches the division.
    const bool ends = elapsed >= _glide->duration;
    const float progress = ends ? 1 : easeGlide(static_cast<float>(elapsed) / static_cast<float>(_glide->duration));
    const float moved = progress * _glide->distance;
    // Only the step since the last frame is applied, because _offset wraps along the way and the
    // glide keeps no starting offset.
    _setCurrentPosX(_offset - (moved - std::exchange(_glide->moved, moved)));
    if (ends) {
        _glide.reset();
        // Drops what the finger did during the turn, so that it does not count towards a flick.
        initMoveHistory();
    }
}

void HolizontalLoopPageController::updatePages()
{
    if (_getLoopWidth() == 0)
        return;
    for (Node* page : _pages)
        page->setVisible(false);
    // One place more than there are pages, where the first comes round again.
    for (size_t place = 0; place <= _pages.size(); ++place) {
        const float x = static_cast<float>(place) * _pageSize.width - _offset;
        // At offset 750 with three pages of 300, place 2 stands at -150 and place 3, page 0 again,
        // at 150. An x equal to the width must be skipped: place 1 would otherwise move a lone
        // page at offset 0 out of the window.
        if (x + _pageSize.width < 0 || x >= _pageSize.width)
            continue;
        Node* page = _pages[place % _pages.size()];
        page->setPosition(x - _innerBaseX, 0);
        page->setVisible(true);
    }
}

bool HolizontalLoopPageController::onTouchBegan(const Touch& touch)
{
    _lastTouch = touch.location;
    initMoveHistory();
    return isVisibleInTree();
}

void HolizontalLoopPageController::onTouchEnded(const Touch& touch)
{
    if (!_glide) {
        collectMoveHistory(touch.location);
        const Vec2 distance = calcTouchMoveDistance();
        const float speed = calcMoveVecOnMilsec().x;
        const float sideways = std::abs(distance.x);
        // A flick must be mainly sideways: 60 points left and 10 up in 100 ms is a speed of -0.6
        // and brings the next page.
        if (sideways >= std::abs(distance.y) && sideways > FLICK_DISTANCE && std::abs(speed) > FLICK_SPEED)
            scrollPage(speed < 0 ? eDirection::Next : eDirection::Previous);
    }
    removeMoveHistory();
}

void HolizontalLoopPageController::initMoveHistory()
{
    _moves.clear();
    _dragged = {};
    _lastMoveTime = getCurrentMilsec();
}

void HolizontalLoopPageController::collectMoveHistory(Vec2 position)
{
    const int64_t now = getCurrentMilsec();
    const int64_t milliseconds = now - std::exchange(_lastMoveTime, now);
    // _lastTouch is left alone here, so this distance counts with the next move.
    if (milliseconds < 1)
        return;
    const Vec2 distance = position - std::exchange(_lastTouch, position);
    if (milliseconds > FORGET_AFTER_MS)
        return initMoveHistory();
    if (_moves.size() == REMEMBERED_MOVES)
        _moves.erase(_moves.begin());
    _moves.push_back({distance, milliseconds});
    _dragged += distance;
}

HolizontalLoopPageController::Move HolizontalLoopPageController::_sumMoves() const
{
    Move sum;
    for (const Move& move : _moves) {
        if (move.milliseconds >= MIN_COUNTED_MOVE_MS)
            sum = {sum.distance + move.distance, sum.milliseconds + move.milliseconds};
    }
    return sum;
}

Vec2 HolizontalLoopPageController::calcTouchMoveDistance() const
{
    return _sumMoves().distance;
}

Vec2 HolizontalLoopPageController::calcMoveVecOnMilsec() const
{
    const Move sum = _sumMoves();
    // Total distance over total time, so a long move weighs more than a short one.
    return sum.milliseconds > 0 ? sum.distance / static_cast<float>(sum.milliseconds) : Vec2();
}
