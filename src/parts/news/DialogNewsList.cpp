/*
 * Shows the news list under four tabs, with a banner strip fed from the same records. renew
 * creates one element for each news and, for each tab, a list of positions into those elements;
 * setTab then shows and places the ones its tab lists. The tabs share a single scroll view, so
 * each keeps its own content size and scroll position, swapped in when it is chosen. The expected
 * order is setup, setupCallbacks, renew, then resetScroll, which makes the new elements visible.
 * Closing clears the press handler and the banner callback, so setupCallbacks is needed again
 * before the next use.
 */
#include "parts/news/DialogNewsList.h"

#include "data/master/ConstData.h"
#include "engine/widgets/CheckBox.h"
#include "net/connection/HttpContext.h"
#include "parts/news/NewsListBanner.h"
#include "parts/news/NewsListElement.h"
#include "ui/Ui.h"

using namespace engine;

namespace {

// The x is the left offset of the elements; the y is counted from the top edge of the content,
// downwards as it is negative.
constexpr Vec2 BEGIN_POSITION{10, -221};
constexpr float LIST_PADDING = 12;
constexpr float ELEMENT_GAP = 8;
constexpr float ELEMENT_STEP = NewsListElement::HEIGHT + ELEMENT_GAP;

struct TabNodes {
    const char* button;
    const char* on;
    const char* off;
};

// Rows are picked by tab number, so their order must match eTab.
constexpr TabNodes TAB_NODES[DialogNewsList::TAB_COUNT] = {
    {DialogNewsList::NODE_NAME_BUTTON_ALL_TAB, DialogNewsList::NODE_NAME_NODE_ON_ALL_TAB,
     DialogNewsList::NODE_NAME_NODE_OFF_ALL_TAB},
    {DialogNewsList::NODE_NAME_BUTTON_IMPORTANT_TAB, DialogNewsList::NODE_NAME_NODE_ON_IMPORTANT_TAB,
     DialogNewsList::NODE_NAME_NODE_OFF_IMPORTANT_TAB},
    {DialogNewsList::NODE_NAME_BUTTON_EVENT_TAB, DialogNewsList::NODE_NAME_NODE_ON_EVENT_TAB,
     DialogNewsList::NODE_NAME_NODE_OFF_EVENT_TAB},
    {DialogNewsList::NODE_NAME_BUTTON_OTHER_TAB, DialogNewsList::NODE_NAME_NODE_ON_OTHER_TAB,
     DialogNewsList::NODE_NAME_NODE_OFF_OTHER_TAB},
};

}  // namespace

void DialogNewsList::NewsScrollList::setup(Vec2 begin, float viewHeight, float innerWidth, float elementHeight,
                                           int32_t count)
{
    // The content is never shorter than the view. With an element height of 212, a view of 900 and
    // 5 news, it is 12 + 220 * 5 = 1112; with 3 news the sum is 672, so 900 is used.
    const float height = std::max(LIST_PADDING + (elementHeight + ELEMENT_GAP) * static_cast<float>(count), viewHeight);
    size = {innerWidth, height};
    // The y axis points up, so the first element is placed from the content's height: 1112 - 221 =
    // 891. The content shows its top when its own y is 900 - 1112 = -212, and its bottom at 0.
    beginPosition = {begin.x, height + begin.y};
    topPosition = scrollPosition = {0, viewHeight - height};
}

void DialogNewsList::NewsScrollList::renewScrollView(ScrollView* view, float viewHeight) const
{
    // The size has to be set before scrolling, because the percentage refers to the new content
    // height.
    view->setInnerSize(size);
    const float range = size.height - viewHeight;
    // Turns the saved position into a percentage. With a range of 212, y = -212 gives 0 (the top),
    // -106 gives 50 and 0 gives 100. A content as high as the view has no range to divide by and
    // takes 100 directly; the clamp catches positions dragged past an end.
    const float percent =
        std::abs(range) < 0.01f ? 100.f : std::clamp((scrollPosition.y / range + 1) * 100, 0.f, 100.f);
    // Stops motion left over from the former tab, which would otherwise carry the restored
    // position away.
    view->stopAutoScroll();
    view->scrollToPercentVertical(percent);
}

void DialogNewsList::setup()
{
    _content = ui::load(CSB_FILE_NAME);
    setupScrollWindow(ScrollFrameParts::FRAME_XL, NODE_NAME_NODE_SCROLL_FRAME, NODE_NAME_NODE_FADE,
                      messageText(MESSAGE_TITLE), false, false);
    _backKeySound = SE_SYS_OK;

    _checkBox = _content.find<CheckBox>(NODE_NAME_CHECK_BOX_UNCHECK);
    if (_checkBox) {
        _checkBox->setTouchEnabled(false);
        _checkBox->setSwallowTouches(false);
    }
    for (int32_t tab = 0; tab < TAB_COUNT; ++tab) {
        _tabs[tab].on = _content.optional(TAB_NODES[tab].on);
        _tabs[tab].off = _content.optional(TAB_NODES[tab].off);
    }

    _listView = _content.find<ScrollView>(NODE_NAME_SCROLL_VIEW_LIST);
    if (_listView) {
        _listView->setDirection(ScrollView::Direction::Vertical);
        NodeUtils::setupCommonDesignScrollViewBar(_listView, {});
        _listView->setBarAutoHide(false);
        _listView->scrollToTop();
        // Both measures come from the layout and feed the tab sizes in renew; without a list view
        // they stay 0.
        _viewHeight = _listView->getContentSize().height;
        _innerWidth = _listView->getInnerSize().width;
    }

    for (int32_t tab = 0; tab < TAB_COUNT; ++tab) {
        setupButton(TAB_NODES[tab].button, [this, tab] {
            // The sound is tied to a real change, so pressing the tab already shown is silent.
            if (setTab(tab))
                SoundUtils::playSe(SE_SYS_KIRIKAE);
        });
    }

    _banner = NewsListBanner::create();
    auto* bannerView = _content.find<ScrollView>(NODE_NAME_SCROLL_VIEW_BANNER);
    Node* pager = _content.optional(NODE_NAME_NODE_PAGER);
    if (bannerView && pager) {
        addChild(_banner);
        _banner->setup(bannerView, pager);
    }
}

void DialogNewsList::setupCallbacks(std::function<bool(int32_t)> isChecked, std::function<bool()> isBusy,
                                    std::function<void(int32_t)> onDetailPressed,
                                    std::function<void(bool)> onUncheckChanged)
{
    setupCommonButton(NODE_NAME_BUTTON_CLOSE, [this, isBusy] {
        if (isBusy && isBusy())
            return;
        SoundUtils::playSe(SE_SYS_OK);
        closeScrollDialog();
    });
    setupCommonButton(NODE_NAME_BUTTON_UNCHECK, [this, onUncheckChanged] {
        if (!_checkBox)
            return;
        _checkBox->setSelected(!_checkBox->isSelected());
        SoundUtils::playSe(SE_SYS_KIRIKAE);
        if (onUncheckChanged)
            onUncheckChanged(_checkBox->isSelected());
    });
    // The handler is registered for the whole NewsListElement class, not for one element, so it
    // may outlive this dialog; the weak reference turns a late press into nothing.
    NewsListElement::setupClass([this, isBusy, onDetailPressed, alive = Weak<DialogNewsList>(this)](int32_t newsId) {
        if (!alive || (isBusy && isBusy()))
            return;
        if (_banner)
            _banner->setNewBadge(newsId, false);
        // The same news can stand in both the banner strip and the list, so its badge is cleared
        // in both. An id that is not in the list is simply passed over.
        const auto first = std::ranges::find(_elements, newsId, [](const auto& e) { return e->getNewsId(); });
        if (first != _elements.end())
            (*first)->setNewBadge(false);
        if (onDetailPressed)
            onDetailPressed(newsId);
    });
    if (_banner)
        _banner->setupCallback(std::move(isChecked));
}

int32_t DialogNewsList::transformCategoryId(int32_t categoryId)
{
    return ConstData::getInstance()->getTabIdFromInfoCategoryId(categoryId);
}

// News whose categories map to tabs 2, 0 and 1 give all = [0, 1, 2], event = [0] and important =
// [2]. The second one goes nowhere else, as does any tab number out of range, so nothing is listed
// twice under TAB_ALL. Positions are added in ascending order, which setTab relies on.
std::array<std::vector<int32_t>, DialogNewsList::TAB_COUNT>
DialogNewsList::createElementIndexList(const ResponseNewsList& list)
{
    std::array<std::vector<int32_t>, TAB_COUNT> indices;
    for (int32_t position = 0; position < std::ssize(list.entry); ++position) {
        indices[TAB_ALL].push_back(position);
        const int32_t tab = transformCategoryId(list.entry[position].infoCategoryId);
        if (tab >= TAB_IMPORTANT && tab <= TAB_OTHER)
            indices[tab].push_back(position);
    }
    return indices;
}

// Replaces the contents but does not choose a tab: the new elements stay hidden, and setTab
// refuses the tab that is still current. resetScroll gets past that by forgetting the current tab
// first.
void DialogNewsList::renew(const ResponseNewsList& list, const std::vector<int32_t>& bannerIds, bool isUnchecked,
                           const std::function<bool(int32_t)>& isChecked)
{
    if (_checkBox)
        _checkBox->setSelected(isUnchecked);
    const auto indices = createElementIndexList(list);
    for (int32_t tab = 0; tab < TAB_COUNT; ++tab) {
        _tabs[tab].indices = indices[tab];
        _tabs[tab].list.setup(BEGIN_POSITION, _viewHeight, _innerWidth, NewsListElement::HEIGHT,
                              static_cast<int32_t>(indices[tab].size()));
    }

    if (_listView) {
        _elements.clear();
        _listView->removeAllChildren();
        // Elements are created in the order of list.entry, so a position in a tab's indices is
        // also a position in _elements.
        for (const ResponseNewsListElement& news : list.entry) {
            auto* element = NewsListElement::create();
            element->setupElement();
            element->renew(&news, isChecked ? !isChecked(news.infoId) : false);
            element->setVisible(false);
            _listView->addChild(element);
            _elements.emplace_back(element);
        }
    }

    std::vector<ResponseNewsListElement> banners;
    // Banners follow the order of the news list, not that of bannerIds, and an id without a news
    // yields no banner.
    std::ranges::copy_if(list.entry, std::back_inserter(banners), [&bannerIds](const auto& news) {
        return std::ranges::find(bannerIds, news.infoId) != bannerIds.end();
    });
    if (_banner)
        _banner->renew(banners);
}

bool DialogNewsList::setTab(int32_t tab)
{
    if (tab == _currentTab || tab < 0 || tab >= TAB_COUNT || !_listView)
        return false;
    for (int32_t other = 0; other < TAB_COUNT; ++other) {
        if (_tabs[other].on)
            _tabs[other].on->setVisible(other == tab);
        if (_tabs[other].off)
            _tabs[other].off->setVisible(other != tab);
    }
    // Saved before the view is moved for the new tab, since both use the same scroll view. The
    // check also leaves the positions alone after resetScroll, when no tab is current.
    if (_currentTab >= 0)
        _tabs[_currentTab].list.scrollPosition = _listView->getInnerPosition();

    const Tab& shown = _tabs[tab];
    shown.list.renewScrollView(_listView, _viewHeight);
    // k counts the elements placed so far. With indices [1, 3], position 0 is hidden, 1 goes to
    // the first place, 2 is hidden and 3 goes one ELEMENT_STEP lower. This single pass works
    // because the indices ascend.
    size_t k = 0;
    for (int32_t position = 0; position < std::ssize(_elements); ++position) {
        NewsListElement* element = _elements[position];
        const bool listed = k < shown.indices.size() && shown.indices[k] == position;
        element->setVisible(listed);
        if (!listed)
            continue;
        element->setPosition(
            {shown.list.beginPosition.x, shown.list.beginPosition.y - static_cast<float>(k) * ELEMENT_STEP});
        ++k;
    }
    _currentTab = tab;
    return true;
}

void DialogNewsList::resetScroll()
{
    for (Tab& tab : _tabs)
        tab.list.scrollPosition = tab.list.topPosition;
    // With no current tab, setTab neither refuses TAB_ALL nor overwrites the top positions just
    // set with the old scroll position.
    _currentTab = -1;
    setTab(TAB_ALL);
    if (_banner)
        _banner->resetPage();
}

void DialogNewsList::update(float dt)
{
    if (_banner)
        _banner->update(dt);
    // The time is read once, so the elements, hidden ones included, are drawn for the same moment.
    const int64_t now = HttpContext::getInstance()->getServerTime();
    for (const auto& element : _elements)
        element->updateDraw(now);
}

void DialogNewsList::renewBanner()
{
    if (_banner)
        _banner->renewBanner();
    for (const auto& element : _elements)
        element->renewContent();
}

void DialogNewsList::closeScrollDialog()
{
    // The class-wide handler captures this dialog's callbacks, so it is dropped before the dialog
    // closes.
    NewsListElement::setupClass({});
    if (_banner)
        _banner->setupCallback({});
    DialogBase::closeScrollDialog();
}
