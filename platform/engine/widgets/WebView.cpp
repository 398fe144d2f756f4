/*
 * Loads an HTML page from the network, a file or a string, lays it out and shows it as a scrolling
 * column of painted strips. Each kind of load leads to _show, which makes a new page and calls
 * _layOut; that fetches what the page asks for and runs again when a remote answer comes in.
 * Strips are made just before drawing and dropped by a new layout. References are resolved against
 * _address, so it is set before the layout.
 */
#include "engine/widgets/WebView.h"

#include "engine/net/HttpClient.h"
#include "engine/services/Files.h"
#include "engine/services/Misses.h"
#include "engine/widgets/web/WebAddress.h"
#include "engine/widgets/web/WebPage.h"

namespace engine {
namespace {

// Painting in strips spares a long page one huge texture, and only what is near the view gets
// painted.
constexpr int32_t STRIP_HEIGHT = 512;
constexpr float LONGEST_TAP = 10;
constexpr Rgba BAR_COLOR{0, 0, 0, 90};
constexpr const char* LOAD_TIMER = "engine.page";
constexpr const char* FAILURE_PAGE = "<center><p>The page could not be loaded.</p></center>";

std::optional<std::string> bodyOf(HttpResponse& response)
{
    // The integer division keeps the hundreds: 204 / 100 is 2 and passes, 304 / 100 is 3 and
    // fails.
    if (!response.succeeded || response.status / 100 != 2)
        return std::nullopt;
    return std::move(response.body);
}

std::optional<std::string> readPageFile(const std::string& path)
{
    auto bytes = Files::read(path);
    if (!bytes)
        Misses::record("page", path);
    return bytes;
}

}  // namespace

WebView::WebView() : _http(std::make_unique<HttpClient>())
{
    setAnchorPoint(anchor::center);
    setFill(colors::white);
    getBarStyle().color = BAR_COLOR;
    getBarStyle().fromCorner = {8, 12};
}

WebView::~WebView()
{
    // A load that waits on the timer has captured this view, so it must be unscheduled before the
    // view goes.
    if (_isLoading)
        stopLoading();
}

void WebView::loadUrl(const std::string& url)
{
    _send({.url = url});
}

void WebView::postUrl(const std::string& url, const std::string& form)
{
    _send({HttpRequest::Method::Post, url, {"Content-Type: application/x-www-form-urlencoded"}, form});
}

void WebView::loadFile(const std::string& path)
{
    _showLater(readPageFile(path), path);
}

void WebView::loadHtml(const std::string& html, const std::string& baseUrl)
{
    _showLater(html, baseUrl);
}

void WebView::stopLoading()
{
    // The page and its resources are requested through the same client, so this also drops
    // pictures and sheets still on their way.
    _http->cancelAll();
    scheduler().unschedule(_http.get(), LOAD_TIMER);
    _isLoading = false;
}

void WebView::_send(HttpRequest request)
{
    stopLoading();
    // Set after stopLoading, which clears it.
    _isLoading = true;
    _http->send(std::move(request),
                [this](HttpClient*, HttpResponse* answer) { _show(bodyOf(*answer), answer->request.url); });
}

void WebView::_showLater(std::optional<std::string> html, const std::string& address)
{
    stopLoading();
    _isLoading = true;
    // Not the node's own timer, which would wait for the view to be in a scene.
    scheduler().scheduleOnce(_http.get(), LOAD_TIMER, 0,
                             [this, html = std::move(html), address] { _show(html, address); });
}

void WebView::_show(std::optional<std::string> html, std::string address)
{
    // The handler may remove the view, so a reference is held until it returns.
    const Ref<WebView> held = this;
    const bool succeeded = html.has_value();
    // Cleared before the handler runs, so that a load started in the handler keeps its own flag.
    _isLoading = false;
    _address = address;
    _page = std::make_unique<WebPage>(std::move(html).value_or(FAILURE_PAGE));
    _layOut();
    scrollToTop();
    if (const PageHandler handler = succeeded ? _onFinished : _onFailed)
        handler(address);
}

void WebView::_layOut()
{
    const Size view = getContentSize();
    if (!_page || view.isEmpty())
        return;
    // A local style sheet may name further files, so the layout repeats until nothing more is
    // supplied at once. The page asks for each address a single time, which ends the loop.
    do
        _page->layOut(static_cast<int>(view.width), static_cast<int>(view.height));
    while (_fetchResources());

    for (const auto& [number, strip] : std::exchange(_strips, {}))
        strip->removeFromParent();
    // The place is kept as a percentage, read before the height changes and put back after:
    // halfway down a page of 1000 becomes halfway down one of 3000 when its pictures have come in.
    const float scrolled = getScrolledPercent().y;
    setInnerSize({view.width, _page->getHeight()});
    scrollToPercentVertical(scrolled);
}

/// Tells whether the page got anything at once.
bool WebView::_fetchResources()
{
    bool supplied = false;
    for (const std::string& reference : _page->takeRequests()) {
        const std::string address = resolveWebAddress(_address, reference);
        if (isRemoteAddress(address)) {
            // The page knows its resources by the reference as written, so that goes back to it,
            // and not the resolved address.
            _http->send({.url = address}, [this, reference](HttpClient*, HttpResponse* answer) {
                _page->supply(reference, bodyOf(*answer).value_or(""));
                _layOut();
            });
        } else if (auto bytes = address.empty() ? std::nullopt : readPageFile(address)) {
            _page->supply(reference, std::move(*bytes));
            supplied = true;
        }
    }
    return supplied;
}

std::string WebView::getShownText() const
{
    return _page ? _page->getText() : std::string();
}

void WebView::onSizeChanged()
{
    ScrollView::onSizeChanged();
    _layOut();
}

void WebView::onPress(TouchPhase phase, const Touch& touch)
{
    ScrollView::onPress(phase, touch);
    // A lift up to LONGEST_TAP away from the start is a tap; a longer way was a scroll.
    if (phase != TouchPhase::Ended || !_page || touch.location.distance(touch.startLocation) > LONGEST_TAP)
        return;
    const Vec2 point = getInnerContainer()->toLocal(touch.location);
    // The container counts up from its bottom and the page down from its top: in a page 2000 high,
    // a tap at 1900 is 100 down.
    _followLink(_page->linkAt(static_cast<int>(point.x), static_cast<int>(getInnerSize().height - point.y)));
}

void WebView::_followLink(const std::string& link)
{
    const std::string address = resolveWebAddress(_address, link);
    // Calls go to a copy, so that the filter may replace itself while it runs.
    const auto filter = _linkFilter;
    if (address.empty() || (filter && !filter(address)))
        return;
    isRemoteAddress(address) ? loadUrl(address) : loadFile(address);
}

void WebView::drawTree(DrawList& list, const Mat4& toWorld)
{
    // The strips have to be in the container before the base class draws it.
    if (_page && !getContentSize().isEmpty())
        _paintVisibleStrips();
    ScrollView::drawTree(list, toWorld);
}

void WebView::_paintVisibleStrips()
{
    const float pageHeight = getInnerSize().height;
    // How far down the page the view's lower edge lies. For a page of 2000 in a view of 600,
    // position -1400 shows the top: bottom is 600, so strips 0 to 1 are needed. At position 0
    // bottom is 2000, and strips 2 to 3 are.
    const float bottom = pageHeight + getInnerPosition().y;
    const auto first = static_cast<int32_t>(std::max(0.f, bottom - getContentSize().height) / STRIP_HEIGHT);
    const auto last = static_cast<int32_t>(bottom / STRIP_HEIGHT);

    // One strip beyond either end is kept, so that scrolling a little to and fro does not paint it
    // again.
    std::erase_if(_strips, [&](const auto& entry) {
        const bool isFar = entry.first < first - 1 || entry.first > last + 1;
        if (isFar)
            entry.second->removeFromParent();
        return isFar;
    });
    for (int32_t number = first; number <= last; ++number) {
        if (_strips.contains(number))
            continue;
        Sprite* strip = Sprite::create(Texture::create(_page->paint(number * STRIP_HEIGHT, STRIP_HEIGHT)));
        strip->setAnchorPoint(anchor::topLeft);
        // Strips hang from the page's top: in a page 2000 high, strip 1 has its upper edge at
        // 1488.
        strip->setPositionY(pageHeight - number * STRIP_HEIGHT);
        getInnerContainer()->addPart(strip);
        _strips[number] = strip;
    }
}

}  // namespace engine
