/*
 * Shows a ring of news banners with just two labels inside a scroll view. At rest the current
 * label sits in sight; setPage places the incoming label where the container will arrive, and
 * update slides the container there over TURN_SECONDS. When the turn ends, the current label takes
 * over the new banner and the container jumps back to rest, so the ring needs no label per banner.
 * Swipes, the timer and outside callers all turn pages through setPage.
 */
#include "parts/news/NewsListBanner.h"

#include "net/connection/HttpContext.h"
#include "parts/download/DownloadCharaInfo.h"
#include "parts/news/NewsListElement.h"
#include "ui/Ui.h"

using namespace engine;

namespace {

/// The container holds four views side by side, and rests with the second and third in sight.
constexpr float CONTAINER_VIEWS = 4;
// At -1.5 views the window lies in the middle of the container, which leaves a whole view and a
// half on either side for the incoming label.
constexpr float REST_VIEWS = -1.5f;

int64_t serverTime()
{
    return HttpContext::getInstance()->getServerTime();
}

}  // namespace

// The order matters: setupElement places the labels by the view size and rest position that
// setupScrollView works out.
bool NewsListBanner::setup(ScrollView* view, Node* pagerNode)
{
    setupPager(pagerNode);
    setupScrollView(view);
    setupElement();
    return true;
}

void NewsListBanner::setupPager(Node* pagerNode)
{
    if (!pagerNode)
        return;
    pagerNode->removeAllChildren();
    _pager = DownloadCharaInfoPager::create();
    pagerNode->addChild(_pager);
}

void NewsListBanner::renewPager(int32_t count)
{
    _currentPage = _shownPage = 0;
    if (_pager)
        _pager->setup(count, true);
}

void NewsListBanner::setupScrollView(ScrollView* view)
{
    _view = view;
    if (!_view)
        return;
    _viewSize = _view->getInnerSize();
    _containerSize = {CONTAINER_VIEWS * _viewSize.width, _viewSize.height};
    _restPosition = {REST_VIEWS * _viewSize.width, 0};
    _view->setBounceEnabled(false);
    _view->setInertiaEnabled(false);
    _view->setBarEnabled(false);
    _view->setInnerSize(_containerSize);
    _view->setInnerPosition(_restPosition);
    _view->setOnTouch([this](Widget* widget, TouchPhase phase) {
        if (phase != TouchPhase::Ended)
            return;
        // A finger moving right gives a positive swipe and brings the previous page. A swipe of
        // exactly SWIPE_DISTANCE turns nothing.
        const float swipe = widget->getTouchEndPosition().x - widget->getTouchBeganPosition().x;
        if (swipe > SWIPE_DISTANCE)
            switchPreviousPage();
        else if (swipe < -SWIPE_DISTANCE)
            switchNextPage();
    });
}

void NewsListBanner::setupElement()
{
    _elementPosition = {(_viewSize.width - NewsListElement::WIDTH) / 2,
                        (_viewSize.height - NewsListElement::HEIGHT) / 2};
    _current = NewsListElement::create();
    _incoming = NewsListElement::create();
    for (NewsListElement* element : {_current, _incoming}) {
        element->setupElement();
        if (_view)
            _view->addChild(element);
    }
    _current->setPosition(_elementPosition - _restPosition);
    _incoming->setVisible(false);
}

// Leaves the container where it is; the next update, finding no turn under way, puts it back to
// rest.
void NewsListBanner::_stop()
{
    _animating = false;
    _animationTime = 0;
    _autoTimer = 0;
}

void NewsListBanner::renew(const std::vector<ResponseNewsListElement>& banners)
{
    _stop();
    _banners = banners;
    _pageCount = static_cast<int32_t>(_banners.size());
    renewPager(_pageCount);
    renewElement();
}

// The page must be a valid index into _banners. The age is drawn at once so that the label does
// not show the last banner's age until the next update.
void NewsListBanner::_show(NewsListElement* element, int32_t page)
{
    const ResponseNewsListElement& banner = _banners[page];
    element->renew(&banner, _isChecked ? !_isChecked(banner.infoId) : false);
    element->updateDraw(serverTime());
}

void NewsListBanner::renewElement()
{
    if (!_current)
        return;
    if (_banners.empty()) {
        _current->setVisible(false);
        return;
    }
    _current->setVisible(true);
    _show(_current, 0);
}

void NewsListBanner::resetPage()
{
    _stop();
    renewElement();
    _currentPage = _shownPage = 0;
    if (_pager)
        _pager->renew(0);
}

// With 5 banners, from 4 to 0: half is 2, the forward distance is 1, and (2 + 1) % 5 - 2 gives 1.
// From 0 to 4 the distance is 4, and (2 + 4) % 5 - 2 gives -1. Exactly half way round an even ring
// goes backwards. The count must not be zero.
int32_t NewsListBanner::pagesBetween(int32_t shown, int32_t page, int32_t count)
{
    const int32_t half = count / 2;
    return ((half + (page + count - shown) % count) % count) - half;
}

void NewsListBanner::setPage(int32_t page)
{
    // Refusing a page during a turn keeps _shownPage equal to what the current label shows.
    if (_animating || page < 0 || page >= _pageCount || page == _currentPage || !_incoming)
        return;
    _currentPage = page;
    _animating = true;
    const int32_t pages = pagesBetween(_shownPage, page, _pageCount);
    // With a view 480 wide the rest is at -720; one page forward targets -1200, and the incoming
    // label is shifted by +1200 to be centred on arrival.
    _targetPosition = {_restPosition.x - static_cast<float>(pages) * _viewSize.width, _restPosition.y};
    _show(_incoming, page);
    _incoming->setPosition(_elementPosition - _targetPosition);
    _incoming->setVisible(true);
    if (_pager)
        _pager->renew(_currentPage);
}

void NewsListBanner::switchNextPage()
{
    if (_pageCount > 0)
        setPage((_currentPage + 1) % _pageCount);
}

void NewsListBanner::switchPreviousPage()
{
    if (_pageCount > 0)
        setPage((_currentPage + _pageCount - 1) % _pageCount);
}

void NewsListBanner::update(float dt)
{
    const int64_t now = serverTime();
    for (NewsListElement* element : {_current, _incoming}) {
        if (element)
            element->updateDraw(now);
    }
    _autoTimer += dt;
    if (_autoTimer >= AUTO_TURN_SECONDS)
        switchNextPage();
    if (!_view)
        return;
    if (!_animating) {
        _view->setInnerPosition(_restPosition);
        return;
    }
    // Holding the timer at zero during a turn makes the automatic wait start afresh after a swipe
    // too.
    _autoTimer = 0;
    _animationTime += dt;
    const float t = _animationTime / TURN_SECONDS;
    _view->setInnerPosition(_restPosition + (_targetPosition - _restPosition) * std::min(t, 1.f));
    if (t <= 1)
        return;
    _animating = false;
    _animationTime = 0;
    // These steps belong in one frame: the current label shows the new banner just as the
    // container jumps back, so the jump cannot be seen.
    _shownPage = _currentPage;
    _view->setInnerPosition(_restPosition);
    _show(_current, _currentPage);
    _incoming->setVisible(false);
}

void NewsListBanner::renewBanner()
{
    for (NewsListElement* element : {_current, _incoming}) {
        if (element)
            element->renewContent();
    }
}

void NewsListBanner::setNewBadge(int32_t newsId, bool isNew)
{
    for (NewsListElement* element : {_current, _incoming}) {
        if (element && element->getNewsId() == newsId)
            element->setNewBadge(isNew);
    }
}
